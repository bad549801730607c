#include "scene/ascii_case.h"

namespace okn {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::size_t findIgnoringAsciiCase(std::string_view hay, std::string_view needle) {
  if (needle.empty()) return 0;
  if (needle.size() > hay.size()) return std::string_view::npos;
  // Candidates start with either case of the first letter; each case is
  // found with a plain search, and the rest compared folded.
  char lower = lowerAscii(needle[0]);
  char upper = (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 32) : lower;
  const std::size_t last = hay.size() - needle.size();
  std::size_t next[2] = {hay.find(lower), upper == lower ? std::string_view::npos : hay.find(upper)};
  while (true) {
    int k = next[0] <= next[1] ? 0 : 1;
    std::size_t p = next[k];
    if (p == std::string_view::npos || p > last) return std::string_view::npos;
    if (equalsIgnoringAsciiCase(hay.substr(p + 1, needle.size() - 1), needle.substr(1))) return p;
    next[k] = hay.find(k == 0 ? lower : upper, p + 1);
  }
}

}  // namespace okn
