#include "scripts/script_search.h"

#include <algorithm>

namespace okn {

long findIgnoringCase(std::u32string_view haystack, std::u32string_view needle, long from) {
  if (from < 0) from = 0;
  if (static_cast<std::size_t>(from) > haystack.size()) return -1;
  auto same = [](char32_t a, char32_t b) { return foldCase(a) == foldCase(b); };
  auto it = std::search(haystack.begin() + from, haystack.end(), needle.begin(), needle.end(), same);
  if (it == haystack.end() && !needle.empty()) return -1;
  return static_cast<long>(it - haystack.begin());
}

std::optional<int> searchNames(const std::vector<std::u32string>& items, std::u32string_view text, int& lastHit) {
  return searchItems(
      static_cast<int>(items.size()),
      [&](int k) { return findIgnoringCase(items[static_cast<std::size_t>(k)], text, 0) >= 0; }, lastHit);
}

std::optional<int> searchItems(int count, const std::function<bool(int)>& holds, int& lastHit) {
  for (int k = lastHit + 1; k < count; ++k) {
    if (holds(k)) {
      lastHit = k;
      return k;
    }
  }
  lastHit = 0;
  return std::nullopt;
}

std::optional<int> searchItemsBack(int count, const std::function<bool(int)>& holds, int& lastHit) {
  // lastHit is shared with the other lists and may lie beyond this one's end.
  for (int k = lastHit > 0 ? std::min(lastHit, count) - 1 : count - 1; k >= 0; --k) {
    if (holds(k)) {
      lastHit = k;
      return k;
    }
  }
  lastHit = 0;
  return std::nullopt;
}

long findNextInListing(const ListingText& listing, std::u32string_view text, long& searchFrom,
                       const std::function<bool()>& startAgain) {
  if (text.empty()) return -1;  // an empty text would match everywhere without moving on
  long hit = listing.find(text, std::max(searchFrom, 0L));
  // Asked once per search: a text that does not occur at all would otherwise
  // repeat the question until the user says No.
  if (hit < 0 && startAgain()) hit = listing.find(text, 0);
  searchFrom = hit < 0 ? -1 : hit + static_cast<long>(text.size());
  return hit;
}

}  // namespace okn
