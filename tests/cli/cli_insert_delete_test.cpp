/*
 * Drives the command-line program's insert and delete commands against a copy of a sample scene in
 * a temporary folder. Each test makes its own SceneCopy, which keeps the bytes it wrote so that
 * the file can be compared with them after the commands run. The first test inserts one entry of
 * each kind, checks the structure, deletes the entry and expects the original bytes back. The
 * second reads the inserted options back through the index command's JSON text. The third expects
 * every refused command to leave the file exactly as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"

using namespace okn;
using okn::testing::runCli;

namespace {
// Members are initialised in declaration order, so dir exists before path is formed from it, and
// the constructor body writes original only after both are set.
struct SceneCopy {
  fixture::TempDir dir;
  std::string path = dir.file("scene2.bin");
  Bytes original = fixture::sampleScene();
  SceneCopy() { fixture::writeFile(path, original); }
};
}  // namespace

TEST(CliInsertDelete, EveryKindInsertsChecksAndDeletesBack) {
  SceneCopy s;
  for (const char* kind : {"human", "car", "truck", "policecar", "building", "door", "things", "light", "sound",
                           "other", "uwall"}) {
    SCOPED_TRACE(kind);
    // Only the sound kind gets an audio file, since a sound insert without one is refused with
    // "Select *.wav file".
    std::string extra = std::string(kind) == "sound" ? " --sound-file wind.wav" : "";
    // The name is quoted for the shell because it holds a space; delete below finds the entry by
    // the same name.
    auto r = runCli("insert " + s.path + " --kind " + kind + " --name \"New one\"" + extra);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(runCli("check " + s.path).out, "ok\n");
    r = runCli("delete " + s.path + " \"New one\"");
    EXPECT_EQ(r.status, 0) << r.out;
    // Insert followed by delete has to be an exact inverse, so each round of the loop starts again
    // from the original bytes.
    EXPECT_EQ(readWholeFile(s.path), s.original);
  }
}

TEST(CliInsertDelete, OptionsReachTheFile) {
  SceneCopy s;
  auto r = runCli("insert " + s.path +
                  " --kind human --name Guard --pos 1,2,3 --size 2,2,2 --horz 90 --vert 60 --vert-angle -30"
                  " --sex 30 --behaviour 128 --aggression 0.25 --weight 95");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string index = runCli("index " + s.path).out;
  auto at = index.find("\"name\": \"Guard\"");
  ASSERT_NE(at, std::string::npos);
  // Keeps the text from the name key to the next closing brace, so the checks below see only keys
  // printed after "name" inside the Guard entry.
  std::string guard = index.substr(at, index.find('}', at) - at);
  // These strings pin how each option is stored, for example --horz 90 is read back as rotB 1 and
  // --vert 60 as rotD 0.5.
  for (const char* want : {"\"posY\": 2", "\"scaleX\": 2", "\"rotB\": 1", "\"rotA\": -30", "\"rotD\": 0.5",
                           "\"humanSex\": 30", "\"humanBehaviour\": 128", "\"humanAggression\": 0.25", "\"weight\": 95"})
    EXPECT_NE(guard.find(want), std::string::npos) << want << "\n" << guard;
}

TEST(CliInsertDelete, RefusalsLeaveTheSceneUntouched) {
  SceneCopy s;
  struct Case {
    std::string args;
    int status;
    const char* message;
  };
  // Status 1 comes with the editor's own refusal messages, 2 with complaints about the command's
  // arguments.
  for (const Case& c : {
           Case{"insert SCENE --kind car --name light01", 1, "Put another! (Name already known)"},
           // Names the index would read as an existing entry's: its definition
           // would match "Thomas", the long name is listed as "AVeryLon".
           Case{"insert SCENE --kind car --name Thomas.2", 1, "Put another! (Name already known)"},
           Case{"insert SCENE --kind car --name AVeryLongNameOfAnotherObjectThatRunsPastTheCap", 1,
                "Put another! (Name already known)"},
           Case{"insert SCENE --kind light --name Lamp --brightness 7", 1, "Value 0 ... 5 (Light brightness)"},
           Case{"insert SCENE --kind sound --name Wind", 1, "Select *.wav file (Audio File)"},
           Case{"insert SCENE --kind car --name X --model car.4ds", 1, "Modeltype: *.i3d"},
           Case{"insert SCENE --kind human --name X --brightness 2", 2, "--brightness does not apply to --kind human"},
           Case{"insert SCENE --kind lorry --name X", 2, "--kind must be one of"},
           Case{"insert SCENE --kind car --name X --horz 200", 2, "--horz expects a whole number from 0 to 180"},
           Case{"delete SCENE GameInitEnd", 1, "Could not be deleted! (Delete Model)"},
           Case{"delete SCENE NoSuchThing", 1, "NoSuchThing"},
       }) {
    std::string args = c.args;
    // Swaps the five-letter placeholder "SCENE" for the temporary file's path; each case's text
    // holds it once.
    args.replace(args.find("SCENE"), 5, s.path);
    auto r = runCli(args);
    EXPECT_EQ(r.status, c.status) << args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << args << "\n" << r.out;
    // All cases share one file, so a partial write by one case would also show up in every later
    // comparison.
    EXPECT_EQ(readWholeFile(s.path), s.original) << args;
  }
}
