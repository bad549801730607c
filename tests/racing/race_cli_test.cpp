/*
 * Runs the "race transform" and "race puttrack" commands against scene and check files written
 * into a temporary folder, then reads the files back to check the exit status, the printed lines
 * and what each file holds afterwards. A successful transform rewrites the scene in place, keeping
 * its length and a sound structure. A refused transform (status 1) leaves the scene byte for byte
 * and leaves no scratch file, and a walk that stops part way keeps the rows it already placed.
 * Puttrack changes only the check file, and a missing argument gives status 2.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "fixtures/circuit_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "racing/race_messages.h"
#include "scene/structure_check.h"

using namespace okn;
using okn::testing::runCli;
namespace fs = std::filesystem;

namespace {
// The folder name carries the process id, so test processes running side by side get separate
// folders; it is created on construction and removed with its contents on destruction, so each
// test starts empty.
struct Folder {
  fs::path dir = fs::temp_directory_path() / ("ostrakon-race-" + std::to_string(::getpid()));
  Folder() { fs::create_directories(dir); }
  ~Folder() { fs::remove_all(dir); }
  // Returns the full path as one string, ready to append to a command line; writing a name again
  // replaces the file, as the second check.bin in PutTrack shows.
  std::string write(const std::string& name, const Bytes& b) const {
    std::string p = (dir / name).string();
    fixture::writeFile(p, b);
    return p;
  }
};
}  // namespace

TEST(RaceCli, TransformWritesTheCircuitOrNothing) {
  Folder f;
  Bytes good = fixture::circuitScene(fixture::straightCircuit(4));
  std::string scene = f.write("scene2.bin", good);
  auto r = runCli("race transform " + scene);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("row 0  edgeA  TR417  (417, -1, -417) -> (10, 0, 100)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ndone\n"), std::string::npos) << r.out;
  Bytes after = readWholeFile(scene);
  EXPECT_EQ(after.size(), good.size());
  EXPECT_TRUE(checkStructure(after).empty());
  EXPECT_EQ(fixture::indexedPosition(after, "TR417"), (Vec3{10, 0, 100}));

  // With no start pair in the scene the walk cannot begin, so the command refuses with the
  // StartPointA message instead of writing anything.
  fixture::CircuitSpec noStart = fixture::straightCircuit(0);
  Bytes bare = fixture::circuitScene(noStart);
  std::string wrong = f.write("wrong.bin", bare);
  r = runCli("race transform " + wrong);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(race::kStartAMissing), std::string::npos) << r.out;
  EXPECT_EQ(readWholeFile(wrong), bare);
  EXPECT_TRUE(okn::fixture::scratchFilesIn(f.dir).empty());
}

TEST(RaceCli, AStoppedTransformKeepsTheRowsPlacedSoFar) {
  Folder f;
  fixture::CircuitSpec spec = fixture::straightCircuit(4);
  // Every track object except TR422 is present, so rows 0 and 1 can be placed and the walk stops
  // in row 2 without printing "done".
  for (int n = 0; n < 552; ++n)
    if (n != 422) spec.trackObjects.push_back(n);  // row 2's edgeA
  std::string scene = f.write("scene2.bin", fixture::circuitScene(spec));
  auto r = runCli("race transform " + scene);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("TR422 not found"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\ndone\n"), std::string::npos) << r.out;
  Bytes after = readWholeFile(scene);
  // Row 1 was written before the stop, while row 2's TR445 keeps its fixture position because a
  // faulty row writes none of its objects.
  EXPECT_EQ(fixture::indexedPosition(after, "TR415"), spec.pairs[1].a);  // row 1 placed
  EXPECT_EQ(fixture::indexedPosition(after, "TR445"), fixture::parkedAt(445));  // row 2 not
}

TEST(RaceCli, PutTrackWritesOnlyTheCheckFile) {
  Folder f;
  Bytes sceneBytes = fixture::circuitScene(fixture::straightCircuit(1));
  std::string scene = f.write("scene2.bin", sceneBytes);
  // The check file built by checkFile(551) is refused with status 1 and kWrongCheckFile, and its
  // bytes stay as they were.
  Bytes wrongCheck = fixture::checkFile(551);
  std::string check = f.write("check.bin", wrongCheck);
  auto r = runCli("race puttrack " + scene + " " + check);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(race::kWrongCheckFile), std::string::npos) << r.out;
  EXPECT_EQ(readWholeFile(check), wrongCheck);

  check = f.write("check.bin", fixture::checkFile());
  r = runCli("race puttrack " + scene + " " + check);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("TR12 -> entry 12  (12, -1, -12)"), std::string::npos) << r.out;
  // The float at offset 8 + 30 * 12 = 368, entry 12's first value, now holds 12, the x of TR12
  // printed above.
  EXPECT_EQ(readF32(readWholeFile(check), 8 + 30 * 12), 12.0f);
  EXPECT_EQ(readWholeFile(scene), sceneBytes);

  // Leaving out the check-file argument gives status 2, which keeps a usage error apart from a
  // refusal (1).
  EXPECT_EQ(runCli("race puttrack " + scene).status, 2);
}
