#include <gtest/gtest.h>

#include <algorithm>

#include "scripts/listing_text.h"
#include "scripts/script_search.h"
#include "scripts/script_text.h"

using namespace okn;

namespace {

const CodePage& cp1252() { return CodePage::get(1252); }

std::u32string shownAsCodePoints(const std::string& bytes) {
  std::string utf8 = scriptToDisplay(bytes, cp1252());
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) out += *nextUtf8(utf8, i);
  return out;
}

}  // namespace

// Only a CR LF ends a line and counts as one character; a lone CR or LF
// stays in its line.
TEST(ListingText, LinesAndPositionsCountALineBreakAsOneCharacter) {
  const ListingText t("ab\r\ncd\r\n\r\ne\rf\ng", cp1252());
  ASSERT_EQ(t.lineCount(), 4u);
  EXPECT_EQ(t.length(), 12);
  EXPECT_EQ(t.longestLine(), 5u);
  const std::string_view lines[] = {"ab", "cd", "", "e\rf\ng"};
  const long starts[] = {0, 3, 6, 7};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(t.line(k), lines[k]) << k;
    EXPECT_EQ(t.lineStart(k), starts[k]) << k;
  }
  const std::pair<long, std::size_t> lineOf[] = {{-1, 0}, {0, 0}, {2, 0}, {3, 1}, {5, 1},
                                                 {6, 2},  {7, 3}, {12, 3}, {99, 3}};
  for (auto [pos, line] : lineOf) EXPECT_EQ(t.lineAt(pos), line) << pos;
  EXPECT_EQ(t.shown(0, t.length()), scriptToDisplay("ab\r\ncd\r\n\r\ne\rf\ng", cp1252()));
  EXPECT_EQ(t.shown(3, 7), "cd\n\n");
  EXPECT_EQ(t.shown(8, 9), "\u240D");
  EXPECT_EQ(t.shown(5, 3), "");
}

TEST(ListingText, AnEmptyListingIsOneEmptyLine) {
  const ListingText t;
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t.lineCount(), 1u);
  EXPECT_EQ(t.length(), 0);
  EXPECT_EQ(t.line(0), "");
  EXPECT_EQ(t.shown(0, 0), "");
  EXPECT_EQ(t.find(U"a", 0), -1);
}

TEST(ListingText, FindsTextAsShownIgnoringCase) {
  const ListingText t("ab\r\ncd\r\n\r\ne\rf\ng \xC4rger", cp1252());
  struct Case {
    std::u32string text;
    long from, hit;
  } cases[] = {
      {U"CD", 0, 3},         {U"b\nc", 0, 1},   // a line break matches a CR LF
      {U"\n\n", 0, 5},       {U"e\u240Df", 0, 7},  // a lone CR as its picture
      {U"f\u240Ag", 0, 9},   {U"\u240D", 0, 8},     {U"\r", 0, -1},
      {U"cd", 4, -1},        {U"cd", -5, 3},        {U"", 2, 2},
      {U"\u00e4RGER", 0, 13}, {U"g", 99, -1},       {U"rgerx", 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(t.find(c.text, c.from), c.hit) << c.from;
}

// Every byte value, lone CRs and LFs and line breaks: the search in place
// finds what a search of the whole shown text finds, from every position.
TEST(ListingText, FindsWhatASearchOfTheShownTextFinds) {
  std::string bytes;
  for (int round = 0; round < 2; ++round) {
    bytes += "\r\n\r\n**** -- Script -- ****\r\n";
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bytes += "\r\nEnd\r\n\r";
  }
  const ListingText t(bytes, cp1252());
  const std::u32string shown = shownAsCodePoints(bytes);
  ASSERT_EQ(t.length(), static_cast<long>(shown.size()));
  ASSERT_EQ(t.lineCount(), static_cast<std::size_t>(std::count(shown.begin(), shown.end(), U'\n')) + 1);
  const std::u32string needles[] = {U"end",   U"\nend\n", U"script", U"\u240C\u240D\u240E", U"\u00e0", U"\u00c0",
                                    U"~\u2421", U"\u2409",  U"\t",     U"\r",                U"- s"};
  for (const std::u32string& needle : needles)
    for (long from = 0; from <= t.length(); from += 7)
      EXPECT_EQ(t.find(needle, from), findIgnoringCase(shown, needle, from)) << from;
}
