// The filter of a list's search field and the list of recent scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/name_filter.h"
#include "mainwindow/recent_scenes.h"

namespace okn {
namespace {

TEST(NameFilter, KeepsNamesThatContainTheTextInAnyCase) {
  const CodePage& latin = CodePage::get(1252);
  struct Case {
    std::u32string text;
    std::string name;
    bool kept;
  };
  const Case cases[] = {
      {U"", "Salvatore", true},
      {U"", "", true},  // an empty field keeps every entry, unnamed ones too
      {U"salv", "Salvatore", true},
      {U"TORE", "Salvatore", true},
      {U"vat", "Salvatore", true},
      {U"salvatore!", "Salvatore", false},
      {U"x", "", false},
      {U"\u00e9t\u00e9", "\xC9T\xC9", true},  // the code page's letters fold too: "ÉTÉ"
      {U"e", "\xC9", false},                    // but an accent is not dropped
  };
  for (const Case& c : cases) EXPECT_EQ(NameMatcher(latin, c.text).matches(c.name), c.kept) << c.name;

  // A Cyrillic code page reads the same bytes as other letters.
  EXPECT_TRUE(NameMatcher(CodePage::get(1251), U"\u0434\u043e\u043c").matches("\xC4\xCE\xCC"));  // "ДОМ"
}

TEST(NameFilter, ATextThatGrewNarrowsTheOneBefore) {
  const CodePage& latin = CodePage::get(1252);
  EXPECT_TRUE(NameMatcher(latin, U"salv").narrows(NameMatcher(latin, U"sal")));
  EXPECT_TRUE(NameMatcher(latin, U"Xsal").narrows(NameMatcher(latin, U"SAL")));
  EXPECT_TRUE(NameMatcher(latin, U"a").narrows(NameMatcher(latin, U"")));
  EXPECT_FALSE(NameMatcher(latin, U"sa").narrows(NameMatcher(latin, U"sal")));  // a deleted letter widens
  EXPECT_FALSE(NameMatcher(latin, U"sbl").narrows(NameMatcher(latin, U"sal")));
  EXPECT_FALSE(NameMatcher(latin, U"salv").narrows(NameMatcher(CodePage::get(1251), U"sal")));
}

TEST(RecentScenes, NewestFirstEachOnceAtMostEight) {
  std::vector<std::string> recent;
  for (int k = 1; k <= 10; ++k) rememberScene(recent, "m" + std::to_string(k) + "/scene2.bin");
  ASSERT_EQ(recent.size(), kRecentScenes);
  EXPECT_EQ(recent.front(), "m10/scene2.bin");
  EXPECT_EQ(recent.back(), "m3/scene2.bin");

  rememberScene(recent, "m5/scene2.bin");  // opened again: to the front, not twice
  EXPECT_EQ(recent.size(), kRecentScenes);
  EXPECT_EQ(recent[0], "m5/scene2.bin");
  EXPECT_EQ(recent[1], "m10/scene2.bin");
  EXPECT_EQ(std::count(recent.begin(), recent.end(), "m5/scene2.bin"), 1);

  rememberScene(recent, "");  // no scene: nothing changes
  EXPECT_EQ(recent[0], "m5/scene2.bin");
}

}  // namespace
}  // namespace okn
