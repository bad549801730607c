#include "scene/closest_match.h"

#include <gtest/gtest.h>

using namespace okn;

TEST(ClosestMatch, CaseFirstThenFewestEditsWithinAThird) {
  const std::vector<std::string> names = {"Paulie", "Salvatore", "posX", "posY", "index", "Light01"};
  struct Case {
    const char* wanted;
    std::optional<std::string> match;
  } cases[] = {
      {"paulie", "Paulie"},       // letter case only
      {"POSY", "posY"},           // case beats the nearer "posX"
      {"Salvatroe", "Salvatore"}, // two letters swapped is one edit
      {"idnex", "index"},
      {"Light1", "Light01"},      // one left out
      {"posZ", "posX"},           // equally close: the first
      {"Sal", std::nullopt},      // too many edits for a short name
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(closestMatch(c.wanted, names), c.match) << c.wanted;
  EXPECT_EQ(closestMatch("x", {}), std::nullopt);
}
