// What every command shares: the version, suggestions for mistyped names,
// and help in plain words.
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"

using namespace okn;
using okn::testing::runCli;

// The whole output is compared, the trailing newline included, so any extra text printed alongside
// the version fails the test.
TEST(CliConventions, VersionIsPrinted) {
  auto r = runCli("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ostrakon-cli 5.0\n");
}

// An entry name that is not in the scene exits with 1, and an unknown field, command or option
// exits with 2. A suggestion appears only when a name is close, whether it differs in case
// ("thomas") or by one letter ("Tomas"); "Zebra" gets the bare message.
TEST(CliConventions, AMistypedNameSuggestsTheClosest) {
  std::string scene = fixture::writeInTempDir("conventions.bin", fixture::sampleScene());
  struct Case {
    std::string args;
    int status;
    const char* message;
  } cases[] = {
      {"script " + scene + " thomas", 1, "no entry \"thomas\"; did you mean \"Thomas\"?\n"},
      {"delete " + scene + " Tomas", 1, "no entry \"Tomas\"; did you mean \"Thomas\"?\n"},
      {"script " + scene + " Zebra", 1, "no entry \"Zebra\"\n"},
      {"set " + scene + " Thomas posx=1", 2, "unknown field \"posx\"; did you mean \"posX\"?\n"},
      {"idnex " + scene, 2, "unknown command \"idnex\"; did you mean \"index\"?\n"},
      {"scripts " + scene + " --exprot /tmp", 2, "unknown option --exprot; did you mean \"--export\"?\n"},
  };
  for (const Case& c : cases) {
    auto r = runCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

// The window's names for its controls and modes are not the user's words.
TEST(CliConventions, HelpSpeaksInPlainWords) {
  // Gathers the top-level help and the help of every listed command into one text, so a single
  // search covers all of them.
  std::string all = runCli("--help").out;
  for (const char* command : {"addin", "addin-info", "check", "delete", "diff", "index", "insert", "race", "script",
                              "scripts", "set"})
    all += runCli(std::string(command) + " --help").out;
  for (const char* internal : {"List2", "DiffLengthLarge", "noDiffLength", "MerkePosGameInit", "Text1", "filenameanalyse"})
    EXPECT_EQ(all.find(internal), std::string::npos) << internal;
}
