/*
 * Builds a byte-to-character table for each code page number from the system's conversion plus
 * local additions, together with a reverse map, and converts between those bytes and UTF-8. get
 * creates each page once under a mutex and keeps it until the program ends, so the reference it
 * returns stays valid. toUtf8 passes each byte through the table and encodes the result with
 * appendUtf8. fromUtf8 decodes with nextUtf8 and stops at the first character the reverse map
 * lacks. foldCase is a separate lower-casing for the letters these pages hold.
 */
#include "platform/codepage.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/codepage_system.h"

namespace okn {

// Encodes one code point as 1 to 4 bytes; e.g. 0xE9 is below 0x800, so it becomes 0xC0|(0xE9>>6) =
// 0xC3 and then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// A character Windows gives a byte that older conversion tables (iconv's)
// leave undefined.
struct Addition {
  int page;
  unsigned char byte;
  char32_t character;
};
constexpr Addition kAdditions[] = {{1255, 0xCA, U'\u05BA'}};

}  // namespace

CodePage::CodePage(int number) : number_(number) {
  std::array<std::optional<char32_t>, 256> system = systemCodePage(number);
  // An addition only fills a byte the system left undefined; a mapping the system gives always
  // wins.
  for (const Addition& a : kAdditions)
    if (a.page == number && !system[a.byte]) system[a.byte] = a.character;
  for (int b = 0; b < 256; ++b) {
    // Bytes the code page leaves undefined stand for themselves.
    char32_t c = system[b].value_or(static_cast<char32_t>(b));
    // A character already claimed by an earlier byte keeps that claim, and this byte falls back to
    // itself; e.g. if 0x41 and 0xC1 both gave U+0041, 0xC1 would stand for U+00C1.
    if (reverse_.count(c)) c = static_cast<char32_t>(b);
    table_[b] = c;
    reverse_.emplace(c, static_cast<unsigned char>(b));
  }
}

const CodePage& CodePage::get(int number) {
  static std::mutex mu;
  static std::map<int, std::unique_ptr<CodePage>> pages;
  std::lock_guard<std::mutex> lock(mu);
  // operator[] inserts an empty slot, so a failed construction erases it again; a later call then
  // retries instead of finding a null pointer.
  auto& slot = pages[number];
  if (!slot) {
    try {
      slot.reset(new CodePage(number));
    } catch (...) {
      pages.erase(number);
      throw;
    }
  }
  return *slot;
}

std::optional<unsigned char> CodePage::fromUnicode(char32_t c) const {
  auto it = reverse_.find(c);
  if (it == reverse_.end()) return std::nullopt;
  return it->second;
}

std::string CodePage::toUtf8(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) appendUtf8(out, table_[b]);
  return out;
}

std::optional<char32_t> nextUtf8(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the number of continuation bytes: 110xxxxx gives 1, 1110xxxx
  // gives 2, 11110xxx gives 3. A stray continuation byte, or any byte from 0xF8 up, counts as
  // broken.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  auto broken = [&i] {
    ++i;
    return std::nullopt;
  };
  if (extra < 0) return broken();
  // 0x3F >> extra keeps the lead byte's 5, 4 or 3 payload bits; e.g. for C3 A9, v = 0x03 and then
  // (0x03<<6)|0x29 = 0xE9.
  char32_t v = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    // A sequence cut short by the end of the string counts as broken.
    if (i + k >= s.size()) return broken();
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 2) return broken();
    v = (v << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return v;
}

std::optional<std::string> CodePage::fromUtf8(std::string_view utf8, std::string* unmappable) const {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    auto c = nextUtf8(utf8, i);
    std::optional<unsigned char> b = c ? fromUnicode(*c) : std::nullopt;
    if (!b) {
      // A broken sequence reports only its first byte; a decoded character with no byte reports
      // all of its bytes.
      if (unmappable) *unmappable = std::string(utf8.substr(start, c ? i - start : 1));
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

char32_t foldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0xC0) return c;
  // Latin-1 capitals from 0xC0 to 0xDE, except the multiplication sign 0xD7, sit 32 below their
  // small letters.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;  // Latin-1
  if (c == 0x178) return 0xFF;                                 // Y with diaeresis
  // Here capitals are even and small letters odd, except in 0x139–0x148 and 0x179–0x17E where the
  // capital is odd: 0x100 gives 0x101 and 0x139 gives 0x13A. The listed unpaired characters come
  // back unchanged.
  if (c >= 0x100 && c <= 0x17F) {                              // Latin Extended-A: pairs
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  // This row of capitals sits 80 below its small letters, which start at 0x450.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x490) return 0x491;
  return c;
}

}  // namespace okn
