#include <gtest/gtest.h>

#include "fixtures/scene_builder.h"
#include "fixtures/scene_probe.h"
#include "mainwindow/object_deletion.h"
#include "platform/refusal.h"
#include "scene/chunk.h"
#include "scene/structure_check.h"

using namespace okn;
using namespace okn::fixture;

namespace {

// Deletes `name` and checks the lengths: the object section shrinks by L,
// the definition section by D (0 when none went), the root by both.
Deletion deleteAndCheck(const Bytes& image, const std::string& name, bool definitionGoes) {
  SceneIndex idx = buildIndex(image);
  int i = entryNamed(idx, name);
  EXPECT_GE(i, 0) << name;
  Deletion d = deleteEntry(image, idx, i);
  SectionLengths before = sectionLengths(image), after = sectionLengths(d.image);
  std::uint32_t D = d.definitionLen.value_or(0);
  EXPECT_EQ(d.definitionLen.has_value(), definitionGoes) << name;
  EXPECT_EQ(after.objects, before.objects - d.objectLen) << name;
  EXPECT_EQ(after.definitions, before.definitions - D) << name;
  EXPECT_EQ(after.root, before.root - d.objectLen - D) << name;
  EXPECT_EQ(d.image.size(), after.root) << name;
  EXPECT_TRUE(checkStructure(d.image).empty()) << name;
  EXPECT_EQ(entryNamed(buildIndex(d.image), name), -1) << name;
  return d;
}

}  // namespace

TEST(ObjectDeletion, ObjectsWithDefinitionDataLoseBoth) {
  const Bytes image = sampleScene();
  for (const char* name : {"Thomas", "Box01", "DoorA", "Car01", "Crate"}) deleteAndCheck(image, name, true);
  // The other definitions stay where they were, only moved.
  SceneIndex after = buildIndex(deleteAndCheck(image, "Crate", true).image);
  EXPECT_EQ(after.entries[entryNamed(after, "Box01")].weight, 26.4071f);
  EXPECT_TRUE(after.entries[entryNamed(after, "Car01")].checked);
}

TEST(ObjectDeletion, LightsSoundsAndPlainObjectsLoseOnlyTheirObject) {
  const Bytes image = sampleScene();
  for (const char* name : {"Light01", "LightIns", "Sound01", "SoundIns", "Sector", "AVeryLon"})
    deleteAndCheck(image, name, false);
}

TEST(ObjectDeletion, LastObjectBeforeTheDefinitionSection) {
  // The definition section follows the object section directly: after the
  // cut it begins where the last object began.
  Bytes image = scene({objectSection({modelObject("Box01", "box.i3d"), modelObject("Crate", "crate.i3d")}),
                       definitionSection({definition("Box01", 35, thingData(2.0f, 1)),
                                          definition("Crate", 5, otherData("// crate\r\n"))}),
                       scriptSection({gameScript("Main", "end\r\n")})});
  Deletion d = deleteAndCheck(image, "Crate", true);
  SceneIndex idx = buildIndex(d.image);
  EXPECT_EQ(idx.entries.size(), 2u);
  EXPECT_EQ(idx.entries[0].weight, 2.0f);
  // Deleting everything leaves empty sections.
  Deletion none = deleteAndCheck(d.image, "Box01", true);
  EXPECT_EQ(sectionLengths(none.image).objects, 6u);
  EXPECT_EQ(sectionLengths(none.image).definitions, 6u);
}

TEST(ObjectDeletion, NamesWithLinaOrSoundsWithoutARecordedDefinitionKeepTheDefinitions) {
  // "Carolina" has no definition of its own: the definition section stays
  // as it is (no position is taken from an unfilled value).
  Bytes image = scene({objectSection({modelObject("Carolina", "car.i3d"), modelObject("Box01", "box.i3d")}),
                       definitionSection({definition("Box01", 35, thingData(2.0f, 1))})});
  Deletion d = deleteAndCheck(image, "Carolina", false);
  EXPECT_EQ(buildIndex(d.image).entries[0].weight, 2.0f);
}

TEST(ObjectDeletion, ScriptSectionEntriesAreRefused) {
  const Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
  for (int i : {idx.MerkePosGameInit, idx.entryCount - 1}) {
    try {
      deleteEntry(image, idx, i);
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
  EXPECT_EQ(d.image.size(), readU32(d.image, 2));
  EXPECT_TRUE(checkStructure(d.image).empty());
}

TEST(ObjectDeletion, AnIndexThatNoLongerFitsTheFileChangesNothing) {
  Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
  IndexEntry& e = idx.entries[entryNamed(idx, "Thomas")];
  e.scriptChunkPos = *e.scriptChunkPos + 1;  // not a definition's position
  EXPECT_THROW(deleteEntry(image, idx, entryNamed(idx, "Thomas")), FormatError);
}
