// ostrakon-cli under the conditions a batch job meets: another command on
// the same scene at the same time, a file-size limit, a scene that is a link.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/cli_run.h"
#include "fixtures/mission_folder.h"
#include "fixtures/posix_only.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "scene/entry_lookup.h"
#include "scene/scene_index.h"
#include "scripts/script_save.h"

using namespace okn;
using okn::testing::runCli;
namespace fs = std::filesystem;

namespace {

// Starts two commands at once and waits for both; their exit statuses.
std::pair<int, int> runTogether(const std::string& a, const std::string& b) {
  using okn::testing::cliProgram, okn::testing::exitStatus, okn::testing::startCommand;
#ifdef _WIN32
  const std::string quiet = " >NUL 2>&1";
#else
  const std::string quiet = " >/dev/null 2>&1";
#endif
  FILE* pa = startCommand(cliProgram() + " " + a + quiet);
  FILE* pb = startCommand(cliProgram() + " " + b + quiet);
  return {pa ? exitStatus(pa) : -1, pb ? exitStatus(pb) : -1};
}

}  // namespace

// A script save and a value change started together: both succeed and both
// changes are in the scene, whichever went first.
TEST(CliSafeCommit, TwoCommandsOnOneSceneKeepBothChanges) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    fixture::MissionFolder m;
    const std::string text = (m.mission / "text.txt").string();
    const Bytes script = fixture::bytesOf("// round " + std::string(round + 1, '*') + "\r\nend\r\n");
    fixture::writeFile(text, script);
    auto [saveStatus, setStatus] =
        runTogether("script " + m.scene() + " 11 --save " + text, "set " + m.scene() + " Thomas posX=2.5");
    EXPECT_EQ(saveStatus, 0);
    EXPECT_EQ(setStatus, 0);
    Bytes image = readWholeFile(m.scene());
    SceneIndex index = buildIndex(image);
    EXPECT_EQ(storedScriptText(image, index, 11), script);
    EXPECT_EQ(index.entries[resolveEntry(index, "Thomas")].posX(), 2.5f);
  }
}

// Under a file-size limit a write fails like one on a full disk: the command
// says why and exits 1, instead of being ended by the system's signal.
TEST(CliSafeCommit, AFileSizeLimitIsAFailureNotACrash) {
  SKIP_WITHOUT_POSIX("file-size limits (prlimit)");
  fixture::MissionFolder m;
  const Bytes before = readWholeFile(m.scene());
  auto r = runCli("set " + m.scene() + " Thomas posX=2.5", "prlimit --fsize=16");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("****** Close File ******"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
  EXPECT_EQ(readWholeFile(m.scene()), before);
  EXPECT_TRUE(fixture::scratchFilesIn(m.mission).empty());
}

// A scene reached through a link is edited where it really is; the link stays.
TEST(CliSafeCommit, ASceneBehindALinkIsEditedInPlaceOfTheLink) {
  SKIP_WITHOUT_POSIX("symbolic links any user may make");
  fixture::MissionFolder m;
  fixture::TempDir view;
  const std::string link = view.file("scene2.bin");
  fs::create_symlink(m.scene(), link);
  auto r = runCli("set " + link + " Thomas posX=2.5");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::is_symlink(link));
  SceneIndex index = buildIndex(readWholeFile(m.scene()));
  EXPECT_EQ(index.entries[resolveEntry(index, "Thomas")].posX(), 2.5f);
}
