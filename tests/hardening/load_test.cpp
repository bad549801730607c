// A scene far past the 8001 entries the index was first sized for: every
// entry is indexed, and the edits that reach entries near its end save
// scenes whose structure holds and whose fresh index shows the change.
#include <gtest/gtest.h>

#include "fixtures/insert_requests.h"
#include "fixtures/many_entry_scene.h"
#include "fixtures/scene_probe.h"
#include "fixtures/temp_dir.h"
#include "insertion/insert_writer.h"
#include "mainwindow/object_deletion.h"
#include "platform/file_io.h"
#include "properties/property_save.h"
#include "scene/structure_check.h"
#include "scripts/script_save.h"

using namespace okn;
using namespace okn::fixture;

namespace {

// Only the objects and sectionScripts members are read here: the scene holds the objects first,
// then that many script entries, so kEntries is the full count the index must report.
const ManyEntries kShape{24000, 40, 200, 4};
const int kEntries = kShape.objects + kShape.sectionScripts;

class LoadScene : public ::testing::Test {
 protected:
  static const Bytes& original() {
    // A function-local static is built once, on first use, and shared by every test, so the large
    // scene is generated a single time; the edit test writes it to a file instead of changing it.
    static const Bytes image = manyEntryScene(kShape);
    return image;
  }

  // The last object with a definition below `below`.
  static int definitionBelow(int below) {
    // Walks down from below - 1 and stops at the first object the fixture marks as having a
    // definition; it depends on such an object existing, since nothing stops the loop at zero.
    int i = below - 1;
    while (!manyEntryHasDefinition(kShape, i)) --i;
    return i;
  }

  // Reads the scene back the way a rebuild does and checks its structure.
  SceneIndex reopen(const std::string& path, Bytes& image) {
    // Overwrites the caller's image with the committed file, so the next edit starts from what was
    // saved rather than from the buffer it had before.
    image = readWholeFile(path);
    EXPECT_EQ(checkStructure(image), std::vector<std::string>{});
    SceneIndex idx = buildIndex(image);
    // EXPECT rather than ASSERT because this helper returns a value; the streamed message is
    // evaluated only on failure, when problem holds something to dereference.
    EXPECT_FALSE(idx.problem) << *idx.problem;
    return idx;
  }
};

}  // namespace

TEST_F(LoadScene, IndexHoldsEveryEntryWithItsPositionAndValues) {
  const Bytes& image = original();
  EXPECT_EQ(checkStructure(image), std::vector<std::string>{});
  SceneIndex idx = buildIndex(image);
  ASSERT_FALSE(idx.problem) << *idx.problem;
  ASSERT_EQ(idx.entryCount, kEntries);
  // The script section starts right behind the last object, so its first position equals the
  // object count.
  EXPECT_EQ(idx.MerkePosGameInit, kShape.objects);
  // The list holds one entry per object that has a definition, plus one per section script.
  EXPECT_EQ(idx.scriptListMap.size(),
            static_cast<std::size_t>(manyEntryDefinitionCount(kShape) + kShape.sectionScripts));

  // Objects around the old limit and at the end of the object section.
  const int last = kShape.objects - 1;
  // 8000, 8001 and 8002 straddle the old limit; the last four indices cover every residue of i % 4
  // at the end of the object section.
  for (int i : {0, 8000, 8001, 8002, 16003, last - 3, last - 2, last - 1, last}) {
    SCOPED_TRACE(i);
    EntryView e = idx.entries[i];
    Placement at = manyEntryPlacement(i);
    EXPECT_EQ(e.name(), manyEntryName(i));
    EXPECT_EQ(e.posX(), at.x);
    EXPECT_EQ(e.posZ(), at.z);
    // The fixture cycles kinds by i % 4: residue 0 is kind 2 with light values, residue 1 is kind
    // 4 with sound values, and the rest are 27 with a definition or 255 without.
    EXPECT_EQ(e.objectKind(), i % 4 == 0 ? 2 : i % 4 == 1 ? 4 : manyEntryHasDefinition(kShape, i) ? 27 : 255);
    if (i % 4 == 0) {
      EXPECT_EQ(e.lightPower(), 2.0f);
    } else if (i % 4 == 1) {
      EXPECT_EQ(e.soundVal5(), 50.0f);
    }
    // An entry is checked exactly when it has a definition, the same test that picks kind 27.
    EXPECT_EQ(e.checked(), manyEntryHasDefinition(kShape, i));
  }
  const int human = definitionBelow(kShape.objects);
  EXPECT_EQ(idx.entries[human].weight(), 80.0f);
  const std::string text = manyEntryScript(kShape);
  const Bytes script(text.begin(), text.end());
  EXPECT_EQ(storedScriptText(image, idx, human), script);

  // The scripts of the script section follow, up to the very last entry.
  for (int k : {0, kShape.sectionScripts - 1}) {
    const int i = kShape.objects + k;
    EXPECT_EQ(idx.entries[i].name(), manyEntryScriptName(k));
    EXPECT_EQ(storedScriptText(image, idx, i), script);
  }
}

TEST_F(LoadScene, EditsNearTheEndSaveSoundScenesThatReindexWithTheChange) {
  TempDir dir;
  const std::string path = dir.file("scene2.bin");
  writeFile(path, original());
  Bytes image;
  // The four edits run on one file in sequence, each starting from the index of what the previous
  // edit committed, so later expectations depend on the earlier ones.
  SceneIndex idx = reopen(path, image);
  ASSERT_EQ(idx.entryCount, kEntries);
  const std::string script = manyEntryScript(kShape);
  const int lastScript = kEntries - 1;

  {
    SCOPED_TRACE("property save of the last light");
    // Rounds the last object index down to a multiple of 4, which the kind cycle makes a light;
    // with 10 objects this gives 9 / 4 * 4 = 8.
    const int light = (kShape.objects - 1) / 4 * 4;
    props::PanelFields f = props::fieldsFromEntry(idx.entries[light]);
    f.lightPower = "4.5";
    f.lightR = "51";
    f.posX = "-12.5";
    props::SavedValues s = props::saveValues(image, idx, light, f);
    commitFile(path, s.image);
    const std::size_t before = image.size();
    idx = reopen(path, image);
    // A property save overwrites values in place, so the file keeps its size.
    EXPECT_EQ(image.size(), before);
    ASSERT_EQ(idx.entryCount, kEntries);
    EntryView e = idx.entries[light];
    EXPECT_EQ(e.name(), manyEntryName(light));
    EXPECT_EQ(e.lightPower(), 4.5f);
    EXPECT_EQ(e.posX(), -12.5f);
    EXPECT_EQ(e.posZ(), manyEntryPlacement(light).z);
    // Compared with the colour the save reports rather than with the literal text "51", so the
    // check covers only the round trip of whatever value was stored.
    EXPECT_EQ(e.lightR(), s.entry.lightR);
  }
  {
    SCOPED_TRACE("script save of the last definition, longer");
    const int human = definitionBelow(kShape.objects);
    const std::string longer = script + "// saved near the end\r\n";
    ScriptSave saved = saveScript(readWholeFile(path), idx, human, Bytes(longer.begin(), longer.end()));
    commitFile(path, saved.image);
    // A longer text must take the length-changing mode, because every entry behind it shifts.
    EXPECT_EQ(saved.mode, SaveMode::DiffLengthLarge);
    idx = reopen(path, image);
    ASSERT_EQ(idx.entryCount, kEntries);
    EXPECT_EQ(storedScriptText(image, idx, human), Bytes(longer.begin(), longer.end()));
    // The scripts behind it moved by the difference and kept their text.
    EXPECT_EQ(idx.entries[lastScript].name(), manyEntryScriptName(kShape.sectionScripts - 1));
    EXPECT_EQ(storedScriptText(image, idx, lastScript), Bytes(script.begin(), script.end()));
  }
  {
    SCOPED_TRACE("delete of a human past 8001");
    // Searching below 12000 lands on a human well past 8001; the ASSERT confirms that before the
    // deletion is judged.
    const int gone = definitionBelow(12000);
    ASSERT_GT(gone, 8001);
    const std::size_t scripts = idx.scriptListMap.size();
    Deletion d = deleteEntry(image, idx, gone);
    EXPECT_TRUE(d.definitionLen);
    commitFile(path, d.image);
    idx = reopen(path, image);
    ASSERT_EQ(idx.entryCount, kEntries - 1);
    EXPECT_EQ(entryNamed(idx, manyEntryName(gone)), -1);
    // Everything behind the deleted entry moves down one slot, so that slot now holds the next
    // entry's name and position.
    EXPECT_EQ(idx.entries[gone].name(), manyEntryName(gone + 1));
    EXPECT_EQ(idx.entries[gone].posX(), manyEntryPlacement(gone + 1).x);
    // The deleted human had a definition, so its script list entry goes too.
    EXPECT_EQ(idx.scriptListMap.size(), scripts - 1);
    EXPECT_EQ(idx.entries[idx.entryCount - 1].name(), manyEntryScriptName(kShape.sectionScripts - 1));
  }
  {
    SCOPED_TRACE("insert of a human behind the last object");
    // Taken before the insert: the new object lands at the old start of the script section, right
    // behind the last object.
    const int at = idx.MerkePosGameInit;
    Insertion ins = insertObject(image, idx, insertRequest(InsertKind::Human, "Newcomer"));
    ASSERT_TRUE(ins.definitionLen);
    commitFile(path, ins.image);
    idx = reopen(path, image);
    // The deletion and this insert cancel out in count, so lastScript again points at the last
    // section script.
    ASSERT_EQ(idx.entryCount, kEntries);
    EXPECT_EQ(idx.MerkePosGameInit, at + 1);
    EXPECT_EQ(idx.entries[at].name(), "Newcomer");
    EXPECT_EQ(idx.entries[at].objectKind(), 27);
    EXPECT_EQ(idx.entries[at].posX(), 0.0f);
    EXPECT_EQ(idx.entries[at - 1].name(), manyEntryName(kShape.objects - 1));
    EXPECT_EQ(idx.entries[lastScript].name(), manyEntryScriptName(kShape.sectionScripts - 1));
  }
}
