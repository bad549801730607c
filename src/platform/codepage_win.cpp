#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/codepage_system.h"

namespace okn {

std::array<std::optional<char32_t>, 256> systemCodePage(int number) {
  const UINT cp = static_cast<UINT>(number);
  CPINFO info{};
  // Only the single-byte code pages scene text is stored in.
  if (!::IsValidCodePage(cp) || !::GetCPInfo(cp, &info) || info.MaxCharSize != 1)
    throw std::invalid_argument("unknown code page " + std::to_string(number));
  std::array<std::optional<char32_t>, 256> table;
  for (int b = 0; b < 256; ++b) {
    const char in = static_cast<char>(b);
    wchar_t out[2] = {};
    // Strict: a byte without a character of its own fails instead of
    // becoming the default character.
    int n = ::MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
    // Windows gives some unassigned bytes characters of the private use area;
    // they are as undefined as elsewhere.
    if (n != 1 || (out[0] >= 0xE000 && out[0] <= 0xF8FF)) continue;
    // A character that does not convert back to the same byte is a best fit, not the byte's own.
    char back[2] = {};
    BOOL defaulted = FALSE;
    int m = ::WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, out, 1, back, 2, nullptr, &defaulted);
    if (m == 1 && !defaulted && back[0] == in) table[b] = static_cast<char32_t>(out[0]);
  }
  return table;
}

}  // namespace okn
