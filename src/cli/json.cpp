#include "cli/json.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/codepage.h"

namespace okn::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";
bool plain(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; }

// The escape of a byte that is not plain; `at` has room for 6 characters.
char* escape(char* at, unsigned char c) {
  *at++ = '\\';
  if (c == '"' || c == '\\') {
    *at++ = static_cast<char>(c);
    return at;
  }
  std::memcpy(at, "u00", 3);
  at[3] = kHex[c >> 4];
  at[4] = kHex[c & 15];
  return at + 5;
}

}  // namespace

char* writeShortest(char* at, float v) {
  // A whole number of up to five digits reads back from its digits, and no
  // exponent form is shorter: the common values skip the general search.
  if (std::fabs(v) < 100000.0f && v == static_cast<float>(static_cast<std::int32_t>(v))) {
    if (v == 0 && std::signbit(v)) {
      std::memcpy(at, "-0", 2);
      return at + 2;
    }
    return std::to_chars(at, at + 32, static_cast<std::int32_t>(v)).ptr;
  }
  return std::to_chars(at, at + 32, v).ptr;
}

JsonWriter::JsonWriter(std::FILE* out) : file_(out), buffer_(new char[kBlock]), pos_(buffer_.get()), end_(pos_ + kBlock) {}

JsonWriter::JsonWriter(std::string& out)
    : text_(&out), buffer_(new char[kBlock]), pos_(buffer_.get()), end_(pos_ + kBlock) {}

JsonWriter::~JsonWriter() {
  try {
    flush();
  } catch (const std::exception&) {  // a caller that wants to know flushes itself
  }
}

void JsonWriter::flush() {
  const std::size_t n = static_cast<std::size_t>(pos_ - buffer_.get());
  pos_ = buffer_.get();
  if (text_) {
    text_->append(buffer_.get(), n);
    return;
  }
  // A disk that is full or a pipe that was closed is a failure of the
  // command, not a shorter document.
  if (std::fwrite(buffer_.get(), 1, n, file_) != n || std::fflush(file_) != 0)
    throw std::runtime_error("the output cannot be written: " + std::generic_category().message(errno));
}

void JsonWriter::end() {
  *room(1) = '\n';
  ++pos_;
  flush();
}

void JsonWriter::spill() { flush(); }

void JsonWriter::put(std::string_view s) {
  while (!s.empty()) {
    const std::size_t n = std::min(s.size(), kBlock / 2);
    std::memcpy(room(n), s.data(), n);
    pos_ += n;
    s.remove_prefix(n);
  }
}

void JsonWriter::putQuoted(std::string_view s) {
  *room(1) = '"';
  ++pos_;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t j = i;
    while (j < s.size() && plain(static_cast<unsigned char>(s[j]))) ++j;
    put(s.substr(i, j - i));
    if (j == s.size()) break;
    pos_ = escape(room(6), static_cast<unsigned char>(s[j]));
    i = j + 1;
  }
  *room(1) = '"';
  ++pos_;
}

void JsonWriter::indent(int depth) {
  const std::size_t n = static_cast<std::size_t>(std::max(depth, 0)) * 2;
  for (std::size_t done = 0; done < n;) {
    const std::size_t step = std::min(n - done, kSpaces.size());
    std::memcpy(room(step), kSpaces.data(), step);
    pos_ += step;
    done += step;
  }
}

// The first value of a list or of the document, or one deeper than the
// fixed-size indent reaches.
char* JsonWriter::nextAfter(std::size_t n) {
  char* at = room(2 + n);
  if (!first_) *at++ = ',';
  first_ = false;
  if (depth_ == 0) {
    pos_ = at;
    return at;
  }
  *at++ = '\n';
  pos_ = at;
  indent(depth_);
  return room(n);
}

void JsonWriter::beginObject() {
  *next(1) = '{';
  ++pos_;
  ++depth_;
  first_ = true;
}

void JsonWriter::close(char bracket) {
  --depth_;
  if (!first_) {
    *room(1) = '\n';
    ++pos_;
    indent(depth_);
  }
  *room(1) = bracket;
  ++pos_;
  first_ = false;
}

void JsonWriter::endObject() { close('}'); }

void JsonWriter::beginArray() {
  *next(1) = '[';
  ++pos_;
  ++depth_;
  first_ = true;
}

void JsonWriter::endArray() { close(']'); }

void JsonWriter::key(std::string_view k) {
  next(0);
  putQuoted(k);
  std::memcpy(room(2), ": ", 2);
  pos_ += 2;
  afterKey_ = true;
}

JsonKey::JsonKey(std::string_view k) {
  text_ += '"';
  for (char c : k) {
    char escaped[6];
    if (plain(static_cast<unsigned char>(c))) text_ += c;
    else text_.append(escaped, escape(escaped, static_cast<unsigned char>(c)));
  }
  text_ += "\": ";
  size_ = text_.size();
  if (text_.size() < kCopied) text_.resize(kCopied, ' ');
}

void JsonWriter::key(const JsonKey& k) {
  if (k.size_ <= JsonKey::kCopied) {
    // Copied whole with its padding: a fixed-size copy, of which the key is kept.
    char* at = next(JsonKey::kCopied);
    std::memcpy(at, k.text_.data(), JsonKey::kCopied);
    pos_ = at + k.size_;
  } else {
    next(0);
    put(std::string_view(k.text_).substr(0, k.size_));
  }
  afterKey_ = true;
}

void JsonWriter::value(std::string_view s) {
  next(0);
  putQuoted(s);
}

const std::array<JsonWriter::Piece, 256>& JsonWriter::pieces(const CodePage& cp) {
  if (piecesFor_ == &cp) return pieces_;
  for (int b = 0; b < 256; ++b) {
    std::string utf8;
    appendUtf8(utf8, cp.toUnicode(static_cast<unsigned char>(b)));
    Piece& p = pieces_[static_cast<std::size_t>(b)];
    char* at = p.bytes;
    for (char c : utf8)
      if (plain(static_cast<unsigned char>(c))) *at++ = c;
      else at = escape(at, static_cast<unsigned char>(c));
    p.size = static_cast<std::uint8_t>(at - p.bytes);
  }
  piecesFor_ = &cp;
  return pieces_;
}

void JsonWriter::value(std::string_view bytes, const CodePage& cp) {
  const std::array<Piece, 256>& table = pieces(cp);
  *next(1) = '"';
  ++pos_;
  constexpr std::size_t kStep = 4096;  // bytes converted per room asked for
  for (std::size_t i = 0; i < bytes.size(); i += kStep) {
    const std::size_t n = std::min(bytes.size() - i, kStep);
    char* at = room(n * sizeof(Piece));
    for (std::size_t k = i; k < i + n; ++k) {
      const Piece& p = table[static_cast<unsigned char>(bytes[k])];
      std::memcpy(at, p.bytes, sizeof p.bytes);  // the whole piece: one fixed-size copy
      at += p.size;
    }
    pos_ = at;
  }
  *room(1) = '"';
  ++pos_;
}

void JsonWriter::value(bool v) {
  char* at = next(5);
  std::memcpy(at, v ? "true" : "false", 5);
  pos_ = at + (v ? 4 : 5);
}

void JsonWriter::value(std::int64_t v) {
  char* at = next(24);
  // Positions and counts fit 32 bits, whose digits come cheaper.
  if (v >= 0 && v <= 0xFFFFFFFF) pos_ = std::to_chars(at, at + 24, static_cast<std::uint32_t>(v)).ptr;
  else pos_ = std::to_chars(at, at + 24, v).ptr;
}

void JsonWriter::value(float v) {
  if (!std::isfinite(v)) {
    value(std::string_view(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity")));
    return;
  }
  pos_ = writeShortest(next(32), v);
}

void JsonWriter::raw(std::string_view v) {
  next(0);
  put(v);
}

}  // namespace okn::cli
