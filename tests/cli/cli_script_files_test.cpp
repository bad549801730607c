// scripts --export / --import: every script as a file of its own and back,
// in one change or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "cli/cli_run.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "scene/entry_lookup.h"
#include "scripts/script_save.h"

using namespace okn;
using okn::testing::runCli;
namespace fs = std::filesystem;

namespace {

// Scripts in a definition and in the script section, a name three entries
// share in two letter cases, two names that clean up alike, a name with
// characters no file name may hold, and an empty stored script.
Bytes scriptScene() {
  using namespace fixture;
  return scene({objectSection({modelObject("Thomas", "thomas.i3d"), modelObject("Crate", "crate.i3d")}),
                definitionSection({definition("Thomas", 27, humanData(4, 3, 0.5f, 80.0f, "dim_flt 0\r\nlabel 1\r\n")),
                                   definition("Crate", 5, otherData("//////////"))}),
                scriptSection({gameScript("Twin", "a b c\r\n"), gameScript("Twin", "d e f\r\n"),
                               gameScript("twin", "g h\r\n"), gameScript("a b", "one\r\n"),
                               gameScript("a_b", "two\r\n"), gameScript("Gate/\xC4*?", "three\r\n"),
                               gameScript("Empty", "")})});
}

// The file each script is exported to, in entry order.
const std::vector<std::string> kFiles = {"Thomas.txt",  "Crate.txt", "Twin.txt",     "Twin (2).txt", "twin (3).txt",
                                         "a_b.txt",     "a_b (2).txt", "Gate____.txt", "Empty.txt"};

struct ScriptFolder {
  fixture::TempDir dir;
  Bytes original = scriptScene();
  std::string scene = dir.file("scene2.bin");
  fs::path scripts = dir.path() / "scripts";
  ScriptFolder() {
    fixture::writeFile(scene, original);
    auto r = runCli("scripts " + scene + " --export " + scripts.string());
    EXPECT_EQ(r.status, 0) << r.out;
  }
  std::string file(const std::string& name) const { return (scripts / name).string(); }
  void write(const std::string& name, std::string_view text) const {
    fixture::writeFile(file(name), fixture::bytesOf(text));
  }
  okn::testing::CliResult import() const { return runCli("scripts " + scene + " --import " + scripts.string()); }
};

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(CliScriptFiles, ExportWritesEachStoredTextUnderItsCleanedName) {
  ScriptFolder f;
  std::vector<std::string> expected = kFiles;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filesIn(f.scripts), expected);
  SceneIndex index = buildIndex(f.original);
  int entry = 0;
  for (const std::string& name : kFiles) {
    while (!index.entries[static_cast<std::size_t>(entry)].checked()) ++entry;
    EXPECT_EQ(readWholeFile(f.file(name)), storedScriptText(f.original, index, entry)) << name;
    ++entry;
  }
}

TEST(CliScriptFiles, RoundTripWithoutEditsWritesNothing) {
  ScriptFolder f;
  FileIdentity before = currentIdentity(f.scene);
  auto r = f.import();
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("nothing changed"), std::string::npos) << r.out;
  EXPECT_EQ(readWholeFile(f.scene), f.original);
  EXPECT_EQ(currentIdentity(f.scene), before);  // not even rewritten with the same bytes
}

// Three scripts changed (longer, shorter with bytes of every kind, same
// length), one left out of the folder, one unchanged, a file of another
// kind beside them: the result is what saving the three one by one gives.
TEST(CliScriptFiles, ImportSavesEveryChangedTextInOneChange) {
  ScriptFolder f;
  const Bytes odd = {'x', 0x00, 0xFF, '\r'};
  f.write("Thomas.txt", "dim_flt 0\r\nlabel 1\r\nlabel 2\r\n");
  fixture::writeFile(f.file("Twin (2).txt"), odd);
  f.write("a_b (2).txt", "TWO\r\n");
  fs::remove(f.file("twin (3).txt"));
  f.write("notes.md", "not a script");

  auto r = f.import();
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "Thomas: +9 bytes\nTwin: -3 bytes\na_b: same length\n");

  Bytes expected = f.original;
  for (auto [entry, text] : {std::pair{0, fixture::bytesOf("dim_flt 0\r\nlabel 1\r\nlabel 2\r\n")}, {3, odd},
                             {6, fixture::bytesOf("TWO\r\n")}})
    expected = saveScript(expected, buildIndex(expected), entry, text).image;
  EXPECT_EQ(readWholeFile(f.scene), expected);
  EXPECT_EQ(runCli("check " + f.scene).out, "ok\n");
}

TEST(CliScriptFiles, ImportThatFailsHalfWayChangesNothing) {
  struct Case {
    const char* what;
    void (*spoil)(const ScriptFolder&);
    const char* message;
  } cases[] = {
      {"a file of no script", [](const ScriptFolder& f) { f.write("Tomas.txt", "x"); },
       "\"Tomas.txt\" is the file of no script in the scene; did you mean \"Thomas.txt\"?"},
      {"a file that cannot be read",
       [](const ScriptFolder& f) {
         fs::remove(f.file("Twin.txt"));
         fs::create_symlink(f.dir.path() / "gone", f.file("Twin.txt"));
       },
       "cannot read"},
      {"a text for an empty stored script", [](const ScriptFolder& f) { f.write("Empty.txt", "new\r\n"); },
       "The stored script of \"Empty\" is empty"},
      {"no folder", [](const ScriptFolder& f) { fs::remove_all(f.scripts); }, "cannot read the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
#ifdef _WIN32
    // A link to nothing needs rights a Windows user seldom has.
    if (c.spoil == cases[1].spoil) continue;
#endif
    ScriptFolder f;
    f.write("Thomas.txt", "dim_flt 0\r\nlabel 1\r\nlabel 2\r\n");  // a good change, sorted before the bad one
    c.spoil(f);
    auto r = f.import();
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nothing was imported"), std::string::npos) << r.out;
    EXPECT_EQ(readWholeFile(f.scene), f.original);
  }
}
