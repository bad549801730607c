// A commit that fails at any of its steps, in the middle of a command that
// writes several files: nothing under the game folder changes and no scratch
// file stays behind.
#include <gtest/gtest.h>

#include "addin/apply.h"
#include "fixtures/mission_folder.h"
#include "fixtures/package_builder.h"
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
