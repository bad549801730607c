/*
 * Runs the command-line tool through runCli and checks the exit status and output of the addin and
 * addin-info commands. Status is 0 on a complete run or a readable package, 1 on a refusal, a No
 * answer or a package that cannot be read, and 2 on wrong usage. The mission folder and the
 * package come from the same fixtures the apply tests use.
 */
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "fixtures/mission_folder.h"
#include "fixtures/scene_builder.h"
#include "platform/file_io.h"

using namespace okn;
using okn::testing::runCli;
using fixture::MissionFolder;

namespace {
bool holds(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }
}  // namespace

TEST(CliAddin, AppliesThenAsksAndTakesNoWithoutATerminal) {
  MissionFolder m;
  std::string pkg = m.writePackage(fixture::missionPackage());
  auto r = runCli("addin --yes " + m.scene() + " " + pkg);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(holds(r.out, "  --- Analyse tree.klz ---")) << r.out;
  EXPECT_TRUE(holds(r.out, "wrote " + m.path("models/packcrate.i3d"))) << r.out;
  EXPECT_TRUE(holds(r.out, " **** complete ****")) << r.out;
  EXPECT_EQ(runCli("check " + m.scene()).out, "ok\n");

  // Applied again: the keys are gone; without --yes and a terminal the answer is No.
  auto before = m.snapshot();
  // Both "--no" and a standard input that is not a terminal answer No. The run stops at the first
  // question, so no cache.bin question follows, and it exits with 1 without changing anything.
  for (const std::string& answer : {std::string("--no"), std::string("< /dev/null")}) {
    r = runCli("addin " + m.scene() + " " + pkg + " " + answer);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(holds(r.out, "**Sorry, cannot mod your tree.klz!! Maybe it's modded already. Go on? ** [y/N] no"))
        << r.out;
    EXPECT_FALSE(holds(r.out, "cache.bin!!")) << r.out;
    EXPECT_EQ(m.snapshot(), before);
  }
}

TEST(CliAddin, RefusalsAndUsage) {
  MissionFolder m;
  fixture::PackageSpec other = fixture::missionPackage();
  other.mission = "Harbour";
  auto r = runCli("addin --yes " + m.scene() + " " + m.writePackage(other));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(holds(r.out, "** This ADDin is for Mission - Harbour")) << r.out;
  // Passing --yes and --no together, or leaving out the package argument, is a usage error with
  // status 2.
  EXPECT_EQ(runCli("addin --yes --no " + m.scene() + " x.okn").status, 2);
  EXPECT_EQ(runCli("addin " + m.scene()).status, 2);
}

TEST(CliAddinInfo, ShowsEveryPartOrWhereReadingStopped) {
  MissionFolder m;
  fixture::PackageSpec spec = fixture::missionPackage();
  // A zero byte and a backslash in patch data are listed in hex, as "A\x00\x5C" in the line
  // checked below.
  spec.patches[0][0].data = {'A', 0, '\\'};
  std::string pkg = m.writePackage(spec);
  auto r = runCli("addin-info " + pkg);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* want :
       {"title: \"Harbour Pack\"", "mission: \"m1\"", "tree.klz: flag 1 (patched), 1 entry",
        "1 at offset 274: key \"TREE=0\" (6 bytes) -> data \"A\\x00\\x5C\" (3 bytes)", "cache.bin: flag 1 (patched), 2 entries",
        "scene.4ds: flag 1 (patched), 0 entries", "name \"PackCrate\"", "models (offset ", "packcrate.i3d  64 bytes",
        "check file (offset "})
    EXPECT_TRUE(holds(r.out, want)) << want << "\n" << r.out;

  Bytes cut = readWholeFile(pkg);
  // Cut to 300 bytes, the tree entry at 274 needs 276 bytes but only 300 - 274 = 26 remain, and
  // addin-info reports exactly that with status 1.
  cut.resize(300);
  fixture::writeFile(pkg, cut);
  r = runCli("addin-info " + pkg);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(holds(r.out, "patch entry 1 for tree.klz (276 bytes needed, 26 left) at offset 274")) << r.out;
}
