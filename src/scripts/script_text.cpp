/*
 * Converts a stored script text between its bytes and the UTF-8 the editor shows, and back.
 * scriptToDisplay turns each CR LF into "\n", shows control bytes other than tab, and DEL, as
 * their control pictures, and maps every other byte through the code page. scriptFromDisplay
 * undoes these steps in the opposite order of preference, and storedLength predicts the stored
 * size of a shown text without converting it.
 */
#include "scripts/script_text.h"

namespace okn {
namespace {

constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;

// Example: byte 0x0D alone becomes U+240D; a tab (0x09) passes to the code page and stays a tab.
bool shownAsPicture(unsigned char b) { return (b < 0x20 && b != '\t') || b == 0x7F; }

char32_t pictureOf(unsigned char b) { return b == 0x7F ? kDeletePicture : kControlPictures + b; }

std::optional<unsigned char> byteOfPicture(char32_t c) {
  if (c == kDeletePicture) return 0x7F;
  if (c >= kControlPictures && c < kControlPictures + 0x20 && c != kControlPictures + '\t')
    return static_cast<unsigned char>(c - kControlPictures);
  return std::nullopt;
}

}  // namespace

std::string scriptToDisplay(std::string_view bytes, const CodePage& cp) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    // Only a CR directly followed by LF becomes "\n"; a lone CR or a lone LF falls through to its
    // picture, so it comes back as the same single byte.
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (shownAsPicture(b)) {
      appendUtf8(out, pictureOf(b));
    } else {
      appendUtf8(out, cp.toUnicode(b));
    }
  }
  return out;
}

std::optional<std::string> scriptFromDisplay(std::string_view utf8, const CodePage& cp, std::string* unmappable) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 16);
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    std::optional<char32_t> c = nextUtf8(utf8, i);
    std::optional<unsigned char> b;
    if (c == U'\n') {
      out += "\r\n";
      continue;
    }
    if (c) b = byteOfPicture(*c);
    // A picture is tried before the code page, so U+240A is stored as the byte 0x0A and not as
    // whatever the code page might map it to.
    if (c && !b) b = cp.fromUnicode(*c);
    // A control character typed or pasted as itself is stored as itself.
    if (c && !b && *c < 0x20) b = static_cast<unsigned char>(*c);
    if (!b) {
      // The offending character is reported as the UTF-8 bytes read for it, from `start` to where
      // reading stopped.
      if (unmappable) *unmappable = std::string(utf8.substr(start, i - start));
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::size_t storedLength(std::string_view utf8) {
  std::size_t n = 0;
  for (char ch : utf8) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Example: "ä\n" is the bytes C3 A4 0A; A4 is skipped, C3 counts 1 and the line break counts
    // 2, giving 3.
    if ((c >> 6) == 2) continue;  // continuation byte
    n += c == '\n' ? 2 : 1;
  }
  return n;
}

}  // namespace okn
