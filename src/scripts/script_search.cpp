#include "scripts/script_search.h"

#include <algorithm>

namespace okn {

char32_t foldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0xC0) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;  // Latin-1
  if (c == 0x178) return 0xFF;                                 // Y with diaeresis
  if (c >= 0x100 && c <= 0x17F) {                              // Latin Extended-A: pairs
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x490) return 0x491;
  return c;
}

long findIgnoringCase(std::u32string_view haystack, std::u32string_view needle, long from) {
  if (from < 0) from = 0;
  if (static_cast<std::size_t>(from) > haystack.size()) return -1;
  auto same = [](char32_t a, char32_t b) { return foldCase(a) == foldCase(b); };
  auto it = std::search(haystack.begin() + from, haystack.end(), needle.begin(), needle.end(), same);
  if (it == haystack.end() && !needle.empty()) return -1;
  return static_cast<long>(it - haystack.begin());
}

std::optional<int> searchNames(const std::vector<std::u32string>& items, std::u32string_view text, int& lastHit) {
  int count = static_cast<int>(items.size());
  for (int k = lastHit + 1; k < count; ++k) {
    if (findIgnoringCase(items[static_cast<std::size_t>(k)], text, 0) >= 0) {
      lastHit = k % count;
      return k;
    }
  }
  lastHit = 0;
  return std::nullopt;
}

long findNextInListing(std::u32string_view listing, std::u32string_view text, long& searchFrom,
                       const std::function<bool()>& startAgain) {
  if (text.empty()) return -1;  // an empty text would match everywhere without moving on
  long hit = findIgnoringCase(listing, text, std::max(searchFrom, 0L));
  // Asked once per search: a text that does not occur at all would otherwise
  // repeat the question until the user says No.
  if (hit < 0 && startAgain()) hit = findIgnoringCase(listing, text, 0);
  searchFrom = hit < 0 ? -1 : hit + static_cast<long>(text.size());
  return hit;
}

}  // namespace okn
