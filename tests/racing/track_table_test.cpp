/*
 * Checks the filled track table: each track number from 0 to 551 appears exactly once across the
 * seven position columns and the camera codes, placeholders come in their groups, every code has
 * five characters with L or R as the fourth, chosen rows hold exact values, and row 110 keeps its
 * defaults.
 */
#include <gtest/gtest.h>

#include <map>

#include "racing/track_table.h"

using namespace okn;

namespace {
// Returns a freshly filled table for each test.
TrackPointTable filled() {
  TrackPointTable t;
  FillTrackTable(t);
  return t;
}
}  // namespace

// A typo in the table shows up as a number named twice or not at all.
TEST(TrackTable, NamesEveryTrackObjectOnceInColumnsOrCameraCodes) {
  TrackPointTable t = filled();
  std::map<std::int32_t, int> seen;
  for (int r = 0; r < kTrackRows; ++r) {
    const TrackRow& row = t[r];
    for (std::int32_t n : {row.outerA, row.edgeA, row.middle1, row.middle2, row.middleShifted, row.edgeB, row.outerB})
      if (n != kNoTrackObject) ++seen[n];
    // The first three characters of a camera code are a track number, so "535L2" counts TR535;
    // rows with kNoCamera add nothing.
    if (row.camCode != kNoCamera) ++seen[std::stoi(row.camCode.substr(0, 3))];
  }
  // 552 distinct numbers, each within 0 to 551 and each counted once, means every number in that
  // range appears exactly once.
  ASSERT_EQ(seen.size(), 552u);
  for (auto [n, count] : seen) {
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 551);
    EXPECT_EQ(count, 1) << "TR" << n;
  }
}

TEST(TrackTable, PlaceholdersComeInTheirGroupsAndCodesHaveFiveCharacters) {
  TrackPointTable t = filled();
  for (int r = 0; r < kTrackRows; ++r) {
    const TrackRow& row = t[r];
    // The two outer points are either both present or both placeholders, and a row without middle1
    // has no other middle either.
    EXPECT_EQ(row.outerA == kNoTrackObject, row.outerB == kNoTrackObject) << r;
    if (row.middle1 == kNoTrackObject) {
      EXPECT_EQ(row.middle2, kNoTrackObject) << r;
      EXPECT_EQ(row.middleShifted, kNoTrackObject) << r;
    }
    ASSERT_EQ(row.camCode.size(), 5u) << r;
    if (row.camCode == kNoCamera) continue;
    // The fourth character picks the side, L or R; a code that does not match is reported by row.
    EXPECT_NE(std::string("LR").find(row.camCode[3]), std::string::npos) << r;
  }
}

TEST(TrackTable, RowsAsLaidOutAndRow110Empty) {
  TrackPointTable t;
  // The stale -5 must be replaced by 417, which proves that FillTrackTable writes every row it
  // fills instead of keeping earlier values.
  t[0].edgeA = -5;  // a refill overwrites what a previous run left
  FillTrackTable(t);
  struct Case {
    int row;
    std::int32_t outerA, edgeA, middle1, middle2, middleShifted, edgeB, outerB;
    const char* camCode;
  };
  for (const Case& c : {Case{0, 401, 417, 423, 424, 433, 438, 449, "99999"},
                        Case{8, 999, 534, 543, 542, 545, 550, 999, "535L2"},
                        Case{32, 999, 301, 999, 999, 999, 299, 999, "281L2"},
                        Case{57, 999, 12, 4, 5, 10, 1, 999, "008R1"},
                        Case{109, 393, 426, 439, 440, 441, 451, 454, "99999"}}) {
    const TrackRow& r = t[c.row];
    EXPECT_EQ((std::array{r.outerA, r.edgeA, r.middle1, r.middle2, r.middleShifted, r.edgeB, r.outerB}),
              (std::array{c.outerA, c.edgeA, c.middle1, c.middle2, c.middleShifted, c.edgeB, c.outerB}))
        << c.row;
    EXPECT_EQ(r.camCode, c.camCode);
  }
  // Row 110 is not filled, so it keeps an empty code and edgeA 0.
  EXPECT_TRUE(t[110].camCode.empty());
  EXPECT_EQ(t[110].edgeA, 0);
}
