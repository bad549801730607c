#pragma once
// The three search facilities of the script area: the name search in a list,
// and the find-next in the script listing. Texts are Unicode code points (the
// window converts its strings); matching ignores letter case.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "scripts/listing_text.h"

namespace okn {

// Position of `needle` in `haystack` at or after `from`, ignoring case; -1
// when it does not occur there.
long findIgnoringCase(std::u32string_view haystack, std::u32string_view needle, long from);

// Name search in one list: the first item after `lastHit` that contains
// `text`. A hit sets `lastHit` to its index (modulo the item count) and
// returns it; a miss sets `lastHit` to 0 and returns nothing. `lastHit` is
// shared by the three lists, so a search continues after the last hit in any.
std::optional<int> searchNames(const std::vector<std::u32string>& items, std::u32string_view text, int& lastHit);
// The same over `count` items that `holds(k)` tests, without a copy of their texts.
std::optional<int> searchItems(int count, const std::function<bool(int)>& holds, int& lastHit);
// The search the other way: the last item before `lastHit` that holds the
// text, or with `lastHit` 0 (no hit before) the last of the list. A hit and a
// miss set `lastHit` as the forward search does, so the two can alternate.
std::optional<int> searchItemsBack(int count, const std::function<bool(int)>& holds, int& lastHit);

// Find-next in the listing from `searchFrom`. At the end `startAgain` is
// asked ("Start search again?"); Yes searches once more from the top (and
// asks no more when that finds nothing either). A hit
// moves `searchFrom` behind it and returns its position; otherwise -1, with
// `searchFrom` at -1 so that the next search starts at the top.
long findNextInListing(const ListingText& listing, std::u32string_view text, long& searchFrom,
                       const std::function<bool()>& startAgain);

}  // namespace okn
