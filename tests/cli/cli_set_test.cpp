/*
 * Tests the set command: named fields are written while the others keep their stored bytes,
 * refused values leave the file as it was, and an object without rotation and size chunks takes
 * only a new position. CliSet writes the sample scene to a temporary file before each test, and
 * entry(i) rereads the file and rebuilds the index on every call, so it always shows the result of
 * the last command.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "scene/scene_index.h"

using namespace okn;
using okn::testing::runCli;

namespace {

class CliSet : public ::testing::Test {
 protected:
  Bytes original = fixture::sampleScene();
  fixture::TempDir dir;
  std::string path = dir.file("scene2.bin");
  void SetUp() override { fixture::writeFile(path, original); }
  void TearDown() override { std::filesystem::remove(path); }
  EntryValues entry(int i) { return buildIndex(readWholeFile(path)).entries[i].values(); }
};

}  // namespace

TEST_F(CliSet, SavesNamedFieldsAndKeepsTheOthers) {
  auto r = runCli("set " + path + " Thomas posX=2.5 humanAggression=1 humanBehaviour=128 humanSex=30 horz=150");
  ASSERT_EQ(r.status, 0) << r.out;
  Bytes after = readWholeFile(path);
  EXPECT_EQ(after.size(), original.size());
  // The sample scene lists Thomas as entry 5 and Box01 as entry 6.
  EntryValues before = buildIndex(original).entries[5].values(), e = entry(5);
  EXPECT_EQ(e.posX, 2.5f);
  EXPECT_EQ(e.posY, before.posY);
  // The stored float is compared exactly, so an unnamed rotation must not be recomputed from
  // angles and written back.
  EXPECT_EQ(e.rotC, before.rotC);  // vert not named: the stored float, not a round trip
  // horz=150 gives rotB 0.5 and rotA -0.8660254, the sine and cosine of 150 degrees.
  EXPECT_FLOAT_EQ(*e.rotB, 0.5f);
  EXPECT_FLOAT_EQ(*e.rotA, -0.8660254f);
  EXPECT_EQ(e.humanAggression, 1.0f);
  EXPECT_EQ(e.humanBehaviour, 128);
  EXPECT_EQ(e.humanSex, 30);
  EXPECT_EQ(e.weight, before.weight);

  r = runCli("set " + path + " Box01 thingSound=8 weight=4");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(entry(6).thingSound, 8);
  EXPECT_EQ(entry(6).weight, 4.0f);
}

// Status 1 is a refusal by the editor's checks, 2 an unknown field or a malformed argument. "posX=
// lightPower=9" shows that an empty value is reported as "Fill all fields" rather than the
// brightness range error.
TEST_F(CliSet, RefusalsLeaveTheFileUntouched) {
  struct Case {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"Light01 lightPower=6", 1, "Value 0 ... 5 (Light brightness)"},
      {"Light01 posX= lightPower=9", 1, "Fill all fields"},
      {"Thomas humanAggression=1.01", 1, "Value 0 ... 1 (Agression)"},
      {"Thomas humanSex=300", 1, "Value 0 ... 255 (Sex)"},
      {"Thomas humanBehaviour=3", 1, "(Behaviour)"},
      {"Crate vert=180.5", 1, "Value -180 ... 180 (Vert Rotation)"},
      {"Crate horz=181", 1, "Value 0 ... 180 (Horz Rotation)"},
      {"Crate scaleX=nan", 1, "Put numeric (Size)"},
      {"Light01 vert=10", 1, "fixed rotation"},
      {"Crate lightPower=1", 1, "does not belong"},
      {"Box01 humanSex=1", 1, "does not belong"},
      {"Car01 soundVal1=1", 1, "does not belong"},
      {"Sector posX=1", 1, "no values to set"},
      {"\"Mission start\" posX=1", 1, "no values to set"},
      {"Crate colour=1", 2, "unknown field"},
      {"Crate posX", 2, "FIELD=VALUE"},
  };
  for (const Case& c : cases) {
    auto r = runCli("set " + path + " " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    // All cases share one file, so each must leave it unchanged for the next comparison.
    EXPECT_EQ(readWholeFile(path), original) << c.args;
  }
}

// An object without rotation and size chunks: its position is saved where
// it stands, a rotation or size for it is refused and nothing is written.
TEST(CliSetTransform, ValuesTheObjectDoesNotCarryAreRefused) {
  using namespace fixture;
  // One object built only from a name, a position, a sector and a model chunk, with no rotation or
  // size chunks to overwrite.
  Bytes original = scene({objectSection({node(0x4010, {u32Chunk(0x4011, 9), nameChunk(0x0010, "Bare"),
                                                       floats(0x0020, {1, 2, 3}),
                                                       node(0x4020, {nameChunk(0x0010, "Primary sector")}),
                                                       nameChunk(0x2012, "bare.i3d")})})});
  TempDir dir;
  std::string path = dir.file("scene2.bin");
  writeFile(path, original);
  // Each of these needs a chunk the object lacks, so each is refused before anything is written.
  for (const char* args : {"Bare vert=30", "Bare scaleY=2", "Bare horz=90"}) {
    auto r = runCli("set " + path + " " + args);
    EXPECT_EQ(r.status, 1) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("cannot be saved"), std::string::npos) << args << "\n" << r.out;
    EXPECT_EQ(readWholeFile(path), original) << args;
  }
  auto r = runCli("set " + path + " Bare posX=7");
  ASSERT_EQ(r.status, 0) << r.out;
  EntryValues e = buildIndex(readWholeFile(path)).entries[0].values();
  EXPECT_EQ(e.posX, 7.0f);
  EXPECT_EQ(e.modelName, "bare.i3d");
  // The position write must also leave a structure that the check command accepts.
  EXPECT_EQ(runCli("check " + path).status, 0);
}
