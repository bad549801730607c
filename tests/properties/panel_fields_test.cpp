/*
 * Checks how an entry's stored values become the panel's texts and controls: light colour as texts
 * on a 0 to 255 scale with matching slider steps, the kind panel and combo items an entry shows,
 * and whether a sound's type locks its values. Entries come from fixture scenes indexed with
 * buildIndex and looked up by name or position.
 */
#include <gtest/gtest.h>

#include "fixtures/scene_builder.h"
#include "properties/panel_fields.h"

using namespace okn;
using namespace okn::props;

namespace {
// Returns the first entry with exactly this name and throws when none has it, so a misspelt name
// fails the test.
EntryView entryNamed(const SceneIndex& idx, const std::string& name) {
  for (const auto& e : idx.entries)
    if (e.name() == name) return e;
  throw std::runtime_error("no entry " + name);
}
}  // namespace

TEST(PanelFields, LightColourAsFieldsAndSliders) {
  SceneIndex idx = buildIndex(fixture::sampleScene());
  // Colour fractions are shown times 255, so 0.5 becomes 127.5; its slider then takes the even
  // step 128.
  PanelFields f = fieldsFromEntry(entryNamed(idx, "Light01"));  // colour 1.0, 0.5, 0.0
  EXPECT_EQ(f.lightR, "255");
  EXPECT_EQ(f.lightG, "127.5");
  EXPECT_EQ(f.lightB, "0");
  EXPECT_EQ(colourSlider(f.lightR), 255);
  EXPECT_EQ(colourSlider(f.lightG), 128);
  EXPECT_EQ(colourSlider(f.lightB), 0);
  EXPECT_EQ(f.lightPower, "3.5");
  // Halves go to the even slider step; values past the ends stay on the slider.
  EXPECT_EQ(colourSlider("126.5"), 126);
  // Values past either end stay on the slider, 382.5 at 255 and -3 at 0, and text that is no
  // number puts it at 0.
  EXPECT_EQ(colourSlider("382.5"), 255);
  EXPECT_EQ(colourSlider("-3"), 0);
  EXPECT_EQ(colourSlider("x"), 0);
}

TEST(PanelFields, KindsAndComboItems) {
  SceneIndex idx = buildIndex(fixture::scene({
      fixture::objectSection({fixture::modelObject("Devod", "devod.i3d"), fixture::modelObject("Odd", "o.i3d"),
                              fixture::modelObject("Quiet", "q.i3d"), fixture::modelObject("Thomas", "t.i3d")}),
      fixture::definitionSection({
          fixture::definition("Devod", 27, fixture::humanData(8, 1, 0.5f, 70, "")),
          fixture::definition("Odd", 27, fixture::humanData(3, 30, 0.5f, 70, "")),
          fixture::definition("Quiet", 35, fixture::thingData(2, -1)),
          fixture::definition("Thomas", 27, fixture::humanData(128, 29, 1, 70, "")),
      }),
  }));
  ASSERT_EQ(idx.entries.size(), 4u);
  EXPECT_EQ(idx.entries[0].objectKind(), 27);
  EXPECT_EQ(panelKind(idx.entries[0]), kPlayer);  // "Devod" shows no kind panel
  EXPECT_EQ(panelKind(idx.entries[1]), kHuman);

  PanelFields odd = fieldsFromEntry(idx.entries[1]);
  EXPECT_FALSE(odd.humanBehaviour);  // 3 is no item's data: nothing chosen for this entry
  EXPECT_EQ(odd.humanSex, "30");
  EXPECT_FALSE(fieldsFromEntry(idx.entries[2]).thingSound);  // 255: no sound
  EXPECT_EQ(fieldsFromEntry(idx.entries[3]).humanBehaviour, 128);
  // itemWithData gives the index of the item holding a data value: 128 is held by behaviour item
  // 7.
  EXPECT_EQ(itemWithData(kBehaviourItems, 128), 7);
  // Data 3 is held by the first sound type item, index 0.
  EXPECT_EQ(itemWithData(kSoundTypeItems, 3), 0);
}

TEST(PanelFields, SoundOfTypeGeneral) {
  SceneIndex idx = buildIndex(fixture::sampleScene());
  EntryView s = entryNamed(idx, "Sound01");
  PanelFields f = fieldsFromEntry(s);
  EXPECT_EQ(f.soundType, "3");
  // Sound01's type 3 locks its values; SoundIns's type does not.
  EXPECT_TRUE(soundValuesLocked(*s.soundType()));
  EXPECT_FALSE(soundValuesLocked(*entryNamed(idx, "SoundIns").soundType()));
  EXPECT_EQ(f.soundVal1, "0.8");
  EXPECT_EQ(f.soundVal5, "80");
}
