/*
 * Runs index on the sample scene and checks chosen fields of its JSON, including that values which
 * are not filled are left out. It then checks the exit status and message of index and check: 0
 * for success, 1 for a missing or damaged scene, and 2 for a usage error. Scenes are written to
 * temporary files and removed at the end of each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "scene/bytes.h"
#include "scene/scene_index.h"

using namespace okn;
using okn::testing::runCli;

namespace {
std::string writeTemp(const std::string& name, const Bytes& b) { return fixture::writeInTempDir(name, b); }
}  // namespace

TEST(CliIndex, PrintsTheIndexAsJson) {
  std::string path = writeTemp("scene2.bin", fixture::sampleScene());
  auto r = runCli("index " + path);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* want : {"\"GesamtLängeScriptPos\": ", "\"MerkePosGameInit\": 11", "\"entryCount\": 14",
                           "\"name\": \"GameInitEnd\"", "\"lightPower\": 3.5", "\"weight\": 26.4071",
                           "\"entryMaterial\": 3", "\"name\": \"AVeryLon\""})
    EXPECT_NE(r.out.find(want), std::string::npos) << want;
  // Values that are not filled are left out: the untyped object has no position.
  auto sector = r.out.find("\"name\": \"Sector\"");
  // The next "name" marks where the following entry begins, so the search for posX stays within
  // the Sector entry.
  auto next = r.out.find("\"name\"", sector + 1);
  EXPECT_EQ(r.out.substr(sector, next - sector).find("posX"), std::string::npos);
  std::filesystem::remove(path);
}

TEST(CliIndex, ExitStatusForFileContentAndUsageErrors) {
  std::string good = writeTemp("good.bin", fixture::sampleScene());
  Bytes broken = fixture::sampleScene();
  // Overwrites the 32-bit value at offset 2 with the file size minus 2. check then rejects the
  // file, naming position 3 in its message.
  writeU32(broken, 2, static_cast<std::uint32_t>(broken.size() - 2));
  std::string bad = writeTemp("bad.bin", broken);
  // Every command needs the object section; a scene without one is no sound scene.
  Bytes noObjects = fixture::sampleScene();
  // buildIndex gives ModelLenPos as an optional, and the sample scene has one. Setting the byte
  // three before it to 0x01 makes the scene read as having no object section.
  noObjects[*buildIndex(noObjects).ModelLenPos - 3] = 0x01;
  std::string objectless = writeTemp("objectless.bin", noObjects);
  struct Case {
    std::string args;
    int status;
    std::string says;
  } cases[] = {
      {"index /nonexistent/scene2.bin", 1, "/nonexistent/scene2.bin: it is missing"},
      {"index", 2, "Usage: ostrakon-cli index"},
      {"index --bogus " + good, 2, "unknown option"},
      {"index --codepage x " + good, 2, "--codepage takes a number"},
      {"index --codepage 99999 " + good, 2, "unknown code page 99999"},
      {"check /nonexistent/scene2.bin", 1, "/nonexistent/scene2.bin: it is missing"},
      {"check " + objectless, 1, "no object section"},
      {"check " + good, 0, "ok"},
      {"check " + bad, 1, "position 3"},
      {"check --help", 0, "Usage: ostrakon-cli check"},
      {"nosuchcommand", 2, "unknown command"},
  };
  for (const auto& c : cases) {
    auto r = runCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  // These removals are always reached, since the test uses only EXPECT checks, which do not end it
  // early.
  std::filesystem::remove(good);
  std::filesystem::remove(bad);
  std::filesystem::remove(objectless);
}
