/*
 * Checks how one row of the track table becomes placements from its two markers, and how
 * CreateTrack1 walks the marker pairs of a scene. placeRow turns a row's numbers and the side A
 * and side B positions into an ordered list of roles, numbers and points. CreateTrack1 places one
 * row per pair, assigns cameras to coded rows in order, and either refuses a scene outright
 * (missing start markers, a cut start position) or stops at the first faulty row, keeping the rows
 * written before it. The last test pins down that a name lookup matches a prefix and takes the
 * first hit in file order.
 */
#include <gtest/gtest.h>

#include "fixtures/circuit_builder.h"
#include "platform/refusal.h"
#include "racing/race_messages.h"
#include "racing/track_points.h"

using namespace okn;
using fixture::CircuitSpec;
using fixture::indexedPosition;
using fixture::markerName;

namespace {

// Each call fills a fresh table, so no test sees values left by another.
TrackPointTable table() {
  TrackPointTable t;
  FillTrackTable(t);
  return t;
}

// One wanted placement, compared field by field and in order against placeRow's output.
struct Expected {
  TrackRole role;
  std::int32_t number;
  Vec3 at;
};

// The sizes are asserted first so the loop never indexes past the shorter list; each failure names
// the row and item, or the TR number together with the position actually produced.
void expectPlan(const std::vector<RowPlacement>& got, const std::vector<Expected>& want, int row) {
  ASSERT_EQ(got.size(), want.size()) << "row " << row;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].role, want[i].role) << "row " << row << " item " << i;
    EXPECT_EQ(got[i].number, want[i].number) << "row " << row << " item " << i;
    EXPECT_EQ(got[i].at, want[i].at) << "row " << row << " TR" << want[i].number << " at (" << got[i].at.x << ", "
                                     << got[i].at.y << ", " << got[i].at.z << ")";
  }
}

// Wraps a list of object chunks into a scene with one object section, so tests can drop or reorder
// objects before building.
Bytes sceneOf(std::vector<fixture::Chunk> objects) { return fixture::scene({fixture::objectSection(std::move(objects))}); }

}  // namespace

TEST(PlaceRow, MiddleOuterAndCameraRules) {
  using R = TrackRole;
  struct Case {
    const char* what;
    int row;
    Vec3 a, b;
    std::vector<Expected> want;
  };
  // Worked case, row 0 in x: |20| - |-10| = 10, so dX = 5 and M.x = -10 + 5 = -5; the shifted
  // middle is M.x + 1 = -4. Row 0 moves outer A 2 toward zero (-8) and outer B 2 away from it
  // (22), while row 3 moves both away from each other (-12, 22). A row code such as 281L2 puts its
  // object at side A, 2 higher, (1, 2, 3) to (1, 4, 3); 008R1 puts TR8 at side B, 1 higher.
  const Case cases[] = {
      {"magnitudes, not values: x -4 and 6 give dX 1 and M.x -3; L puts the code at A",
       1,
       {-4, 0, 0},
       {6, 2, 0},
       {{R::EdgeA, 415, {-4, 0, 0}},
        {R::EdgeB, 430, {6, 2, 0}},
        {R::Middle1, 418, {-3, 2, 0}},
        {R::Middle2, 421, {-3, 2, 0}},
        {R::MiddleShifted, 420, {-2, 2, 0}},
        {R::Coded, 402, {-4, 9, 0}}}},
      {"dX equal to dZ: the shift and the outer points go to z",
       3,
       {10, 0, 10},
       {14, 0, 14},
       {{R::EdgeA, 455, {10, 0, 10}},
        {R::EdgeB, 464, {14, 0, 14}},
        {R::Middle1, 457, {12, 0, 12}},
        {R::Middle2, 462, {12, 0, 12}},
        {R::MiddleShifted, 461, {12, 0, 13}},
        {R::OuterA, 450, {10, 0, 8}},
        {R::OuterB, 465, {14, 0, 16}}}},
      {"a tie on another row: equal z and equal magnitudes of x give dX = dZ = 0, so z takes the shift and "
       "both outer points (B.z <= A.z and A.z <= B.z alike)",
       3,
       {-5, 1, 7},
       {5, 2, 7},
       {{R::EdgeA, 455, {-5, 1, 7}},
        {R::EdgeB, 464, {5, 2, 7}},
        {R::Middle1, 457, {-5, 2, 7}},
        {R::Middle2, 462, {-5, 2, 7}},
        {R::MiddleShifted, 461, {-5, 2, 8}},
        {R::OuterA, 450, {-5, 1, 9}},
        {R::OuterB, 465, {5, 2, 9}}}},
      {"the same tie mirrored, below zero in z: M.x stays at A.x, the outer points still go up in z",
       6,
       {5, 1, -7},
       {-5, 2, -7},
       {{R::EdgeA, 513, {5, 1, -7}},
        {R::EdgeB, 522, {-5, 2, -7}},
        {R::Middle1, 515, {5, 2, -7}},
        {R::Middle2, 516, {5, 2, -7}},
        {R::MiddleShifted, 517, {5, 2, -6}},
        {R::OuterA, 508, {5, 1, -5}},
        {R::OuterB, 523, {-5, 2, -5}}}},
      {"row 0 in x: side A toward zero, side B away from it",
       0,
       {-10, 0, 5},
       {20, 0, 5},
       {{R::EdgeA, 417, {-10, 0, 5}},
        {R::EdgeB, 438, {20, 0, 5}},
        {R::Middle1, 423, {-5, 0, 5}},
        {R::Middle2, 424, {-5, 0, 5}},
        {R::MiddleShifted, 433, {-4, 0, 5}},
        {R::OuterA, 401, {-8, 0, 5}},
        {R::OuterB, 449, {22, 0, 5}}}},
      {"other rows in x: each side away from the other",
       3,
       {-10, 0, 5},
       {20, 0, 5},
       {{R::EdgeA, 455, {-10, 0, 5}},
        {R::EdgeB, 464, {20, 0, 5}},
        {R::Middle1, 457, {-5, 0, 5}},
        {R::Middle2, 462, {-5, 0, 5}},
        {R::MiddleShifted, 461, {-4, 0, 5}},
        {R::OuterA, 450, {-12, 0, 5}},
        {R::OuterB, 465, {22, 0, 5}}}},
      {"row 0 in z with B below zero; M.y comes from B",
       0,
       {0, 3, 4},
       {0, 7, -10},
       {{R::EdgeA, 417, {0, 3, 4}},
        {R::EdgeB, 438, {0, 7, -10}},
        {R::Middle1, 423, {0, 7, 1}},
        {R::Middle2, 424, {0, 7, 1}},
        {R::MiddleShifted, 433, {0, 7, 2}},
        {R::OuterA, 401, {0, 3, 2}},
        {R::OuterB, 449, {0, 7, -12}}}},
      {"a row without middle objects moves its edges and its coded object only",
       32,
       {1, 2, 3},
       {7, 8, 9},
       {{R::EdgeA, 301, {1, 2, 3}}, {R::EdgeB, 299, {7, 8, 9}}, {R::Coded, 281, {1, 4, 3}}}},
      {"008R1: TR8 at side B, one unit up",
       57,
       {0, 0, 0},
       {4, 0, 0},
       {{R::EdgeA, 12, {0, 0, 0}},
        {R::EdgeB, 1, {4, 0, 0}},
        {R::Middle1, 4, {2, 0, 0}},
        {R::Middle2, 5, {2, 0, 0}},
        {R::MiddleShifted, 10, {3, 0, 0}},
        {R::Coded, 8, {4, 1, 0}}}},
  };
  // One filled table serves every case; placeRow also takes the row index because row 0 treats
  // outer points differently from other rows.
  TrackPointTable t = table();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SCOPED_TRACE adds the case's text to any failure inside expectPlan.
    expectPlan(placeRow(c.row, t[c.row], c.a, c.b), c.want, c.row);
  }
}

// The fixture circuit is rebuilt for each side, so only that side's start marker is missing; FAIL
// is reached only if CreateTrack1 returns instead of throwing a Refusal.
TEST(CreateTrack1, MissingStartMarkersAreRefused) {
  for (char side : {'A', 'B'}) {
    std::vector<fixture::Chunk> objects = fixture::circuitObjects(fixture::straightCircuit(3));
    fixture::removeObject(objects, markerName(0, side));
    Bytes scene = sceneOf(objects);
    try {
      CreateTrack1(scene, table());
      FAIL() << "StartPoint" << side << " missing, not refused";
    } catch (const Refusal& r) {
      EXPECT_EQ(r.prompt, side == 'A' ? race::kStartAMissing : race::kStartBMissing);
    }
  }
}

// Thirteen pairs give rows 0 to 12; row 13 has no markers, so its TR507 keeps its fixture position
// and the walk ends without a stop.
TEST(CreateTrack1, PlacesOneRowPerMarkerPairUntilTheFirstMissingSideA) {
  CircuitSpec spec = fixture::straightCircuit(13);  // the start pair and TrackPoint1 .. TrackPoint12
  Bytes scene = fixture::circuitScene(spec);
  std::vector<std::pair<int, int>> progress;
  // The callback records each (value, counter) report so the last step and the bound on every
  // value can be checked.
  TransformResult r = CreateTrack1(scene, table(), [&](int v, int c) { progress.emplace_back(v, c); });
  EXPECT_FALSE(r.stop);
  EXPECT_EQ(r.rowsPlaced(), 13);
  EXPECT_EQ(r.image.size(), scene.size());
  EXPECT_EQ(indexedPosition(r.image, "TR417"), spec.pairs[0].a);  // row 0 edgeA
  EXPECT_EQ(indexedPosition(r.image, "TR521"), spec.pairs[12].b);  // row 12 edgeB
  EXPECT_EQ(indexedPosition(r.image, "TR507"), fixture::parkedAt(507));  // row 13 has no markers
  // Cameras follow coded rows in order: race_cam3 goes to the third coded row, row 8, and takes
  // the position given to its coded object TR535.
  EXPECT_EQ(indexedPosition(r.image, "race_cam3"), indexedPosition(r.image, "TR535"));  // row 8, third code
  // The walk's last step looked for TrackPoint13A: progress 16, counter 14.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), std::make_pair(16, 14));
  for (auto [value, counter] : progress) EXPECT_LE(value, kTransformProgressMax);
}

// Fifty-eight pairs reach row 57, the ninth coded row; rows 31 to 35 are the ones this test treats
// as having no middle objects.
TEST(CreateTrack1, LongWalkCountsCamerasAndMovesOnlyEdgesWhereNoMiddles) {
  CircuitSpec spec = fixture::straightCircuit(58);
  TransformResult r = CreateTrack1(fixture::circuitScene(spec), table());
  ASSERT_FALSE(r.stop) << *r.stop;
  ASSERT_EQ(r.rowsPlaced(), 58);
  // Row 57 is the ninth coded row: TR8 and race_cam9 at side B, one unit up.
  Vec3 b57 = spec.pairs[57].b;
  // Only y changes: the row code 008R1 raises the object by 1 at side B.
  Vec3 raised{b57.x, b57.y + 1.0f, b57.z};
  EXPECT_EQ(indexedPosition(r.image, "TR8"), raised);
  EXPECT_EQ(indexedPosition(r.image, "race_cam9"), raised);
  // Any move in rows 31 to 35 with a middle or outer role would mean a placeholder number had been
  // placed.
  for (const TrackMove& m : r.moves) {
    if (m.row < 31 || m.row > 35) continue;
    EXPECT_TRUE(m.role == TrackRole::EdgeA || m.role == TrackRole::EdgeB || m.role == TrackRole::Coded ||
                m.role == TrackRole::Camera)
        << m.name << " moved as " << roleName(m.role) << " in row " << m.row;
  }
}

// No fixture cameras, only race_cam2 at (0, 50, 0): race_cam1 is looked for first, reported as
// skipped, and still counted, so race_cam2 goes to the second coded row, row 4, instead of the
// first.
TEST(CreateTrack1, AMissingCameraIsSkippedAndStillCounted) {
  CircuitSpec spec = fixture::straightCircuit(5);
  spec.cameras = 0;
  spec.extra = {fixture::placedAt("race_cam2", {0, 50, 0})};
  TransformResult r = CreateTrack1(fixture::circuitScene(spec), table());
  EXPECT_FALSE(r.stop);
  EXPECT_EQ(r.skippedCameras, std::vector<std::string>{"race_cam1 not found"});
  EXPECT_EQ(indexedPosition(r.image, "race_cam2"), indexedPosition(r.image, "TR481"));  // row 4's code
}

// A fault in row n stops the walk before the row writes anything; rows 0 to
// n - 1 stay placed.
TEST(CreateTrack1, AFaultStopsTheWalkWithoutWritingTheRow) {
  struct Case {
    const char* what;
    std::string removed;  // object dropped from the scene
    // The object is removed and put back as a typed object without a position chunk, so it is
    // found but cannot be read.
    std::string replacedWithoutPosition;
    int stopRow;
    const char* why;
  };
  const Case cases[] = {
      {"track object of row 2 missing", "TR422", "", 2, "TR422 not found"},
      {"track object of row 0 missing", "TR438", "", 0, "TR438 not found"},
      {"side B of pair 3 missing", markerName(3, 'B'), "", 3, "TrackPoint3B not found"},
      {"side A of pair 2 without a position", "", markerName(2, 'A'), 2, "TrackPoint2A is not followed by a position"},
      {"coded object of row 4 without a position", "", "TR481", 4, "TR481 is not followed by a position"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<fixture::Chunk> objects = fixture::circuitObjects(fixture::straightCircuit(6));
    if (!c.removed.empty()) fixture::removeObject(objects, c.removed);
    if (!c.replacedWithoutPosition.empty()) {
      fixture::removeObject(objects, c.replacedWithoutPosition);
      objects.insert(objects.begin(), fixture::typedObjectWithoutPosition(c.replacedWithoutPosition));
    }
    Bytes scene = sceneOf(objects);
    TransformResult r = CreateTrack1(scene, table());
    ASSERT_TRUE(r.stop);
    EXPECT_NE(r.stop->find(c.why), std::string::npos) << *r.stop;
    EXPECT_NE(r.stop->find("row " + std::to_string(c.stopRow)), std::string::npos) << *r.stop;
    // A stop in row n means rows 0 to n - 1 were placed, so rowsPlaced equals the stop row and no
    // move comes from row n or later.
    EXPECT_EQ(r.rowsPlaced(), c.stopRow);
    for (const TrackMove& m : r.moves) EXPECT_LT(m.row, c.stopRow) << m.name;
    // Only a stop in row 0 leaves the whole image equal to the input, since nothing was written
    // before it.
    if (c.stopRow == 0) {
      EXPECT_EQ(r.image, scene);
    }
    // The stop row's edges and first middle still sit at their fixture positions; the broken
    // object and placeholder numbers are skipped because they have no position to compare.
    TrackPointTable t = table();
    const TrackRow& row = t[c.stopRow];
    for (std::int32_t n : {row.edgeA, row.edgeB, row.middle1}) {
      std::string name = trackObjectName(n);
      if (n == kNoTrackObject || name == c.removed || name == c.replacedWithoutPosition) continue;
      EXPECT_EQ(indexedPosition(r.image, name), fixture::parkedAt(n)) << name;
    }
  }
}

// TR417 is dropped from the circuit's objects, so the only TR417 is the appended tail, whose
// position chunk is cut after 10 bytes.
TEST(CreateTrack1, ASceneEndingInsideAPositionIsReportedNotRead) {
  CircuitSpec spec = fixture::straightCircuit(2);
  Bytes tail = fixture::nameChunk(0x0010, "TR417").encode();
  Bytes position = fixture::floats(0x0020, {1, 2, 3}).encode();
  tail.insert(tail.end(), position.begin(), position.begin() + 10);  // the file ends 8 bytes early

  std::vector<int> all;
  for (int n = 0; n < 552; ++n)
    if (n != 417) all.push_back(n);
  spec.trackObjects = all;
  Bytes scene = fixture::circuitScene(spec);
  scene.insert(scene.end(), tail.begin(), tail.end());
  TransformResult r = CreateTrack1(scene, table());
  ASSERT_TRUE(r.stop);
  EXPECT_NE(r.stop->find("TR417: the file ends inside its position"), std::string::npos) << *r.stop;
  // The stop is in row 0, so the image comes back unchanged.
  EXPECT_EQ(r.image, scene);

  // The same for a start marker: refused before anything is read.
  Bytes cut = fixture::scene({fixture::objectSection({})});
  Bytes start = fixture::nameChunk(0x0010, "StartPointA").encode();
  cut.insert(cut.end(), start.begin(), start.end());
  cut.insert(cut.end(), position.begin(), position.begin() + 14);
  EXPECT_THROW(CreateTrack1(cut, table()), Refusal);
}

// A lookup for "TR4" matches the start of "TR40": with TR40 first the position read has x 40, and
// with TR4 first it has x 4.
TEST(LocateByNameChunk, APrefixTakesTheFirstMatchInFileOrder) {
  for (bool longerFirst : {true, false}) {
    std::vector<fixture::Chunk> objects = {fixture::placedAt("TR4", {4, 0, 0}), fixture::placedAt("TR40", {40, 0, 0})};
    if (longerFirst) std::swap(objects[0], objects[1]);
    Bytes scene = sceneOf(objects);
    PositionLookup l = locateByNameChunk(scene, "TR4");
    ASSERT_EQ(l.status, Lookup::Found);
    EXPECT_EQ(readVec3(scene, l.position).x, longerFirst ? 40.0f : 4.0f);
  }
}
