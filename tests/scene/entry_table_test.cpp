// The packed entry table: values read back as they went in, entries without
// kind values take no rows, and dropping the last entry takes its rows and
// names with it (an object whose reading fails leaves nothing behind).
#include <gtest/gtest.h>

#include "scene/entry_table.h"

using namespace okn;

namespace {

EntryValues light(const std::string& name) {
  EntryValues v;
  v.name = name;
  v.entryChunkPos = 7;
  v.objectKind = 2;
  v.posX = 1.5f;
  v.lightPower = 2.0f;
  v.modelName = name + ".i3d";
  return v;
}

}  // namespace

TEST(EntryTable, ValuesReadBackThroughTheAccessors) {
  EntryTable t;
  t.push_back(light("Lamp"));
  EntryValues script;
  script.name = "GameInitEnd";
  script.checked = true;
  script.scriptChunkPos = 99;
  t.push_back(script);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].name(), "Lamp");
  EXPECT_EQ(t[0].entryChunkPos(), 7u);
  EXPECT_EQ(t[0].posX(), 1.5f);
  EXPECT_EQ(t[0].lightPower(), 2.0f);
  EXPECT_EQ(t[0].modelName(), "Lamp.i3d");
  EXPECT_FALSE(t[0].soundFile());
  EXPECT_FALSE(t[0].scriptChunkPos());
  EXPECT_EQ(t[1].name(), "GameInitEnd");
  EXPECT_TRUE(t[1].checked());
  EXPECT_EQ(t[1].scriptChunkPos(), 99u);
  EXPECT_FALSE(t[1].posX());
  EXPECT_EQ(t[1].values().name, "GameInitEnd");
  EXPECT_EQ(t[0].values().modelName, "Lamp.i3d");
}

TEST(EntryTable, DroppingTheLastEntryTakesItsRowsAndNames) {
  EntryTable t;
  t.push_back(light("First"));
  const std::size_t bytes = t.storedBytes();
  PackedEntry& e = t.add("Second");
  e.objectKind = 4;
  PlacementValues place;
  place.posX = 9.0f;
  t.setPlacement(1, place);
  t.setSound(1, SoundValues{}, t.addName("birds.wav"));
  t.pop_back();
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(t.storedBytes(), bytes);
  // A new entry gets fresh rows, not the dropped one's values.
  t.add("Third");
  EXPECT_FALSE(t[1].posX());
  EXPECT_FALSE(t[1].soundFile());
  EXPECT_EQ(t[1].name(), "Third");
  EXPECT_EQ(t[0].modelName(), "First.i3d");
}
