// A commit that fails at any of its steps, in the middle of a command that
// writes several files: nothing under the game folder changes and no scratch
// file stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "addin/apply.h"
#include "fixtures/mission_folder.h"
#include "fixtures/package_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"

using namespace okn;
using namespace okn::addin;

namespace {

struct YesUi : ApplyUi {
  void caption(int, const std::string&) override {}
  void progress(int) override {}
  void pause(double) override {}
  bool ask(const std::string&, const std::string&) override { return true; }
};

}  // namespace

TEST(CommitFaults, PackageApplicationChangesNoFileWhenItsFirstCommitFails) {
  for (CommitStep step : {CommitStep::Open, CommitStep::Write, CommitStep::Flush, CommitStep::Rename}) {
    fixture::MissionFolder m;
    std::string package = m.writePackage(fixture::missionPackage());
    auto before = m.snapshot();
    YesUi ui;
    setCommitFault(step);
    ApplyResult r = applyPackage(m.scene(), package, ui);
    setCommitFault(std::nullopt);
    EXPECT_EQ(r.ending, Ending::Failed) << static_cast<int>(step);
    EXPECT_FALSE(r.sceneWritten) << static_cast<int>(step);
    // The first file written is the backup of the first patched file.
    EXPECT_EQ(r.message, "****** Can't find - " + m.path("Missions/m1/tree.klz.sav") + "- ******");
    // Every file as it was, and no "ostrakonsc.save" anywhere.
    EXPECT_EQ(m.snapshot(), before) << static_cast<int>(step);
  }
}

// The scene is the last mission file a package writes. When its commit fails,
// the files before it stay written (their backups beside them), the scene
// stays as it was, and the message names the scene.
TEST(CommitFaults, PackageApplicationWhoseSceneCommitFailsKeepsTheScene) {
  fixture::MissionFolder m;
  std::string package = m.writePackage(fixture::missionPackage());
  YesUi ui;
  // A run without a fault tells how many files go before the scene.
  ApplyResult full = applyPackage(m.scene(), package, ui);
  ASSERT_EQ(full.ending, Ending::Complete);
  auto scenePos = std::find(full.written.begin(), full.written.end(), m.scene());
  ASSERT_NE(scenePos, full.written.end());
  const int commitsBefore = static_cast<int>(scenePos - full.written.begin());

  for (CommitStep step : {CommitStep::Open, CommitStep::Write, CommitStep::Flush, CommitStep::Rename}) {
    fixture::MissionFolder again;
    package = again.writePackage(fixture::missionPackage());
    const Bytes scene = readWholeFile(again.scene());
    setCommitFault(step, commitsBefore);
    ApplyResult r = applyPackage(again.scene(), package, ui);
    setCommitFault(std::nullopt);
    EXPECT_EQ(r.ending, Ending::Failed);
    EXPECT_FALSE(r.sceneWritten);
    EXPECT_EQ(r.message, "****** Can't find - " + again.scene() + "- ******");
    EXPECT_EQ(readWholeFile(again.scene()), scene);
    EXPECT_EQ(static_cast<int>(r.written.size()), commitsBefore);
    for (const std::string& path : r.written) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(okn::fixture::scratchFilesIn(again.mission).empty());
  }
}
