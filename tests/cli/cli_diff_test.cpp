// diff OLD NEW: the changes between two scenes by entry name, and its exit
// status as diff has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/cli_run.h"
#include "cli/json_reader.h"
#include "fixtures/more_values_scene.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"

using namespace okn;
using okn::testing::runCli;

namespace {

// Holds two copies of one scene and a script text in a fresh temporary folder. Edits go only to
// the new copy, so diff compares an untouched scene with an edited one.
struct TwoScenes {
  fixture::TempDir dir;
  // These members are declared after dir and are initialised in that order, so dir.file can
  // already be called for them.
  std::string before = dir.file("old.bin"), after = dir.file("new.bin"), text = dir.file("text.txt");
  explicit TwoScenes(const Bytes& image = fixture::sampleScene()) {
    fixture::writeFile(before, image);
    fixture::writeFile(after, image);
    fixture::writeFile(text, fixture::bytesOf("dim_act 1\r\nwait 5\r\nend\r\n"));
  }
  // Runs an editing command with {new} and {text} filled in.
  void edit(std::string args) const {
    // Each key is a const char*, so its length is taken through std::string. The inner loop
    // replaces every occurrence, not only the first.
    for (auto [key, path] : {std::pair{"{new}", after}, {"{text}", text}})
      for (std::size_t at; (at = args.find(key)) != std::string::npos;) args.replace(at, std::string(key).size(), path);
    // The ASSERT inside edit stops only this helper. The calling test goes on and then compares
    // against a scene that may have missed the edit.
    auto r = runCli(args);
    ASSERT_EQ(r.status, 0) << args << "\n" << r.out;
  }
  okn::testing::CliResult diff(const std::string& options = "") const {
    // Options are joined straight onto the first path, so they must end in a space, as in "--json
    // ". The shell redirection drops stderr, so out holds only what diff writes to stdout.
    return runCli("diff " + options + before + " " + after + " 2>/dev/null");
  }
};

}  // namespace

// Each case starts from a fresh pair of scenes, applies its edits to the new one in order and
// expects diff's exact text. An empty text means the scenes are the same.
TEST(CliDiff, EachKindOfChangeGivesItsLine) {
  struct Case {
    std::vector<const char*> edits;
    const char* lines;
  } cases[] = {
      {{}, ""},
      {{"insert {new} --kind car --name Taxi --pos 1,2,3"}, "+ Taxi (car)\n"},
      {{"delete {new} Crate"}, "- Crate (other)\n"},
      {{"set {new} Thomas posX=2.5 humanAggression=1"},
       "~ Thomas: posX 10 -> 2.5\n~ Thomas: humanAggression 0.85 -> 1\n"},
      // a light is saved with its fixed rotation
      {{"set {new} Light01 lightPower=5.5"}, "~ Light01: rotB 1 -> 0.7022365\n~ Light01: rotC 0 -> -0.71169186\n"
                                            "~ Light01: rotA 0 -> 0.018644411\n~ Light01: rotD 0 -> -0.0033287862\n"
                                            "~ Light01: lightPower 3.5 -> 5.5\n"},
      {{"script {new} \"Mission start\" --save {text}"}, "~ Mission start: script changed (+8 bytes)\n"},
      {{"delete {new} Box01", "insert {new} --kind human --name Guard"},
       "- Box01 (thing)\n+ Guard (human)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TwoScenes s;
    for (const char* e : c.edits) s.edit(e);
    auto r = s.diff();
    EXPECT_EQ(r.out, c.lines);
    // As with the diff tool, the exit status is 1 when any change line is printed and 0 when none
    // is.
    EXPECT_EQ(r.status, *c.lines ? 1 : 0);
  }
}

// The further values are values of the index too; only the one set changed.
TEST(CliDiff, FurtherValuesAreComparedLikeTheOthers) {
  TwoScenes s(fixture::moreValuesScene());
  s.edit("set {new} LampFull lightRange=0.5,6 lightType=3");
  auto r = s.diff();
  EXPECT_EQ(r.status, 1);
  // lightValue is the index's older name for the light's type: both change.
  EXPECT_NE(r.out.find("~ LampFull: lightValue 2 -> 3\n~ LampFull: lightType 2 -> 3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("~ LampFull: lightRange "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" -> \"0.5,6\"\n"), std::string::npos) << r.out;
  // Setting lightType changes both lightValue and lightType, and lightRange adds a third line: 2 +
  // 1 = 3 lines. Any other changed value would push the count above 3.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
}

// Entries of one name pair in order: the second pairs with the second, the
// third has no partner.
TEST(CliDiff, EntriesOfOneNamePairInOrder) {
  using namespace fixture;
  // The old scene has scripts Twin "abc" and Twin "def", and the new one has "abc", "xyz" and "new
  // one". Paired in order, abc matches abc, def against xyz is a change of equal length, and the
  // third Twin has no partner, so it is added.
  TwoScenes s(scene({objectSection({}), scriptSection({gameScript("Twin", "abc"), gameScript("Twin", "def")})}));
  writeFile(s.after, scene({objectSection({}), scriptSection({gameScript("Twin", "abc"), gameScript("Twin", "xyz"),
                                                              gameScript("Twin", "new one")})}));
  auto r = s.diff();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "~ Twin: script changed (same length)\n+ Twin (script)\n");
  // With the sides swapped, the three-script scene is the old one, so its unpartnered Twin is
  // reported as removed. The expected text places that removal line before the change line.
  std::swap(s.before, s.after);
  EXPECT_EQ(s.diff().out, "- Twin (script)\n~ Twin: script changed (same length)\n");
}

TEST(CliDiff, JsonHoldsTheSameChanges) {
  TwoScenes s;
  s.edit("set {new} Thomas posX=2.5");
  s.edit("delete {new} Crate");
  // The trailing space in "--json " is needed because diff() joins options straight onto the first
  // path.
  auto r = s.diff("--json ");
  ASSERT_EQ(r.status, 1);
  okn::testing::Json doc = okn::testing::JsonReader(r.out).document();
  EXPECT_EQ(doc.find("same")->text, "false");
  const auto& changes = doc.find("changes")->items;
  ASSERT_EQ(changes.size(), 2u);
  // The removal of Crate comes first in the array and the posX change second, the same order in
  // which removals come first in the text output.
  EXPECT_EQ(changes[0].find("change")->text, "removed");
  EXPECT_EQ(changes[0].find("name")->text, "Crate");
  EXPECT_EQ(changes[0].find("kind")->text, "other");
  EXPECT_EQ(changes[1].find("change")->text, "value");
  EXPECT_EQ(changes[1].find("field")->text, "posX");
  EXPECT_EQ(changes[1].find("old")->text, "10");
  EXPECT_EQ(changes[1].find("new")->text, "2.5");
}

// Every case must exit with 2: a single scene, a new scene that does not exist, a folder given as
// the old scene, and a mistyped option. Stderr is kept here, so any message text stays in r.out.
TEST(CliDiff, UsageErrorsAndUnreadableScenesExitWithTwo) {
  TwoScenes s;
  for (std::string args : {"diff " + s.before, "diff " + s.before + " " + s.dir.file("missing.bin"),
                           "diff " + s.dir.path().string() + " " + s.after, "diff --jsn " + s.before + " " + s.after}) {
    auto r = runCli(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
  }
}
