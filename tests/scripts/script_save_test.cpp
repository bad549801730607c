#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "platform/refusal.h"
#include "scene/chunk.h"
#include "scene/scene_document.h"
#include "scene/structure_check.h"
#include "scripts/script_save.h"

using namespace okn;
using namespace okn::fixture;
namespace fs = std::filesystem;

namespace {


int entryNamed(const SceneIndex& idx, const std::string& name) {
  for (int i = 0; i < idx.entryCount; ++i)
    if (idx.entries[static_cast<std::size_t>(i)].name() == name) return i;
  throw std::runtime_error("no entry " + name);
}

// What a save must produce, computed from the index alone: the old text
// replaced by the new one, the text length set, and every length the index
// records around the entry (root, section, script chunk or definition and
// data chunk) changed by the difference.
Bytes expectedSave(const Bytes& image, const SceneIndex& idx, int entry, const Bytes& text) {
  EntryView e = idx.entries[static_cast<std::size_t>(entry)];
  std::size_t lenOff = toOffset(*e.scriptTextPos());
  std::uint32_t org = readU32(image, lenOff);
  std::int64_t diff = static_cast<std::int64_t>(text.size()) - org;
  std::vector<std::size_t> fields = {2, toOffset(*e.scriptChunkPos()) + 2};
  if (idx.isSectionEntry(entry)) {
    fields.push_back(toOffset(*idx.scriptSectionLenPos));
  } else {
    fields.push_back(toOffset(*idx.GesamtLängeScriptPos));
    fields.push_back(toOffset(*e.objectChunkPos()) + 2);
  }
  Bytes out(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(lenOff + 4));
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(lenOff + 4 + org), image.end());
  for (std::size_t f : fields) writeU32(out, f, static_cast<std::uint32_t>(readU32(out, f) + diff));
  writeU32(out, lenOff, static_cast<std::uint32_t>(text.size()));
  return out;
}

struct TempScene {
  fs::path dir;
  std::string path;
  explicit TempScene(const Bytes& content) {
    dir = fs::temp_directory_path() /
          ("ostrakon-scripts-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir);
    path = (dir / "scene2.bin").string();
    writeFile(path, content);
  }
  ~TempScene() { fs::remove_all(dir); }
};

class SampleSave : public ::testing::Test {
 protected:
  Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
};

}  // namespace

TEST_F(SampleSave, AnUnchangedTextSavesToIdenticalBytes) {
  for (int i = 0; i < idx.entryCount; ++i) {
    if (!idx.entries[static_cast<std::size_t>(i)].checked()) continue;
    ScriptSave s = saveScript(image, idx, i, storedScriptText(image, idx, i));
    EXPECT_EQ(s.mode, SaveMode::noDiffLength) << i;
    EXPECT_EQ(s.image, image) << i;
  }
}

TEST_F(SampleSave, AnEqualLengthTextIsWrittenInPlace) {
  int e = entryNamed(idx, "Mission start");
  Bytes text = bytesOf("dim_act 9\r\nEND\r\n");
  ScriptSave s = saveScript(image, idx, e, text);
  EXPECT_EQ(s.mode, SaveMode::noDiffLength);
  EXPECT_EQ(s.image, expectedSave(image, idx, e, text));
}

// Object entries (script in the definition data) and section entries (both
// script layouts), each three bytes shorter and three bytes longer.
TEST_F(SampleSave, AChangedLengthMovesTheTailAndCorrectsEveryEnclosingLength) {
  for (const char* name : {"Thomas", "Car01", "Crate", "Mission start", "Helper", "GameInitEnd"}) {
    for (int delta : {-3, 3, 40}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(delta));
      int e = entryNamed(idx, name);
      Bytes old = storedScriptText(image, idx, e);
      Bytes text = bytesOf("// saved\r\n");
      text.resize(old.size() + static_cast<std::size_t>(delta), 'x');

      ScriptSave s = saveScript(image, idx, e, text);
      EXPECT_EQ(s.mode, SaveMode::DiffLengthLarge);
      EXPECT_EQ(s.diff, delta);
      EXPECT_EQ(s.image.size(), image.size() + static_cast<std::size_t>(delta));
      EXPECT_EQ(s.image, expectedSave(image, idx, e, text));
      EXPECT_TRUE(checkStructure(s.image).empty());

      // The rebuilt index lists the same entries; the saved one has the new text.
      SceneIndex after = buildIndex(s.image);
      ASSERT_EQ(after.entryCount, idx.entryCount);
      EXPECT_EQ(after.entries[static_cast<std::size_t>(e)].name(), name);
      EXPECT_EQ(storedScriptText(s.image, after, e), text);
    }
  }
}

TEST_F(SampleSave, AnEmptiedScriptIsSavedAsSlashesInTheSectionAndEmptyInADefinition) {
  int section = entryNamed(idx, "Mission start");
  ScriptSave s = saveScript(image, idx, section, {});
  EXPECT_EQ(s.mode, SaveMode::DiffLengthLarge);
  EXPECT_EQ(s.writtenText, bytesOf("//"));
  EXPECT_EQ(s.image, expectedSave(image, idx, section, bytesOf("//")));

  int object = entryNamed(idx, "Thomas");
  s = saveScript(image, idx, object, {});
  EXPECT_TRUE(s.writtenText.empty());
  EXPECT_EQ(s.image, expectedSave(image, idx, object, {}));
  EXPECT_TRUE(checkStructure(s.image).empty());
}

// An object's script is found again only by how it starts: a text the index
// would not find is refused, so that a save never loses the script.
TEST_F(SampleSave, AnObjectScriptTheIndexWouldNotFindAgainIsRefused) {
  const int object = entryNamed(idx, "Thomas");
  for (const char* text : {"\tgoto 1\r\n", "abc\r\n", "ab", "\x01\x02\x03\x04"}) {
    EXPECT_THROW(saveScript(image, idx, object, bytesOf(text)), Refusal) << text;
  }
  for (const char* text : {"\r\n\tgoto 1\r\n", "wait 5\r\n", "abcd"}) {
    ScriptSave s = saveScript(image, idx, object, bytesOf(text));
    SceneIndex after = buildIndex(s.image);
    EXPECT_TRUE(after.entries[static_cast<std::size_t>(object)].checked()) << text;
    EXPECT_EQ(storedScriptText(s.image, after, object), bytesOf(text)) << text;
  }
  // A section script is found by its chunk, whatever it starts with.
  const int section = entryNamed(idx, "Mission start");
  EXPECT_NO_THROW(saveScript(image, idx, section, bytesOf("\tab")));
}

TEST(ScriptSave, AnEmptyStoredScriptIsNotRewritten) {
  Bytes image = scene({objectSection({}), scriptSection({gameScript("Empty", ""), gameScript("After", "end\r\n")})});
  SceneIndex idx = buildIndex(image);
  ScriptSave s = saveScript(image, idx, entryNamed(idx, "Empty"), bytesOf("new text"));
  EXPECT_EQ(s.mode, SaveMode::Nothing);
  EXPECT_TRUE(s.image.empty());
}

TEST_F(SampleSave, EveryByteValueSurvivesASave) {
  Bytes text;
  for (int b = 0; b < 256; ++b) text.push_back(static_cast<std::uint8_t>(b));
  int e = entryNamed(idx, "Helper");
  ScriptSave s = saveScript(image, idx, e, text);
  EXPECT_EQ(storedScriptText(s.image, buildIndex(s.image), e), text);
}

TEST_F(SampleSave, RefusesWhatTheIndexDoesNotDescribe) {
  int e = entryNamed(idx, "Mission start");
  EXPECT_THROW(saveScript(image, idx, entryNamed(idx, "Box01"), bytesOf("x")), Refusal);
  EXPECT_THROW(saveScript(image, idx, idx.entryCount, bytesOf("x")), Refusal);

  // Bytes after the root's end, and an index of another file.
  Bytes trailing = image;
  trailing.push_back(0);
  EXPECT_THROW(saveScript(trailing, idx, e, bytesOf("longer text here")), FormatError);
  Bytes other = scene({otherChunk(0x0100, 40), objectSection({}), scriptSection({gameScript("Mission start", "x")})});
  EXPECT_THROW(saveScript(other, idx, e, bytesOf("longer text here")), FormatError);

  // A text length that runs past the end of the file.
  Bytes cut = image;
  writeU32(cut, toOffset(*idx.entries[static_cast<std::size_t>(e)].scriptTextPos()), 0x7FFFFFF0);
  EXPECT_THROW(saveScript(cut, idx, e, bytesOf("x")), FormatError);
}

// A script save made through the scene document, as the window and the CLI make it.
TEST(ScriptSaveFile, CommitsTheNewContent) {
  TempScene t(sampleScene());
  SceneDocument doc;
  doc.open(t.path);
  int e = entryNamed(doc.index(), "Car01");
  ScriptSave s = saveScript(doc.bytes(), doc.index(), e, bytesOf("// shorter\r\n"));
  doc.apply(*scriptSaveEdit(doc.index(), e, bytesOf("// shorter\r\n")), e);
  EXPECT_EQ(readWholeFile(t.path), s.image);
  EXPECT_TRUE(okn::fixture::scratchFilesIn(t.dir).empty());
}

TEST(ScriptSaveFile, AFailureAtAnyCommitStepLeavesTheSceneIntact) {
  for (CommitStep step : {CommitStep::Open, CommitStep::Write, CommitStep::Flush, CommitStep::Rename}) {
    for (const char* text : {"dim_act 2\r\nend\r\n", "// longer than the stored text\r\n", "end"}) {
      SCOPED_TRACE(std::string(text) + " step " + std::to_string(static_cast<int>(step)));
      Bytes original = sampleScene();
      TempScene t(original);
      SceneDocument doc;
      doc.open(t.path);
      setCommitFault(step);
      EXPECT_THROW(doc.apply(*scriptSaveEdit(doc.index(), entryNamed(doc.index(), "Mission start"), bytesOf(text)), 0),
                   FileError);
      setCommitFault(std::nullopt);
      EXPECT_EQ(readWholeFile(t.path), original);
      EXPECT_TRUE(okn::fixture::scratchFilesIn(t.dir).empty());
    }
  }
}
