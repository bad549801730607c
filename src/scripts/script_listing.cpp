#include "scripts/script_listing.h"

#include <algorithm>
#include <cmath>

#include "scripts/script_save.h"

namespace okn {

namespace {

void appendBanner(std::string& out, std::string_view name, bool sectionEntry) {
  const double len = static_cast<double>(name.size());
  const int stars = sectionEntry ? static_cast<int>(std::floor((48 - (len + 4)) / 2))
                                 : static_cast<int>(std::floor((46 - (len + 4)) / 2)) - 2;
  const std::size_t n = static_cast<std::size_t>(std::max(stars, 0));
  out += "\r\n\r\n";
  out.append(n, '*');
  out += " -- ";
  out += name;
  out += " -- ";
  out.append(n, '*');
  out += "\r\n";
}

}  // namespace

std::string scriptBanner(std::string_view name, bool sectionEntry) {
  std::string out;
  appendBanner(out, name, sectionEntry);
  return out;
}

std::string BuildScriptListing(const Bytes& image, const SceneIndex& index) {
  // Entry 0 is left out of the listing.
  auto listed = [&](auto&& each) {
    for (int k = 1; k < static_cast<int>(index.entries.size()); ++k)
      if (index.entries[static_cast<std::size_t>(k)].checked()) each(k, index.entries[static_cast<std::size_t>(k)]);
  };
  // One buffer of the final size (a banner takes at most 60 bytes besides
  // its name): the texts are copied once, from the image.
  std::size_t size = 0;
  listed([&](int k, EntryView e) { size += 60 + e.name().size() + storedScriptBytes(image, index, k).size(); });
  std::string out;
  out.reserve(size);
  listed([&](int k, EntryView e) {
    appendBanner(out, e.name(), index.isSectionEntry(k));
    out += storedScriptBytes(image, index, k);
  });
  return out;
}

}  // namespace okn
