/*
 * Turns an ENTRY argument into an entry number: text that parses whole as a decimal integer is
 * taken as a number and range-checked, and any other text is matched exactly against entry names.
 */
#include "scene/entry_lookup.h"

#include <charconv>

#include "scene/closest_match.h"

namespace okn {

int resolveEntry(const SceneIndex& index, const std::string& entry) {
  int n = 0;
  auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), n);
  // A number needs the entire text consumed, so "3x" or "+3" falls through to name lookup; "-1"
  // parses and is then rejected as out of range.
  if (!entry.empty() && ec == std::errc() && end == entry.data() + entry.size()) {
    if (n < 0 || n >= index.entryCount)
      throw LookupError("entry " + entry + " is out of range (the scene has " + std::to_string(index.entryCount) +
                        " entries, 0 to " + std::to_string(index.entryCount - 1) + ")");
    return n;
  }
  std::vector<int> matches;
  for (int i = 0; i < index.entryCount; ++i)
    if (index.entries[i].name() == entry) matches.push_back(i);
  // With no exact match, every entry name is offered to the suggestion search.
  if (matches.empty()) {
    std::vector<std::string> names;
    names.reserve(index.entries.size());
    for (int i = 0; i < index.entryCount; ++i) names.emplace_back(index.entries[i].name());
    throw LookupError("no entry \"" + entry + "\"" + didYouMean(entry, names));
  }
  // Duplicates are listed in ascending entry order, e.g. "entries 2, 7".
  if (matches.size() > 1) {
    std::string list;
    for (int m : matches) list += (list.empty() ? "" : ", ") + std::to_string(m);
    throw LookupError("the name \"" + entry + "\" is ambiguous: entries " + list);
  }
  return matches.front();
}

}  // namespace okn
