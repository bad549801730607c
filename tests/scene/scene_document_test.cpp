// The open scene as one owner: edits committed only over the file it read,
// the index built from the bytes it holds, and an undo history.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/object_deletion.h"
#include "platform/refusal.h"
#include "scene/entry_lookup.h"
#include "scene/scene_document.h"
#include "scripts/script_save.h"

using namespace okn;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<SceneEdit> deleting(const std::string& name) {
  return makeEdit("Delete " + name, [name](const Bytes& image, const SceneIndex& index) {
    int i = resolveEntry(index, name);
    return EditResult{deleteEntry(image, index, i).image, i};
  });
}

std::unique_ptr<SceneEdit> savingScript(int entry, const std::string& text) {
  return makeEdit("Save script", [entry, text](const Bytes& image, const SceneIndex& index) {
    return EditResult{saveScript(image, index, entry, fixture::bytesOf(text)).image, entry};
  });
}

struct Opened {
  fixture::TempDir dir;
  std::string path = dir.file("scene2.bin");
  SceneDocument doc;
  explicit Opened(const Bytes& scene = fixture::sampleScene()) {
    fixture::writeFile(path, scene);
    doc.open(path);
  }
  void expectHolds(const Bytes& bytes) const {
    EXPECT_EQ(doc.bytes(), bytes);
    EXPECT_EQ(readWholeFile(path), bytes);
    EXPECT_EQ(doc.index().entries.size(), buildIndex(bytes).entries.size());
  }
};

}  // namespace

// Undo and redo put back the exact bytes, on disk and in the document, and
// the index always describes the bytes held.
TEST(SceneDocument, UndoAndRedoRestoreTheExactBytes) {
  Opened o;
  const Bytes original = o.doc.bytes();
  const int scriptEntry = o.doc.index().MerkePosGameInit;
  o.doc.apply(*savingScript(scriptEntry, "// a much longer script than the one before\r\nend\r\n"), 0);
  const Bytes afterSave = o.doc.bytes();
  o.doc.apply(*deleting("Thomas"), scriptEntry);
  const Bytes afterDelete = o.doc.bytes();
  EXPECT_EQ(o.doc.undoName(), "Delete Thomas");
  o.expectHolds(afterDelete);

  EXPECT_EQ(o.doc.undo(), scriptEntry);
  o.expectHolds(afterSave);
  o.doc.undo();
  o.expectHolds(original);
  EXPECT_FALSE(o.doc.canUndo());
  EXPECT_EQ(o.doc.redoName(), "Save script");
  o.doc.redo();
  o.doc.redo();
  o.expectHolds(afterDelete);
  EXPECT_FALSE(o.doc.canRedo());
  // A new edit after an undo drops what was undone.
  o.doc.undo();
  o.doc.apply(*deleting("Light01"), 0);
  EXPECT_FALSE(o.doc.canRedo());
}

// Another program's change between the read and an edit, or an undo: refused,
// nothing written, the history kept; after a reload the edit goes through.
TEST(SceneDocument, AChangeOnDiskIsNeverWrittenOver) {
  Opened o;
  o.doc.apply(*deleting("Thomas"), 0);
  const Bytes theirs = fixture::sampleScene();
  fixture::writeFile(o.dir.file("theirs.bin"), theirs);
  fs::rename(o.dir.file("theirs.bin"), o.path);
  const Bytes held = o.doc.bytes();

  EXPECT_FALSE(o.doc.unchangedOnDisk());
  EXPECT_THROW(o.doc.apply(*deleting("Light01"), 0), FileChangedError);
  EXPECT_THROW(o.doc.undo(), FileChangedError);
  EXPECT_TRUE(o.doc.canUndo());
  EXPECT_EQ(o.doc.bytes(), held);
  EXPECT_EQ(readWholeFile(o.path), theirs);

  o.doc.reload();
  EXPECT_FALSE(o.doc.canUndo());
  o.doc.apply(*deleting("Thomas"), 0);
  EXPECT_EQ(readWholeFile(o.path), o.doc.bytes());
}

// The document lets go of the bytes it held while a commit writes the new
// ones: a commit that fails makes them again, exact, for an undo and a redo.
TEST(SceneDocument, ACommitThatFailsPutsBackTheBytesHeld) {
  for (bool redoing : {false, true}) {
    SCOPED_TRACE(redoing ? "redo" : "undo");
    Opened o;
    o.doc.apply(*deleting("Thomas"), 0);
    if (redoing) o.doc.undo();
    const Bytes held = o.doc.bytes();
    const std::size_t entries = o.doc.index().entries.size();
    const Bytes theirs = fixture::sampleScene();
    fixture::writeFile(o.dir.file("theirs.bin"), theirs);
    fs::rename(o.dir.file("theirs.bin"), o.path);

    EXPECT_THROW(redoing ? o.doc.redo() : o.doc.undo(), FileChangedError);
    EXPECT_EQ(o.doc.bytes(), held);
    EXPECT_EQ(o.doc.index().entries.size(), entries);
    EXPECT_TRUE(redoing ? o.doc.canRedo() : o.doc.canUndo());
    EXPECT_EQ(readWholeFile(o.path), theirs);
  }
}

// An edit that refuses changes nothing, and its refusal is the edit's own.
TEST(SceneDocument, ARefusedEditChangesNothing) {
  Opened o;
  const Bytes before = o.doc.bytes();
  auto refusing = makeEdit("Insert", [](const Bytes&, const SceneIndex&) -> EditResult {
    throw Refusal("Put another! (Name already known)", "Name");
  });
  EXPECT_THROW(o.doc.apply(*refusing, 0), Refusal);
  o.expectHolds(before);
  EXPECT_FALSE(o.doc.canUndo());
}

// The history keeps what each edit spliced, not copies of the scene.
TEST(SceneDocument, TheHistoryHoldsSplicesNotCopies) {
  Bytes big;
  {
    Bytes sample = fixture::sampleScene();
    big = sample;
  }
  Opened o;
  for (const char* name : {"Thomas", "Light01"}) o.doc.apply(*deleting(name), 0);
  EXPECT_LT(o.doc.historyBytes(), o.doc.bytes().size() / 2);
}
