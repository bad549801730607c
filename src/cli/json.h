#pragma once
// A small JSON writer for the CLI's machine-readable output. It fills a
// buffer of its own and hands it on a block at a time, so that a document
// of any size is written as it goes, with one write per block.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace okn {
class CodePage;
}

namespace okn::cli {

// A key quoted once, for a key written many times (the names of an entry's
// values): each write is one copy.
class JsonKey {
 public:
  explicit JsonKey(std::string_view k);

 private:
  friend class JsonWriter;
  static constexpr std::size_t kCopied = 32;  // a shorter key is copied with its padding
  std::string text_;                          // "\"k\": ", padded to kCopied
  std::size_t size_ = 0;                      // without the padding
};

class JsonWriter {
 public:
  // The text goes to `out`, or is appended to `out`, when a block fills,
  // at flush() and end(), which throw std::runtime_error when `out` cannot
  // be written, and when the writer is destroyed, which does not.
  explicit JsonWriter(std::FILE* out);
  explicit JsonWriter(std::string& out);
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  ~JsonWriter();

  void flush();
  // Ends the document with a line break and writes out what is left.
  void end();

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view k);
  void key(const JsonKey& k);
  void value(std::string_view utf8);
  void value(const char* utf8) { value(std::string_view(utf8)); }
  // A text stored in a code page, converted to UTF-8.
  void value(std::string_view bytes, const CodePage& cp);
  void value(bool v);
  void value(std::int64_t v);
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, std::int64_t>)
  void value(I v) {
    value(static_cast<std::int64_t>(v));
  }
  void value(float v);  // shortest form that reads back; non-finite as a string
  void raw(std::string_view v);

  template <class T>
  void field(std::string_view k, const T& v) {
    key(k);
    value(v);
  }
  template <class T>
  void field(std::string_view k, const std::optional<T>& v) {
    if (v) field(k, *v);
  }

 private:
  static constexpr std::size_t kBlock = 256 * 1024;  // one write each: few, and little memory

  // At least n free bytes (n well below kBlock) at pos_.
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - pos_) < n) spill();
    return pos_;
  }
  void spill();
  void put(std::string_view s);
  void putQuoted(std::string_view s);
  static constexpr std::array<char, 64> kSpaces = [] {
    std::array<char, 64> a{};
    a.fill(' ');
    return a;
  }();

  // Starts a value or a key after the one before: the comma, the line
  // break and the indent. Returns pos_, with room for n more bytes.
  char* next(std::size_t n) {
    if (afterKey_) {
      afterKey_ = false;
      return room(n);
    }
    if (first_ || depth_ <= 0 || static_cast<std::size_t>(depth_) * 2 > kSpaces.size()) return nextAfter(n);
    // The usual case, a value after another in an indented list: the indent
    // comes of one fixed-size copy, of which only its width is kept.
    char* at = room(2 + kSpaces.size() + n);
    at[0] = ',';
    at[1] = '\n';
    std::memcpy(at + 2, kSpaces.data(), kSpaces.size());
    pos_ = at + 2 + static_cast<std::size_t>(depth_) * 2;
    return pos_;
  }
  char* nextAfter(std::size_t n);
  void indent(int depth);
  void close(char bracket);
  // A byte of a code-page text as it stands between the quotes: UTF-8,
  // escaped where JSON asks for it.
  struct Piece {
    char bytes[7];
    std::uint8_t size;
  };
  const std::array<Piece, 256>& pieces(const CodePage& cp);

  std::FILE* file_ = nullptr;
  std::string* text_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  char* pos_;
  char* end_;
  bool first_ = true;
  int depth_ = 0;
  bool afterKey_ = false;
  // Each byte of the last code page used as quoted UTF-8 text.
  const CodePage* piecesFor_ = nullptr;
  std::array<Piece, 256> pieces_{};
};

// The shortest text that reads back to the same float, as std::to_chars
// writes it; `at` has room for 32 characters. Finite values only.
char* writeShortest(char* at, float v);

}  // namespace okn::cli
