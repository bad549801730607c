#include <gtest/gtest.h>

#include <string_view>

#include "scene/bytes.h"

using okn::findBytes;

// Where a needle is found in a haystack, or -1; the first byte of the needle
// repeats in several cases, so that a candidate that fails is passed over.
TEST(FindBytes, FindsTheFirstWholeNeedleWithinTheRange) {
  struct Case {
    std::string_view hay, needle;
    long at;
  } cases[] = {
      {"abcdef", "abc", 0},  {"abcdef", "def", 3},   {"abcdef", "deg", -1}, {"aaab", "aab", 1},
      {"xxab", "abc", -1},   {"ab", "abc", -1},      {"", "a", -1},         {std::string_view("\x01\x00\x01\x00\x00", 5), std::string_view("\x01\x00\x00", 3), 2},
  };
  for (const Case& c : cases) {
    const auto* hay = reinterpret_cast<const std::uint8_t*>(c.hay.data());
    const std::uint8_t* hit = findBytes(hay, c.hay.size(), c.needle.data(), c.needle.size());
    EXPECT_EQ(hit ? hit - hay : -1, c.at) << c.hay << " / " << c.needle;
  }
}
