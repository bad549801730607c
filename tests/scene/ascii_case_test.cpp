/*
 * Checks the ASCII-only case-insensitive search: it returns the offset of the first match or npos,
 * an empty needle matches at 0, only A to Z and a to z fold, and embedded zero bytes compare like
 * any other byte. Equality compares whole strings, so a prefix is not equal.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/ascii_case.h"

using okn::equalsIgnoringAsciiCase;
using okn::findIgnoringAsciiCase;

TEST(AsciiCase, FindsTheFirstMatchOfEitherCase) {
  constexpr std::size_t npos = std::string_view::npos;
  struct Case {
    std::string hay, needle;
    std::size_t at;
  } cases[] = {
      {"abcDEF", "cdE", 2},
      {"abc", "", 0},
      {"tr1 Tr12 TR123", "tR12", 4},       // the first candidate of each case fails
      {"xxTRACKxx", "track", 2},
      {"Abc", "abcd", npos},                // longer than what is left
      {"a\xC4" "b", "\xE4", npos},          // only ASCII letters fold
      {std::string("a\0b", 3), std::string("\0B", 2), 1},
      {"_9_", "9_", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(findIgnoringAsciiCase(c.hay, c.needle), c.at) << c.hay << " / " << c.needle;
  EXPECT_TRUE(equalsIgnoringAsciiCase("Check.BIN", "check.bin"));
  EXPECT_FALSE(equalsIgnoringAsciiCase("check.bin", "check.bi"));
}
