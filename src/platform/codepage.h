#pragma once
// Scene text is one byte per character in a Windows code page. The table maps
// every one of the 256 byte values to a distinct character, so any stored
// text survives display and an unchanged text converts back to the same bytes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace okn {

class CodePage {
 public:
  // Throws std::invalid_argument for a code page this system cannot convert.
  static const CodePage& get(int number);
  int number() const { return number_; }

  char32_t toUnicode(unsigned char b) const { return table_[b]; }
  std::optional<unsigned char> fromUnicode(char32_t c) const;

  std::string toUtf8(std::string_view bytes) const;
  // nullopt names the first character the code page cannot hold.
  std::optional<std::string> fromUtf8(std::string_view utf8, std::string* unmappable = nullptr) const;

 private:
  explicit CodePage(int number);
  int number_;
  std::array<char32_t, 256> table_{};
  std::unordered_map<char32_t, unsigned char> reverse_;
};

void appendUtf8(std::string& out, char32_t c);

// Decodes the UTF-8 sequence at `i` and moves `i` past it; a broken sequence
// gives nullopt and moves `i` past its first byte.
std::optional<char32_t> nextUtf8(std::string_view s, std::size_t& i);

// Lower case of a letter of the Latin, Greek and Cyrillic scripts the code
// pages carry; other characters stand for themselves.
char32_t foldCase(char32_t c);

}  // namespace okn
