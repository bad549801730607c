#include <gtest/gtest.h>

#include "scripts/script_search.h"

using namespace okn;

TEST(NameSearch, StepsThroughTheMatchesIgnoringCaseThenStartsAgain) {
  std::vector<std::u32string> list = {U"DoorFront", U"Light01", U"backDOORway", U"Box", U"trapdoor"};
  int lastHit = 0;
  // Item 0 is not examined on a pass that starts from no hit.
  EXPECT_EQ(searchNames(list, U"door", lastHit), 2);
  EXPECT_EQ(lastHit, 2);
  EXPECT_EQ(searchNames(list, U"door", lastHit), 4);
  EXPECT_EQ(lastHit, 4);
  EXPECT_EQ(searchNames(list, U"door", lastHit), std::nullopt);
  EXPECT_EQ(lastHit, 0);
  EXPECT_EQ(searchNames(list, U"door", lastHit), 2);
  EXPECT_EQ(searchNames(list, U"zzz", lastHit), std::nullopt);
  EXPECT_EQ(lastHit, 0);
}

TEST(NameSearch, BackwardsFromTheLastHitOrFromTheEnd) {
  const std::vector<std::u32string> list = {U"DoorFront", U"Light01", U"backDOORway", U"Box", U"trapdoor"};
  auto holds = [&](int k) { return findIgnoringCase(list[static_cast<std::size_t>(k)], U"door", 0) >= 0; };
  struct Step {
    bool back;
    std::optional<int> hit;
    int lastHitAfter;
  };
  // Without a hit before, the way back starts at the end and reaches item 0;
  // forward and back alternate around the same lastHit.
  const Step steps[] = {{true, 4, 4},  {true, 2, 2},  {true, 0, 0}, {true, 4, 4},        {false, std::nullopt, 0},
                        {false, 2, 2}, {false, 4, 4}, {true, 2, 2}, {false, 4, 4}};
  int lastHit = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(s.back ? searchItemsBack(5, holds, lastHit) : searchItems(5, holds, lastHit), s.hit);
    EXPECT_EQ(lastHit, s.lastHitAfter);
  }
  lastHit = 0;
  EXPECT_EQ(searchItemsBack(5, [](int) { return false; }, lastHit), std::nullopt);
  EXPECT_EQ(lastHit, 0);
  lastHit = 40;  // a hit in a longer list: back from this list's end
  EXPECT_EQ(searchItemsBack(5, holds, lastHit), 4);
  EXPECT_EQ(searchItemsBack(0, holds, lastHit), std::nullopt);
}

TEST(NameSearch, TheLastHitIsSharedBetweenLists) {
  std::vector<std::u32string> all = {U"a", U"b", U"c", U"Script x", U"e"};
  std::vector<std::u32string> scripts = {U"Script a", U"Script b", U"Script c", U"Script d", U"Script e"};
  int lastHit = 0;
  EXPECT_EQ(searchNames(all, U"SCRIPT", lastHit), 3);
  EXPECT_EQ(searchNames(scripts, U"script", lastHit), 4);
}

TEST(NameSearch, FoldsAccentedLetters) {
  std::vector<std::u32string> list = {U"", U"STRAẞE", U"ÄRGER Öl", U"ŽIVOT"};
  int lastHit = 0;
  EXPECT_EQ(searchNames(list, U"ärger öl", lastHit), 2);
  EXPECT_EQ(searchNames(list, U"život", lastHit), 3);
}

namespace {
struct Asker {
  std::vector<bool> answers;
  int asked = 0;
  std::function<bool()> fn() {
    return [this] { return asked < static_cast<int>(answers.size()) ? static_cast<bool>(answers[static_cast<std::size_t>(asked++)]) : (++asked, false); };
  }
};
}  // namespace

TEST(ListingSearch, FindsEachOccurrenceThenOffersToStartAgain) {
  // Positions count a CR LF as one character.
  const ListingText listing("-- A --\r\nwait 1\r\n-- B --\r\nWAIT 2\r\n", CodePage::get(1252));
  long from = 0;
  Asker yes{{true}};
  EXPECT_EQ(findNextInListing(listing, U"wait", from, yes.fn()), 8);
  EXPECT_EQ(from, 12);
  EXPECT_EQ(findNextInListing(listing, U"wait", from, yes.fn()), 23);
  EXPECT_EQ(yes.asked, 0);
  // At the end: "Start search again?" Yes finds the first occurrence.
  EXPECT_EQ(findNextInListing(listing, U"wait", from, yes.fn()), 8);
  EXPECT_EQ(yes.asked, 1);

  Asker no{{false}};
  from = 27;
  EXPECT_EQ(findNextInListing(listing, U"wait", from, no.fn()), -1);
  EXPECT_EQ(from, -1);
  EXPECT_EQ(findNextInListing(listing, U"wait", from, no.fn()), 8);  // from the top again
}

TEST(ListingSearch, AClickSetsTheStart) {
  const ListingText listing("goto 1\r\ngoto 2\r\ngoto 3\r\n", CodePage::get(1252));
  long from = 9;  // the caret after a click in the second line
  Asker none;
  EXPECT_EQ(findNextInListing(listing, U"goto", from, none.fn()), 14);
}

TEST(ListingSearch, ATextThatNeverOccursAsksOnlyOnce) {
  Asker yes{{true, true, true}};
  const ListingText listing("abc", CodePage::get(1252));
  long from = 3;
  EXPECT_EQ(findNextInListing(listing, U"zz", from, yes.fn()), -1);
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(findNextInListing(listing, U"", from, yes.fn()), -1);
}
