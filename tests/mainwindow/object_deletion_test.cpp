/*
 * Tests deleteEntry, which cuts one object out of a scene image using a prebuilt SceneIndex and
 * returns the new image with the lengths it removed. Each deletion goes through deleteAndCheck,
 * which compares the section lengths before and after with sizes from the same fixture builders
 * the scenes were made with. sampleSizes lists these sizes for the sample scene, keyed by the name
 * the index reports. The remaining tests cover edge cases: the last object before the definition
 * section, a name with no definition, a refusal for script entries, trailing bytes after the root,
 * and an index that no longer matches the file.
 */
#include <gtest/gtest.h>

#include "fixtures/index_edit.h"
#include "fixtures/scene_builder.h"
#include "fixtures/scene_probe.h"
#include "mainwindow/object_deletion.h"
#include "platform/refusal.h"
#include "scene/chunk.h"
#include "scene/structure_check.h"

using namespace okn;
using namespace okn::fixture;

namespace {

// Deletes `name` and checks the lengths against the sizes of the chunks the
// scene was built from: the object section shrinks by the object's size, the
// definition section by the definition's (none: nothing), the root by both.
Deletion deleteAndCheck(const Bytes& image, const std::string& name, std::size_t objectSize,
                        std::optional<std::size_t> definitionSize) {
  SceneIndex idx = buildIndex(image);
  int i = entryNamed(idx, name);
  EXPECT_GE(i, 0) << name;
  Deletion d = deleteEntry(image, idx, i);
  SectionLengths before = sectionLengths(image), after = sectionLengths(d.image);
  // D is 0 when there is no definition, so the same subtraction formulas below fit both kinds of
  // object.
  std::size_t D = definitionSize.value_or(0);
  EXPECT_EQ(d.objectLen, objectSize) << name;
  EXPECT_EQ(d.definitionLen.has_value(), definitionSize.has_value()) << name;
  EXPECT_EQ(after.objects, before.objects - objectSize) << name;
  EXPECT_EQ(after.definitions, before.definitions - D) << name;
  EXPECT_EQ(after.root, before.root - objectSize - D) << name;
  EXPECT_EQ(d.image.size(), image.size() - objectSize - D) << name;
  // An empty list from checkStructure means the cut image still parses with consistent chunk
  // lengths.
  EXPECT_TRUE(checkStructure(d.image).empty()) << name;
  // entryNamed gives -1 when no entry has the name, so the deleted object must be gone from a
  // fresh index.
  EXPECT_EQ(entryNamed(buildIndex(d.image), name), -1) << name;
  return d;
}

// The sample scene's chunks, as sizes: only names, texts and data lengths count.
struct Sized {
  const char* name;
  std::size_t object;
  std::optional<std::size_t> definition;
};

// Built once on first use; zeros and empty values stand wherever they do not change a chunk's
// size. Lights, sounds, Sector and the long-named model carry nullopt because they have no
// definition to remove.
const std::vector<Sized>& sampleSizes() {
  static const std::vector<Sized> sizes = {
      {"Thomas", modelObject("Thomas", "thomas.i3d").size(),
       definition("Thomas", 27, humanData(0, 0, 0, 0, "dim_flt 0\r\nlabel 1\r\n")).size()},
      {"Box01", modelObject("Box01", "box.i3d").size(), definition("Box01", 35, thingData(0, 0)).size()},
      {"DoorA", modelObject("DoorA", "door.i3d").size(), definition("DoorA.i3d", 6, doorData("glass")).size()},
      {"Car01", modelObject("Car01", "blackha00.i3d").size(),
       definition("Car01", 4, doorData("", "// car script\r\nend\r\n")).size()},
      {"Crate", modelObject("Crate", "crate.i3d").size(), definition("Crate", 5, otherData("//////////")).size()},
      {"Light01", lightObject("Light01", {}, 0, 0, 0, 0).size(), std::nullopt},
      {"LightIns", lightObject("LightIns", {}, 0, 0, 0, 0, true).size(), std::nullopt},
      {"Sound01", soundObject("Sound01", {}, "birds.wav", 0, {}).size(), std::nullopt},
      {"SoundIns", soundObject("SoundIns", {}, "river.wav", 0, {}, true).size(), std::nullopt},
      {"Sector", untypedObject("Sector").size(), std::nullopt},
      {"AVeryLon", modelObject("AVeryLongObjectNameThatRunsPastTheFiftyByteCapOfNames", "x.i3d").size(), std::nullopt},
  };
  return sizes;
}

// Throws for a name missing from the table, so a test cannot silently check against zero sizes.
Deletion deleteFromSample(const Bytes& image, const std::string& name) {
  for (const Sized& s : sampleSizes())
    if (s.name == name) return deleteAndCheck(image, name, s.object, s.definition);
  throw std::runtime_error("no size for " + name);
}

}  // namespace

TEST(ObjectDeletion, ObjectsWithDefinitionDataLoseBoth) {
  const Bytes image = sampleScene();
  // Each deletion starts from the same unchanged image, so the cases do not depend on one another.
  for (const char* name : {"Thomas", "Box01", "DoorA", "Car01", "Crate"}) deleteFromSample(image, name);
  // The other definitions stay where they were, only moved.
  SceneIndex after = buildIndex(deleteFromSample(image, "Crate").image);
  EXPECT_EQ(after.entries[entryNamed(after, "Box01")].weight(), 26.4071f);
  EXPECT_TRUE(after.entries[entryNamed(after, "Car01")].checked());
}

TEST(ObjectDeletion, LightsSoundsAndPlainObjectsLoseOnlyTheirObject) {
  const Bytes image = sampleScene();
  for (const char* name : {"Light01", "LightIns", "Sound01", "SoundIns", "Sector", "AVeryLon"})
    deleteFromSample(image, name);
}

TEST(ObjectDeletion, LastObjectBeforeTheDefinitionSection) {
  // The definition section follows the object section directly: after the
  // cut it begins where the last object began.
  Bytes image = scene({objectSection({modelObject("Box01", "box.i3d"), modelObject("Crate", "crate.i3d")}),
                       definitionSection({definition("Box01", 35, thingData(2.0f, 1)),
                                          definition("Crate", 5, otherData("// crate\r\n"))}),
                       scriptSection({gameScript("Main", "end\r\n")})});
  Deletion d = deleteAndCheck(image, "Crate", modelObject("Crate", "crate.i3d").size(),
                              definition("Crate", 5, otherData("// crate\r\n")).size());
  SceneIndex idx = buildIndex(d.image);
  EXPECT_EQ(idx.entries.size(), 2u);
  EXPECT_EQ(idx.entries[0].weight(), 2.0f);
  // Deleting everything leaves empty sections.
  Deletion none = deleteAndCheck(d.image, "Box01", modelObject("Box01", "box.i3d").size(),
                                 definition("Box01", 35, thingData(2.0f, 1)).size());
  // 6 bytes is a section's header alone, with no children left.
  EXPECT_EQ(sectionLengths(none.image).objects, 6u);
  EXPECT_EQ(sectionLengths(none.image).definitions, 6u);
}

TEST(ObjectDeletion, NamesWithLinaOrSoundsWithoutARecordedDefinitionKeepTheDefinitions) {
  // "Carolina" has no definition of its own: the definition section stays
  // as it is (no position is taken from an unfilled value).
  Bytes image = scene({objectSection({modelObject("Carolina", "car.i3d"), modelObject("Box01", "box.i3d")}),
                       definitionSection({definition("Box01", 35, thingData(2.0f, 1))})});
  // No definition size is passed, so deleteAndCheck demands that the definition section and the
  // root shrink by the object alone.
  Deletion d = deleteAndCheck(image, "Carolina", modelObject("Carolina", "car.i3d").size(), std::nullopt);
  EXPECT_EQ(buildIndex(d.image).entries[0].weight(), 2.0f);
}

TEST(ObjectDeletion, ScriptSectionEntriesAreRefused) {
  const Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
  // Both the GameInit marker entry and the last entry belong to the script section.
  for (int i : {idx.MerkePosGameInit, idx.entryCount - 1}) {
    try {
      deleteEntry(image, idx, i);
      // Reached only when deleteEntry returned normally instead of refusing.
      ADD_FAILURE() << i;
    } catch (const Refusal& e) {
      EXPECT_EQ(e.prompt, "Could not be deleted!");
      EXPECT_EQ(e.title, "Delete Model");
    }
  }
}

TEST(ObjectDeletion, BytesBehindTheRootAreCut) {
  Bytes image = sampleScene();
  image.insert(image.end(), {1, 2, 3});
  SceneIndex idx = buildIndex(image);
  Deletion d = deleteEntry(image, idx, entryNamed(idx, "Light01"));
  // The root length sits at offset 2; equality shows the 3 appended bytes were dropped along with
  // the object.
  EXPECT_EQ(d.image.size(), readU32(d.image, 2));
  EXPECT_TRUE(checkStructure(d.image).empty());
}

TEST(ObjectDeletion, AnIndexThatNoLongerFitsTheFileChangesNothing) {
  Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
  const int thomas = entryNamed(idx, "Thomas");
  EntryValues e = idx.entries[thomas].values();
  // Moving the recorded position by one byte leaves it on no chunk boundary, so the definition
  // cannot be located.
  e.scriptChunkPos = *e.scriptChunkPos + 1;  // not a definition's position
  idx = withEntryValues(idx, thomas, e);
  EXPECT_THROW(deleteEntry(image, idx, entryNamed(idx, "Thomas")), FormatError);
}
