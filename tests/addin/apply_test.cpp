/*
 * Runs applyPackage on a mission folder built by the fixtures and checks what lands on disk, what
 * the run reports and what it asks. Each test writes a package from a PackageSpec, usually
 * fixture::missionPackage() with one part edited, into a fresh MissionFolder. It applies the
 * package with a RecordingUi and compares files, folder snapshots, the ApplyResult and the
 * recorded events. Refused, declined and failed runs must leave the folder as it was. Completed
 * runs must leave a scene in which checkStructure finds no problem.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "addin/apply.h"
#include "addin/package.h"
#include "fixtures/mission_folder.h"
#include "fixtures/posix_only.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "scene/scene_index.h"
#include "scene/structure_check.h"

using namespace okn;
using namespace okn::addin;
using fixture::MissionFolder;
using fixture::bytesOf;
using fixture::PackageSpec;
namespace fs = std::filesystem;

namespace {


// Records what the run shows and answers its questions from a queue (Yes
// when the queue is empty).
struct RecordingUi : ApplyUi {
  // Caption, progress and pause calls are kept as strings in call order, so one vector comparison
  // checks both what was shown and when.
  std::vector<std::string> events;
  std::vector<std::string> questions;
  // Each ask() takes the front answer. An empty queue answers Yes, so a test that expects no
  // question leaves the queue empty, and an unexpected question still lets the run go on.
  std::deque<bool> answers;
  void caption(int i, const std::string& t) override { events.push_back("caption" + std::to_string(i) + ":" + t); }
  void progress(int v) override { events.push_back("progress:" + std::to_string(v)); }
  // std::to_string gives six decimals: 0.5 becomes "0.500000" and 1.0 becomes "1.000000", and the
  // first three characters keep "0.5" and "1.0".
  void pause(double s) override { events.push_back("pause:" + std::to_string(s).substr(0, 3)); }
  bool ask(const std::string& q, const std::string&) override {
    questions.push_back(q);
    if (answers.empty()) return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The question applyPackage asks when a patch key is not found in a target file, with the file
// named as in the package, e.g. sorry("tree.klz").
std::string sorry(const std::string& file) {
  return "**Sorry, cannot mod your " + file + "!! Maybe it's modded already. Go on? **";
}

// The package file is written into the mission folder inside this call, so a snapshot taken before
// apply() does not contain it.
ApplyResult apply(const MissionFolder& m, const PackageSpec& spec, RecordingUi& ui) {
  return applyPackage(m.scene(), m.writePackage(spec), ui);
}

// After every application the scene is sound.
void expectSoundScene(const MissionFolder& m) {
  // problems.front() sits in the failure message, which gtest builds only when the check fails, so
  // it is never read from an empty list.
  std::vector<std::string> problems = checkStructure(readWholeFile(m.scene()));
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace

TEST(ApplyPackage, WritesBackupsPatchesTheSceneBlockAndTheFiles) {
  MissionFolder m;
  Bytes scene = readWholeFile(m.scene());
  RecordingUi ui;
  ApplyResult r = apply(m, fixture::missionPackage(), ui);
  ASSERT_EQ(r.ending, Ending::Complete) << r.message;
  EXPECT_TRUE(r.sceneWritten);
  EXPECT_TRUE(ui.questions.empty());

  EXPECT_EQ(readWholeFile(m.path("Missions/m1/tree.klz")), bytesOf("KLZ tree: oak=1 TREE=1 pine=2\n"));
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/cache.bin")), bytesOf("cache: CACHE-1 MORE-1 end\n"));
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/tree.klz.sav")), fixture::missionTree());
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/scene.4ds.sav")), fixture::missionModel());
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/scene2.bin.sav")), scene);
  EXPECT_EQ(readWholeFile(m.path("models/packcrate.i3d")), Bytes(64, 0x33));
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/check.bin")), Bytes(16, 0x01));
  EXPECT_TRUE(okn::fixture::scratchFilesIn(m.mission).empty());

  // The sample scene has a chunk between its object and definition sections:
  // the definition still lands in the definition section and is matched.
  expectSoundScene(m);
  // The block's entry is found by name in an index rebuilt from the written scene, with the kind
  // and weight the package gave it. An entry already in the scene keeps its sound file.
  SceneIndex idx = buildIndex(readWholeFile(m.scene()));
  ASSERT_FALSE(idx.problem) << *idx.problem;
  auto crate = std::find_if(idx.entries.begin(), idx.entries.end(), [](auto e) { return e.name() == "PackCrate"; });
  ASSERT_NE(crate, idx.entries.end());
  EXPECT_EQ(crate->objectKind(), 35);
  EXPECT_FLOAT_EQ(crate->weight().value_or(0), 12.5f);
  auto sound = std::find_if(idx.entries.begin(), idx.entries.end(), [](auto e) { return e.name() == "Sound01"; });
  EXPECT_EQ(sound->soundFile().value_or(""), "birdz.wav");
}

// The event order is what the UI sees. Each target gets an "Analyse" caption, the package title in
// caption 1 and a progress step, and then the file groups follow. A group without files shows no
// caption2 line, as the sounds line shows.
TEST(ApplyPackage, ReportsCaptionsProgressAndPausesInOrder) {
  MissionFolder m;
  RecordingUi ui;
  ASSERT_EQ(apply(m, fixture::missionPackage(), ui).ending, Ending::Complete);
  const std::string t = "caption1:Harbour Pack";
  std::vector<std::string> expected = {
      "caption1:", "caption2:", "progress:5", "pause:0.5",
      "caption2:  --- Analyse tree.klz ---", t, "progress:10", "progress:15", "pause:0.5",
      "caption2:  --- Analyse cache.bin ---", t, "progress:20", "pause:1.0",
      "caption2:  --- Analyse scene.4ds ---", t, "progress:25", "pause:1.0",
      "caption2:  --- Analyse scene2.bin ---", t, "pause:1.0", "progress:26",
      "caption2:  ---  scene2.bin ---", "progress:45", "pause:1.0",
      "caption2:  ---  extract  ---", t, "progress:45", "pause:1.0",  // models
      t, "progress:48", "pause:1.0",                                 // sounds: no files, no caption
      t, "progress:50", "pause:1.0",                                 // maps
      t, "pause:1.0",                                                // German tables
      t, "pause:1.0",                                                // English tables
      t, "caption2:  ---  check.bin ---"};
  EXPECT_EQ(ui.events, expected);
}

// Every case stops before writing, so written must be empty and the folder must match, byte for
// byte, the snapshot taken after the package was written.
TEST(ApplyPackage, EarlyEndsChangeNothing) {
  struct Case {
    const char* label;
    std::function<void(PackageSpec&)> edit;
    std::deque<bool> answers;
    Ending ending;
    std::string message;  // start of it
    std::string packageName = "pack.okn";
  };
  // The "not a package" case differs only in its file name, pack.zip. The "another mission" case
  // pads the name with blanks, which the message shows trimmed. The offset 826 in "damaged entry"
  // is 274 + 2 * 276, the second cache entry after one tree entry. Each Declined case answers No
  // to its one question.
  std::vector<Case> cases = {
      {"not a package", nullptr, {}, Ending::Refused, "** No OKN ADDin File ** ", "pack.zip"},
      {"another mission", [](PackageSpec& s) { s.mission = "Harbour  "; }, {}, Ending::Refused,
       "** This ADDin is for Mission - Harbour"},
      {"traversal name", [](PackageSpec& s) { s.groups[Maps] = {{"../../evil.bin", {1}}}; }, {}, Ending::Refused,
       "The ADDin package cannot be used: file record 1 of the maps group: the file name \"../../evil.bin\" holds"},
      {"drive letter", [](PackageSpec& s) { s.groups[Sounds] = {{"C:evil.wav", {1}}}; }, {}, Ending::Refused,
       "The ADDin package cannot be used"},
      {"damaged entry", [](PackageSpec& s) { s.patches[Cache][1].keyLength = 40; }, {}, Ending::Refused,
       "The ADDin package cannot be used: patch entry 2 for cache.bin: keyLength 40 is above 17 at offset 826"},
      {"patch past the end", [](PackageSpec& s) { s.patches[Tree][0].data = Bytes(40, 'x'); }, {}, Ending::Refused,
       "The ADDin patch at offset 274 of the package would write 40 bytes"},
      {"key missing, No", [](PackageSpec& s) { s.patches[Cache][1].key = bytesOf("GONE"); }, {false},
       Ending::Declined, ""},
      {"block present, No", [](PackageSpec& s) { s.blockName = "crate"; }, {false}, Ending::Declined, ""},
      {"check file over a backup", [](PackageSpec& s) { s.groups[CheckFile] = {{"Scene2.BIN.sav", {1}}}; }, {},
       Ending::Refused, "The ADDin package's check file \"Scene2.BIN.sav\" would replace a mission file"},
      {"no missions folder", [](PackageSpec& s) { s.groups[Sounds] = {{"a.wav", {1}}}; }, {}, Ending::Refused,
       "**Sorry, can't extract models!! Directory - missions - missing! **"},
  };
  for (const Case& c : cases) {
    // Only the "missions - missing" case builds its mission under "Mission/m1". That folder is not
    // named "missions", so no game folder is found for the sounds group.
    MissionFolder m(c.message.find("missions - missing") != std::string::npos ? "Mission/m1" : "Missions/m1");
    PackageSpec spec = fixture::missionPackage();
    if (c.edit) c.edit(spec);
    std::string pkg = m.writePackage(spec, c.packageName);
    auto before = m.snapshot();
    RecordingUi ui;
    ui.answers = c.answers;
    // Called directly rather than through apply(), so the package is already in the folder when
    // the snapshot is taken and the comparison needs no exception.
    ApplyResult r = applyPackage(m.scene(), pkg, ui);
    EXPECT_EQ(r.ending, c.ending) << c.label << ": " << r.message;
    // Only the start of the message is compared, so an empty expected start matches any message.
    EXPECT_EQ(r.message.substr(0, c.message.size()), c.message) << c.label << ": " << r.message;
    EXPECT_TRUE(r.written.empty()) << c.label;
    EXPECT_EQ(m.snapshot(), before) << c.label;
  }
}

// The second run finds every key gone, so each patch entry asks once and Yes goes on without
// replacing anything. The .sav files still hold the content from before the first run, while the
// model file is written anew with the new package's bytes.
TEST(ApplyPackage, SecondApplicationPromptsKeepsTheBackupsAndStillWritesTheFiles) {
  MissionFolder m;
  Bytes firstScene = readWholeFile(m.scene());
  RecordingUi first;
  ASSERT_EQ(apply(m, fixture::missionPackage(), first).ending, Ending::Complete);
  Bytes afterFirst = readWholeFile(m.scene());

  PackageSpec again = fixture::missionPackage();
  again.groups[Models] = {{"packcrate.i3d", Bytes(8, 0x44)}};
  RecordingUi second;
  ApplyResult r = apply(m, again, second);
  ASSERT_EQ(r.ending, Ending::Complete) << r.message;
  // Every key was replaced by the first run, and the block is in the scene.
  EXPECT_EQ(second.questions, (std::vector<std::string>{sorry("tree.klz"), sorry("cache.bin"), sorry("cache.bin"),
                                                        sorry("scene2.bin"), sorry("scene2.bin")}));
  EXPECT_EQ(readWholeFile(m.scene()), afterFirst);
  // The block is already present and no patch changed anything, so the scene is not written and
  // keeps the bytes of the first run.
  EXPECT_FALSE(r.sceneWritten);
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/scene2.bin.sav")), firstScene);
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/tree.klz.sav")), fixture::missionTree());
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/cache.bin.sav")), fixture::missionCache());
  EXPECT_EQ(readWholeFile(m.path("models/packcrate.i3d")), Bytes(8, 0x44));
  expectSoundScene(m);
}

// An existing but empty backup is written over with the target's content. Files the package
// extracts replace longer existing ones whole: 5000 bytes and 300 bytes become 64 and 16, with no
// old tail left.
TEST(ApplyPackage, EmptyBackupIsWrittenAndExistingFilesAreReplacedWhole) {
  MissionFolder m;
  fixture::writeFile(m.path("Missions/m1/tree.klz.sav"), {});
  fs::create_directories(m.root / "models");
  fixture::writeFile(m.path("models/packcrate.i3d"), Bytes(5000, 0x77));
  fixture::writeFile(m.path("Missions/m1/check.bin"), Bytes(300, 0x55));
  RecordingUi ui;
  ASSERT_EQ(apply(m, fixture::missionPackage(), ui).ending, Ending::Complete);
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/tree.klz.sav")), fixture::missionTree());
  EXPECT_EQ(readWholeFile(m.path("models/packcrate.i3d")), Bytes(64, 0x33));
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/check.bin")), Bytes(16, 0x01));
}

// The check-file record is written under its own name, race.chk, and the mission's existing
// check.bin is gone afterwards.
TEST(ApplyPackage, CheckFileGoesWhateverTheRecordIsCalled) {
  MissionFolder m;
  fixture::writeFile(m.path("Missions/m1/check.bin"), Bytes(300, 0x55));
  PackageSpec spec = fixture::missionPackage();
  spec.groups[CheckFile] = {{"race.chk", {9, 9}}};
  RecordingUi ui;
  ASSERT_EQ(apply(m, spec, ui).ending, Ending::Complete);
  EXPECT_FALSE(fs::exists(m.mission / "check.bin"));
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/race.chk")), (Bytes{9, 9}));
}

TEST(ApplyPackage, GroupsWithoutFilesNeedNoMissionsDirectory) {
  // Without a missions folder the first group with files is refused.
  MissionFolder m("mission/m1");
  RecordingUi ui;
  ApplyResult r = apply(m, fixture::missionPackage(), ui);
  EXPECT_EQ(r.message, "**Sorry, can't extract models!! Directory - missions - missing! **");
  PackageSpec onlyCheck = fixture::missionPackage();
  onlyCheck.groups[Models].clear();
  MissionFolder m2("mission/m1");
  r = apply(m2, onlyCheck, ui);
  EXPECT_EQ(r.message, "**Sorry, can't extract check.bin!! Directory - missions - missing! **");

  // A package without files applies anywhere its mission name matches.
  PackageSpec noFiles = onlyCheck;
  noFiles.groups[CheckFile].clear();
  // "levels/m1" has no missions folder at all. A package with no files still completes, because no
  // group needs the game folder, and no models folder is made.
  MissionFolder m3("levels/m1");
  r = apply(m3, noFiles, ui);
  ASSERT_EQ(r.ending, Ending::Complete) << r.message;
  EXPECT_FALSE(fs::exists(m3.root / "models"));
  expectSoundScene(m3);
}

// Only flag value 1 makes a target read, backed up and patched. With tree.klz deleted and its flag
// 0 the run completes, and flag 2 leaves cache.bin untouched without a backup. Setting the tree
// flag to 1 again makes the missing file a failure that names its path.
TEST(ApplyPackage, TargetsWithoutTheirFlagAreNeitherReadNorBackedUp) {
  MissionFolder m;
  fs::remove(m.mission / "tree.klz");
  PackageSpec spec = fixture::missionPackage();
  spec.flags = {0, 2, 0, 1};
  RecordingUi ui;
  ApplyResult r = apply(m, spec, ui);
  ASSERT_EQ(r.ending, Ending::Complete) << r.message;
  EXPECT_FALSE(fs::exists(m.mission / "tree.klz.sav"));
  EXPECT_FALSE(fs::exists(m.mission / "cache.bin.sav"));
  EXPECT_EQ(readWholeFile(m.path("Missions/m1/cache.bin")), fixture::missionCache());
  EXPECT_TRUE(fs::exists(m.mission / "scene2.bin.sav"));

  spec.flags = {1, 0, 0, 1};
  r = apply(m, spec, ui);
  EXPECT_EQ(r.ending, Ending::Failed);
  EXPECT_EQ(r.message, "****** Can't find - " + m.path("Missions/m1/tree.klz") + "- ******");
}

TEST(ApplyPackage, AFailedWriteNamesItsPathAndKeepsTheScene) {
  MissionFolder m;
  Bytes scene = readWholeFile(m.scene());
  RecordingUi ui;
  // The injected fault makes the write step of committing fail, and it is cleared right after the
  // run so later tests write normally. The first write is the tree.klz backup, so that path is
  // named, and the reason tells which step failed.
  setCommitFault(CommitStep::Write);
  ApplyResult r = apply(m, fixture::missionPackage(), ui);
  setCommitFault(std::nullopt);
  EXPECT_EQ(r.ending, Ending::Failed);
  EXPECT_EQ(r.message, "****** Can't find - " + m.path("Missions/m1/tree.klz.sav") + "- ******");
  EXPECT_NE(r.reason.find("writing its scratch file failed"), std::string::npos) << r.reason;
  EXPECT_FALSE(r.sceneWritten);
  EXPECT_EQ(readWholeFile(m.scene()), scene);
}

// Whatever stands in the way of a write, or a patch that would break the
// scene, is found while planning: the run is refused and no file changes.
TEST(ApplyPackage, ObstaclesAndDamagingPatchesAreRefusedBeforeTheFirstWrite) {
  struct Case {
    const char* label;
    std::function<void(MissionFolder&, PackageSpec&)> arrange;
    const char* reason;
  };
  // Each case sets up one obstacle. The last case adds a scene2.bin patch (patches[3]) whose key
  // is six scene bytes starting at the object section's id. Its data differs only in the third
  // byte, so the patch keeps its length but changes that header byte, and planning must refuse it.
  const Case cases[] = {
      {"a folder where a model file goes",
       [](MissionFolder& m, PackageSpec&) { fs::create_directories(m.root / "models" / "packcrate.i3d"); },
       "a folder of that name is in the way"},
      {"a file where the models folder goes",
       [](MissionFolder& m, PackageSpec&) { fixture::writeFile(m.path("models"), {1}); },
       "a file is in the way of the folder"},
      {"a read-only model file",
       [](MissionFolder& m, PackageSpec&) {
         fs::create_directories(m.root / "models");
         fixture::writeFile(m.path("models/packcrate.i3d"), {7});
         // owner_read | group_read removes every write bit, so the file is read-only for the user
         // running the test.
         fs::permissions(m.root / "models" / "packcrate.i3d", fs::perms::owner_read | fs::perms::group_read);
       },
       "it is read-only"},
      {"a read-only mission file",
       [](MissionFolder& m, PackageSpec&) {
         fs::permissions(m.mission / "cache.bin", fs::perms::owner_read | fs::perms::others_read);
       },
       "it is read-only"},
      {"a patch that changes the object section's length",
       [](MissionFolder& m, PackageSpec& spec) {
         Bytes scene = readWholeFile(m.scene());
         std::size_t at = *buildIndex(scene).ModelLenPos - 3;  // the section's id, 0-based
         Bytes key(scene.begin() + at, scene.begin() + at + 6), data = key;
         data[2] += 1;
         spec.patches[3].push_back({key, data});
       },
       "would damage scene2.bin"},
  };
  for (const Case& c : cases) {
    MissionFolder m;
    PackageSpec spec = fixture::missionPackage();
    c.arrange(m, spec);
    // This snapshot is taken before apply() writes pack.okn, so the package file is erased from
    // both maps below and only the mission's own files are compared.
    auto before = m.snapshot();
    RecordingUi ui;
    ApplyResult r = apply(m, spec, ui);
    EXPECT_EQ(r.ending, Ending::Refused) << c.label << ": " << r.message;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.label << ": " << r.message;
    // Every refusal also tells the user that nothing was changed.
    EXPECT_NE(r.message.find("Nothing was changed."), std::string::npos) << c.label;
    EXPECT_TRUE(r.written.empty()) << c.label;
    auto after = m.snapshot();
    after.erase(m.path("pack.okn"));
    before.erase(m.path("pack.okn"));
    EXPECT_EQ(after, before) << c.label;
  }
}

// Models, sounds and every other group land in the one game folder that
// holds the missions folder, even when a folder further up is called
// "mission-something".
TEST(ApplyPackage, EveryGroupLandsInTheGameFolderNearestTheMission) {
  // The folder further up is called "mission-work", which is not "missions". The game folder is
  // therefore the one holding the "missions" folder two levels above m1, and models and sounds
  // land there rather than at the test root.
  MissionFolder m("mission-work/game/missions/m1");
  PackageSpec spec = fixture::missionPackage();
  // groups[1] is the sounds group, as the sounds path checked below shows.
  spec.groups[1] = {{"a.wav", {1}}};
  RecordingUi ui;
  ApplyResult r = apply(m, spec, ui);
  ASSERT_EQ(r.ending, Ending::Complete) << r.message;
  EXPECT_TRUE(fs::exists(m.root / "mission-work/game/models/packcrate.i3d"));
  EXPECT_TRUE(fs::exists(m.root / "mission-work/game/sounds/a.wav"));
  EXPECT_FALSE(fs::exists(m.root / "models"));
}

// A models folder that is a link out of the game is not written into.
TEST(ApplyPackage, AGroupFolderLinkedOutOfTheGameIsRefused) {
  // The test is skipped where symbolic links cannot be made.
  SKIP_WITHOUT_POSIX("symbolic links any user may make");
  MissionFolder m;
  fixture::TempDir outside;
  // The models folder becomes a link to a folder outside the game. The run must refuse, and
  // is_empty confirms nothing was written through the link.
  fs::create_directory_symlink(outside.path(), m.root / "models");
  RecordingUi ui;
  ApplyResult r = apply(m, fixture::missionPackage(), ui);
  EXPECT_EQ(r.ending, Ending::Refused) << r.message;
  EXPECT_NE(r.message.find("leads out of the game's folder"), std::string::npos) << r.message;
  EXPECT_TRUE(fs::is_empty(outside.path()));
}

// Every key of a section is looked up in the file as read before the
// section's first write, and an entry writes its data's own length from the
// key's first byte on, shorter or longer than the key: the file keeps its
// length.
TEST(ApplyPackage, PatchKeysAreFoundInTheContentAsReadAndDataMayDifferInLength) {
  using P = fixture::PatchSpec;
  struct Case {
    const char* what;
    std::string content;
    std::vector<P> entries;
    std::string expected;
    std::size_t questions;
  };
  // In "key1 rest", XXXX goes to offset 0, and "ey1" is still found at 1 in the content as read,
  // so EY! at 1 gives "XEY! rest". In "a=1;b=2;", the six bytes "a=10;b" are written from 0 over
  // "a=1;b=", giving "a=10;b2;". The second case asks once, because "zz" exists only after the
  // first entry; Yes then skips that entry.
  const Case cases[] = {
      {"a key an earlier entry writes elsewhere is taken where it stood",
       "AAAA BBBB", {{bytesOf("AAAA"), bytesOf("BBBB")}, {bytesOf("BBBB"), bytesOf("CCCC")}}, "BBBB CCCC", 0},
      {"a key only an earlier entry made is not found",
       "xx yy", {{bytesOf("xx"), bytesOf("zz")}, {bytesOf("zz"), bytesOf("qq")}}, "zz yy", 1},
      {"a key an earlier entry overwrote is still found",
       "key1 rest", {{bytesOf("key1"), bytesOf("XXXX")}, {bytesOf("ey1"), bytesOf("EY!")}}, "XEY! rest", 0},
      {"data shorter than its key leaves the key's end", "color=red;", {{bytesOf("color=red"), bytesOf("hue")}},
       "hueor=red;", 0},
      {"data longer than its key runs on over what follows", "a=1;b=2;", {{bytesOf("a=1"), bytesOf("a=10;b")}},
       "a=10;b2;", 0},
      {"the first occurrence of a key is taken", "n=1 n=1", {{bytesOf("n=1"), bytesOf("n=5")}}, "n=5 n=1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionFolder m;
    // The tree file's content is replaced so that each case fixes exactly what its keys are
    // searched in.
    fixture::writeFile(m.path("Missions/m1/tree.klz"), bytesOf(c.content));
    PackageSpec spec = fixture::missionPackage();
    // patches[0] is the tree.klz section; its entries are replaced with the case's own.
    spec.patches[0] = c.entries;
    RecordingUi ui;  // answers Yes
    ApplyResult r = apply(m, spec, ui);
    ASSERT_EQ(r.ending, Ending::Complete) << r.message;
    EXPECT_EQ(readWholeFile(m.path("Missions/m1/tree.klz")), bytesOf(c.expected));
    EXPECT_EQ(ui.questions.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(ui.questions[0], sorry("tree.klz"));
    }
  }
}
