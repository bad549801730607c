/*
 * Checks puttrack, which copies the 12 position bytes of each scene object named TR0 to TR551 into
 * the matching entry of a check file and reports each entry it could not fill. Entries lie at
 * fixed offsets and only their first 12 bytes are replaced; the header and every byte past the
 * entries stay as they were. Names match without regard to case, a match inside a longer name is
 * passed over, and each skip carries a reason that skippedReport groups into ranges. A check file
 * with the wrong count or too few bytes is refused with a Refusal.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/circuit_builder.h"
#include "platform/refusal.h"
#include "racing/check_file.h"
#include "racing/race_messages.h"

using namespace okn;

namespace {

// Entry j begins j whole entries after the first entry's offset.
std::size_t entryAt(std::uint32_t j) { return kCheckFirstEntry + kCheckEntrySize * j; }

// Places the given objects in a single object section of an otherwise plain scene.
Bytes sceneOf(std::vector<fixture::Chunk> objects) { return fixture::scene({fixture::objectSection(std::move(objects))}); }

// A position whose bytes are a float pattern a conversion would not keep
// (a signalling NaN): the copy must be byte for byte.
fixture::Chunk withRawPosition(const std::string& name, std::uint32_t xBits) {
  fixture::Chunk c = fixture::placedAt(name, {0, 2, 3});
  // The third child is taken as the position; its first four bytes, the x, are overwritten with
  // the given bits.
  Bytes& pos = c.kids[2].data;
  writeU32(pos, 0, xBits);
  return c;
}

Bytes positionBytes(const Bytes& scene, const std::string& name) {
  // The lookup gives the offset of the position found after the name; 12 bytes are three floats.
  PositionLookup l = locateByNameChunk(scene, name);
  return Bytes(scene.begin() + static_cast<std::ptrdiff_t>(l.position),
               scene.begin() + static_cast<std::ptrdiff_t>(l.position) + 12);
}

}  // namespace

TEST(PutTrack, RefusesAWrongOrShortCheckFile) {
  Bytes scene = fixture::circuitScene(fixture::straightCircuit(1));
  Bytes shortOne = fixture::checkFile();
  shortOne.resize(kCheckMinSize - 1);
  struct Case {
    const char* what;
    Bytes check;
    bool wrong;  // the wrong-file message, or the too-short one
  };
  // A count of 551 gets the wrong-file message, as does a file of six bytes; a file with the full
  // 552-entry count but one byte below kCheckMinSize gets the too-short message instead.
  const Case cases[] = {
      {"count 551", fixture::checkFile(551), true},
      {"too short to hold a count", Bytes{1, 2, 3, 4, 0x28, 2}, true},
      {"552 entries cut short", shortOne, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      puttrack(scene, c.check);
      FAIL() << "not refused";
    } catch (const Refusal& r) {
      if (c.wrong)
        EXPECT_EQ(r.prompt, race::kWrongCheckFile);
      else
        EXPECT_NE(r.prompt.find("too short"), std::string::npos) << r.prompt;
    }
  }
}

TEST(PutTrack, CopiesThePositionBytesAndKeepsEverythingElse) {
  std::vector<fixture::Chunk> objects = fixture::circuitObjects(fixture::straightCircuit(1));
  // Inserted ahead of the circuit's own TR9, this object is the first TR9 found, so entry 9 must
  // hold its raw bits unchanged.
  objects.insert(objects.begin(), withRawPosition("TR9", 0x7FA00001u));  // the first TR9 in the file
  Bytes scene = sceneOf(objects);
  Bytes check = fixture::checkFile(552, 100);
  std::vector<std::pair<int, int>> progress;
  PutTrackResult r = puttrack(scene, check, [&](int v, int c) { progress.emplace_back(v, c); });

  EXPECT_EQ(r.copied.size(), 552u);
  EXPECT_TRUE(r.skipped.empty());
  ASSERT_EQ(r.check.size(), check.size());
  // The first 8 bytes and every byte from kCheckMinSize on must be copied from the input check
  // file.
  EXPECT_TRUE(std::equal(check.begin(), check.begin() + 8, r.check.begin()));
  EXPECT_TRUE(std::equal(check.begin() + kCheckMinSize, check.end(), r.check.begin() + kCheckMinSize));
  for (std::uint32_t j = 0; j < kCheckEntries; ++j) {
    auto e = r.check.begin() + static_cast<std::ptrdiff_t>(entryAt(j));
    EXPECT_EQ(Bytes(e, e + 12), positionBytes(scene, "TR" + std::to_string(j))) << j;
    // Only the first 12 of each entry's 30 bytes are replaced; the other 18 are kept.
    EXPECT_TRUE(std::equal(e + 12, e + 30, check.begin() + static_cast<std::ptrdiff_t>(entryAt(j)) + 12)) << j;
  }
  EXPECT_EQ(readU32(r.check, entryAt(9)), 0x7FA00001u);
  ASSERT_FALSE(progress.empty());
  // The callback's last report is 551 for both numbers, and no value reaches the progress maximum.
  EXPECT_EQ(progress.back(), std::make_pair(551, 551));
  for (auto [value, counter] : progress) EXPECT_LT(value, kPutTrackProgressMax);
}

TEST(PutTrack, FindsNamesWithoutCaseAndSkipsWhatASearchDidNotFind) {
  // Only four objects exist, so every other entry is skipped for a reason the report must name.
  std::vector<fixture::Chunk> objects = {
      fixture::placedAt("tr7", {7, 7, 7}),     // lower case still matches
      fixture::placedAt("TR40", {40, 0, 0}),   // holds "TR4", but TR4 itself is absent
      fixture::placedAt("TR41", {41, 0, 0}),
      fixture::typedObjectWithoutPosition("TR6"),
  };
  Bytes scene = sceneOf(objects);
  Bytes check = fixture::checkFile();
  PutTrackResult r = puttrack(scene, check);

  EXPECT_EQ(readF32(r.check, entryAt(7)), 7.0f);
  EXPECT_EQ(readF32(r.check, entryAt(40)), 40.0f);
  // Entries with nothing usable keep all 30 bytes: 0 and 100 have no object, 4 only occurs inside
  // TR40, and 6 has no position.
  for (std::uint32_t j : {0u, 4u, 6u, 100u}) {
    auto at = static_cast<std::ptrdiff_t>(entryAt(j));
    EXPECT_TRUE(std::equal(check.begin() + at, check.begin() + at + 30, r.check.begin() + at)) << j;
  }
  std::string report = skippedReport(r.skipped);
  // Consecutive missing entries are joined into ranges, such as TR8 to TR39 between the found TR7
  // and TR40.
  EXPECT_NE(report.find("not found: TR0-TR3, TR5, TR8-TR39, TR42-TR551"), std::string::npos) << report;
  EXPECT_NE(report.find("only found inside other text: TR4"), std::string::npos) << report;
  EXPECT_NE(report.find("not followed by a position: TR6"), std::string::npos) << report;
}

TEST(PutTrack, ASceneEndingInsideAPositionIsSkippedNotRead) {
  Bytes scene = sceneOf({});
  Bytes name = fixture::nameChunk(0x0010, "TR0").encode();
  scene.insert(scene.end(), name.begin(), name.end());
  // These bytes begin a position after TR0's name, but the file ends before its data, so entry 0
  // is skipped as CutShort instead of being read past the end.
  scene.insert(scene.end(), {0x20, 0, 18, 0, 0, 0, 1, 2, 3});
  PutTrackResult r = puttrack(scene, fixture::checkFile());
  ASSERT_FALSE(r.skipped.empty());
  EXPECT_EQ(r.skipped[0].entry, 0u);
  EXPECT_EQ(r.skipped[0].why, Lookup::CutShort);
}

// A match inside a longer name is passed over and the search goes on: the
// first whole name later in the file is taken, whichever names come first.
TEST(PutTrack, TakesTheFirstWholeNameBehindLongerNamesThatBeginWithIt) {
  struct Case {
    const char* what;
    std::vector<fixture::Chunk> objects;
    std::uint32_t entry;
    float x;  // the x of the whole name's position
  };
  // In "two longer names first", tr12 and TR100 are passed over and Tr1 is the first whole match
  // ignoring case, so entry 1 takes x 1, not TR1's -1; with TR4 ahead of TR401, entry 401 still
  // takes TR401's position.
  const Case cases[] = {
      {"TR401 before TR4", {fixture::placedAt("TR401", {401, 0, 0}), fixture::placedAt("TR4", {4, 0, 0})}, 4, 4},
      {"TR450 before TR45", {fixture::placedAt("TR450", {450, 0, 0}), fixture::placedAt("TR45", {45, 0, 0})}, 45, 45},
      {"two longer names first", {fixture::placedAt("tr12", {12, 0, 0}), fixture::placedAt("TR100", {100, 0, 0}),
                                  fixture::placedAt("Tr1", {1, 0, 0}), fixture::placedAt("TR1", {-1, 0, 0})}, 1, 1},
      {"the whole name first", {fixture::placedAt("TR4", {4, 0, 0}), fixture::placedAt("TR401", {401, 0, 0})}, 401, 401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutTrackResult r = puttrack(sceneOf(c.objects), fixture::checkFile());
    EXPECT_EQ(readF32(r.check, entryAt(c.entry)), c.x);
    // The entry filled from the whole name must not also appear among the skips.
    for (const CheckSkip& s : r.skipped) EXPECT_NE(s.entry, c.entry) << skippedReport(r.skipped);
  }
}
