/*
 * Runs the command-line tool on temporary scene files and checks its output and exit status. The
 * `script` command prints an entry's stored text or saves a new one from a file or standard input,
 * and a refused save must leave the scene's bytes unchanged. The `scripts` command must print
 * exactly what BuildScriptListing produces for the same bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "scripts/script_listing.h"

using namespace okn;
using okn::testing::runCli;
namespace fs = std::filesystem;

namespace {
// Writes the bytes into the fixture's temporary directory and returns the path.
std::string writeTemp(const std::string& name, const Bytes& b) { return fixture::writeInTempDir(name, b); }
}  // namespace

TEST(CliScript, PrintsTheStoredBytesAndSavesFromAFile) {
  std::string scene = writeTemp("scene2.bin", fixture::sampleScene());
  auto r = runCli("script " + scene + " \"Mission start\"");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "dim_act 1\r\nend\r\n");

  // The text includes the byte 0xE9 so the test shows that saved bytes are stored and printed
  // unchanged.
  std::string text = writeTemp("text.txt", Bytes{'e', 'n', 'd', '\r', '\n', 0xE9, '!'});
  r = runCli("script " + scene + " 11 --save " + text);
  EXPECT_EQ(r.status, 0) << r.out;
  // The stored text "dim_act 1\r\nend\r\n" is 16 bytes, so a 7-byte save is 7 - 16 = -9 and the
  // rest of the scene shifts. `check` then confirms the file is still sound.
  EXPECT_EQ(r.out, "saved: 7 bytes, -9 against the stored text; the rest of the scene moved\n");
  EXPECT_EQ(runCli("check " + scene).out, "ok\n");
  EXPECT_EQ(runCli("script " + scene + " 11").out, "end\r\n\xE9!");
  r = runCli("script " + scene + " 11 --save - < " + text);  // "-" is standard input
  // The new text is the same 7 bytes long as the stored one, so it is written over it without
  // moving anything.
  EXPECT_EQ(r.out, "saved: 7 bytes, written in place\n");
  fs::remove(scene);
  fs::remove(text);
}

TEST(CliScript, RefusesAmbiguousNamesEntriesWithoutScriptAndLeavesTheSceneAlone) {
  Bytes original = fixture::scene({fixture::objectSection({}),
                                   fixture::scriptSection({fixture::gameScript("Twin", "a b c\r\n"),
                                                           fixture::gameScript("Twin", "d e f\r\n"),
                                                           fixture::gameScript("Empty", "")})});
  std::string scene = writeTemp("twins.bin", original);
  std::string text = writeTemp("new.txt", Bytes{'x'});
  auto r = runCli("script " + scene + " Twin --save " + text);
  EXPECT_EQ(r.status, 1);
  // An ambiguous name is refused with exit status 1 and a message naming both matching entries.
  EXPECT_NE(r.out.find("entries 0, 1"), std::string::npos) << r.out;
  r = runCli("script " + scene + " Empty --save " + text);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("nothing saved"), std::string::npos) << r.out;
  // The scene has 3 entries, so entry 7 fails with status 1; a missing entry argument gives status
  // 2.
  EXPECT_EQ(runCli("script " + scene + " 7").status, 1);
  EXPECT_EQ(runCli("script " + scene).status, 2);
  // None of the refused commands may change a byte of the scene.
  EXPECT_EQ(readWholeFile(scene), original);
  fs::remove(scene);
  fs::remove(text);
}

TEST(CliScripts, PrintsTheListingExactly) {
  Bytes image = fixture::sampleScene();
  std::string scene = writeTemp("listing.bin", image);
  auto r = runCli("scripts " + scene);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, BuildScriptListing(image, buildIndex(image)));
  fs::remove(scene);
}
