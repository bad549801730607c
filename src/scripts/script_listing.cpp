#include "scripts/script_listing.h"

#include <algorithm>
#include <cmath>

#include "scripts/script_save.h"

namespace okn {

std::string scriptBanner(std::string_view name, bool sectionEntry) {
  double len = static_cast<double>(name.size());
  int stars = sectionEntry ? static_cast<int>(std::floor((48 - (len + 4)) / 2))
                           : static_cast<int>(std::floor((46 - (len + 4)) / 2)) - 2;
  std::string s(static_cast<std::size_t>(std::max(stars, 0)), '*');
  return "\r\n\r\n" + s + " -- " + std::string(name) + " -- " + s + "\r\n";
}

std::string BuildScriptListing(const Bytes& image, const SceneIndex& index) {
  std::string out;
  // Entry 0 is left out of the listing.
  for (int k = 1; k < static_cast<int>(index.entries.size()); ++k) {
    EntryView e = index.entries[static_cast<std::size_t>(k)];
    if (!e.checked()) continue;
    out += scriptBanner(e.name(), index.isSectionEntry(k));
    Bytes text = storedScriptText(image, index, k);
    out.append(text.begin(), text.end());
  }
  return out;
}

}  // namespace okn
