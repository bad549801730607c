#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "fixtures/scene_builder.h"
#include "platform/refusal.h"
#include "properties/property_save.h"
#include "scene/chunk.h"

using namespace okn;
using namespace okn::props;

namespace {

class PropertySave : public ::testing::Test {
 protected:
  Bytes image = fixture::sampleScene();
  SceneIndex idx = buildIndex(image);

  int at(const std::string& name) const {
    for (std::size_t i = 0; i < idx.entries.size(); ++i)
      if (idx.entries[i].name == name) return static_cast<int>(i);
    throw std::runtime_error("no entry " + name);
  }
  PanelFields shown(int i) const { return fieldsFromEntry(idx.entries[i]); }

  // The refusal a save gives, or "" when it passes.
  std::string refusal(int i, const PanelFields& f) const {
    try {
      saveValues(image, idx, i, f);
      return "";
    } catch (const Refusal& r) {
      return r.prompt + " | " + r.title;
    }
  }
};

}  // namespace

TEST_F(PropertySave, UnchangedFieldsRewriteTheSameBytes) {
  // Every kind except the light (its rotation is fixed) saves back to the very bytes.
  for (const char* name : {"Sound01", "SoundIns", "Thomas", "Box01", "DoorA", "Car01", "Crate", "AVeryLon"}) {
    int i = at(name);
    ASSERT_TRUE(canSaveValues(idx, i)) << name;
    EXPECT_EQ(saveValues(image, idx, i, shown(i)).image, image) << name;
  }
}

TEST_F(PropertySave, ChecksInOrderWithTheirPromptsAndTitles) {
  struct Case {
    const char* entry;
    std::function<void(PanelFields&)> edit;
    const char* want;  // "" = accepted
  } cases[] = {
      {"Light01", [](PanelFields& f) { f.Text20 = "5.5"; }, ""},
      {"Light01", [](PanelFields& f) { f.Text20 = "6"; }, "Value 0 ... 5 | Light brightness"},
      {"Light01", [](PanelFields& f) { f.Text20 = "-0.1"; }, "Value 0 ... 5 | Light brightness"},
      {"Light01", [](PanelFields& f) { f.Text20 = "bright"; }, "Put numeric | Light brightness"},
      {"Light01", [](PanelFields& f) { f.Text15 = "256"; }, "Value 0 ... 255 | Green"},
      // An empty translation field comes before every other check.
      {"Light01", [](PanelFields& f) { f.Text6 = ""; f.Text20 = "9"; }, "Fill all fields | "},
      {"Thomas", [](PanelFields& f) { f.Text22 = "1"; }, ""},
      {"Thomas", [](PanelFields& f) { f.Text22 = "0"; }, ""},
      {"Thomas", [](PanelFields& f) { f.Text22 = "1.01"; }, "Value 0 ... 1 | Agression"},
      {"Thomas", [](PanelFields& f) { f.Text22 = "-0.1"; }, "Value 0 ... 1 | Agression"},
      {"Thomas", [](PanelFields& f) { f.Text22 = "x"; }, "Put numeric | Aggression"},
      {"Thomas", [](PanelFields& f) { f.Text21 = ""; }, "Put numeric | Weight"},
      {"Thomas", [](PanelFields& f) { f.Text23 = "31"; }, ""},
      {"Thomas", [](PanelFields& f) { f.Text23 = "256"; }, "Value 0 ... 255 | Sex"},
      {"Thomas", [](PanelFields& f) { f.Text23 = "-1"; }, "Value 0 ... 255 | Sex"},
      {"Thomas", [](PanelFields& f) { f.Text23 = "2.5"; }, "Put a whole number | Sex"},
      {"Thomas", [](PanelFields& f) { f.Combo3 = 3; }, "Value 0, 2, 4, 8, 16, 32, 64 or 128 | Behaviour"},
      {"Box01", [](PanelFields& f) { f.Text13 = "1e39"; }, "Value too large | Weight"},
      {"Box01", [](PanelFields& f) { f.Combo1 = 9; }, "Value 0 ... 8 | Sound"},
      {"Sound01", [](PanelFields& f) { f.Text28 = "a"; }, "Put numeric | Volume"},
      {"Sound01", [](PanelFields& f) { f.Text29 = "nan"; }, "Put numeric | Info1"},
      {"Sound01", [](PanelFields& f) { f.Text33 = "inf"; }, "Put numeric | Info2"},
      {"Sound01", [](PanelFields& f) { f.Text34 = ""; }, "Put numeric | Info3"},
      {"Sound01", [](PanelFields& f) { f.Text31 = "?"; }, "Put numeric | Distance 1"},
      // Kind checks come before the transform checks.
      {"Sound01", [](PanelFields& f) { f.Text5 = "x"; f.Text29 = "y"; }, "Put numeric | Info1"},
      {"Crate", [](PanelFields& f) { f.Text7 = "1.2.3"; }, "Put numeric | Translation"},
      {"Crate", [](PanelFields& f) { f.Text10 = "big"; }, "Put numeric | Size"},
      {"Crate", [](PanelFields& f) { f.Text11 = "180"; }, ""},
      {"Crate", [](PanelFields& f) { f.Text11 = "-180"; }, ""},
      {"Crate", [](PanelFields& f) { f.Text11 = "180.5"; }, "Value -180 ... 180 | Vert Rotation"},
      {"Crate", [](PanelFields& f) { f.Text11 = ""; }, "Put numeric | Vert Rotation"},
  };
  for (const Case& c : cases) {
    int i = at(c.entry);
    PanelFields f = shown(i);
    c.edit(f);
    EXPECT_EQ(refusal(i, f), c.want) << c.entry;
  }
}

TEST_F(PropertySave, WritesAtTheRecordedPositionsAndTheIndexFollows) {
  struct Case {
    const char* entry;
    std::function<void(PanelFields&)> edit;
  } cases[] = {
      {"Light01", [](PanelFields& f) { f.Text20 = "5.5"; f.Text14 = "51"; f.Text5 = "-1.25"; }},
      {"Box01", [](PanelFields& f) { f.Text13 = "12.5"; f.Combo1 = 8; f.Text9 = "2"; }},
      {"Thomas", [](PanelFields& f) { f.Text22 = "1"; f.Text21 = "95"; f.Text23 = "30"; f.Combo3 = 64; }},
      {"SoundIns", [](PanelFields& f) { f.Text28 = "3"; f.Text29 = "1"; f.Text31 = "7"; f.Text34 = "100"; }},
      {"Crate", [](PanelFields& f) { f.Text11 = "30"; f.Text10 = "0.5"; }},
  };
  for (const Case& c : cases) {
    int i = at(c.entry);
    PanelFields f = shown(i);
    c.edit(f);
    SavedValues s = saveValues(image, idx, i, f);
    ASSERT_EQ(s.image.size(), image.size()) << c.entry;
    // A fresh index of the new file holds exactly the values the save reports.
    IndexEntry reread = buildIndex(s.image).entries[i];
    IndexEntry& e = s.entry;
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(reread.posX, e.posX);
    EXPECT_EQ(reread.scaleY, e.scaleY);
    EXPECT_EQ(reread.scaleZ, e.scaleZ);
    EXPECT_EQ(reread.rotB, e.rotB);
    EXPECT_EQ(reread.rotC, e.rotC);
    EXPECT_EQ(reread.rotA, e.rotA);
    EXPECT_EQ(reread.rotD, e.rotD);
    EXPECT_EQ(reread.lightPower, e.lightPower);
    EXPECT_EQ(reread.lightR, e.lightR);
    EXPECT_EQ(reread.weight, e.weight);
    EXPECT_EQ(reread.thingSound, e.thingSound);
    EXPECT_EQ(reread.humanBehaviour, e.humanBehaviour);
    EXPECT_EQ(reread.humanSex, e.humanSex);
    EXPECT_EQ(reread.humanAggression, e.humanAggression);
    EXPECT_EQ(reread.soundType, e.soundType);
    EXPECT_EQ(reread.soundVal2, e.soundVal2);
    EXPECT_EQ(reread.soundVal5, e.soundVal5);
  }
  int light = at("Light01");
  PanelFields f = shown(light);
  f.Text20 = "5.5";
  f.Text14 = "51";
  IndexEntry e = saveValues(image, idx, light, f).entry;
  EXPECT_EQ(e.lightPower, 5.5f);
  EXPECT_EQ(e.lightR, 0.2f);
  EXPECT_EQ(e.lightG, 0.5f);  // untouched field: the stored float
  int crate = at("Crate");
  f = shown(crate);
  f.Text11 = "30";
  EXPECT_EQ(saveValues(image, idx, crate, f).entry.rotC, 0.5f);
}

TEST_F(PropertySave, ALightGetsTheFixedRotationWhateverThePanelShows) {
  int i = at("LightIns");
  idx.entries[i].rotB = 0.25f;  // as a slider would have left it
  PanelFields f = shown(i);
  f.Text11 = "45";
  SavedValues s = saveValues(image, idx, i, f);
  const std::uint8_t want[16] = {0xC5, 0xC5, 0x33, 0x3F, 0x70, 0x31, 0x36, 0xBF,
                                 0x2A, 0xBC, 0x98, 0x3C, 0xC4, 0x27, 0x5A, 0xBB};
  std::size_t rot = toOffset(*idx.entries[i].positionDataPos) + 18;
  EXPECT_EQ(std::memcmp(s.image.data() + rot, want, 16), 0);
  EXPECT_EQ(s.entry.rotB, 0.70223647f);
  EXPECT_EQ(s.entry.rotD, -0.0033287862f);
  // Only the rotation changed.
  Bytes expected = image;
  std::memcpy(expected.data() + rot, want, 16);
  EXPECT_EQ(s.image, expected);
}

TEST_F(PropertySave, NoComboItemKeepsTheStoredValue) {
  int box = at("Box01");
  PanelFields f = shown(box);
  f.Combo1.reset();
  f.Text13 = "3";
  SavedValues s = saveValues(image, idx, box, f);
  std::size_t sound = toOffset(*idx.entries[box].thingSoundPos);
  EXPECT_EQ(readU32(s.image, sound), 3u);
  EXPECT_EQ(s.entry.thingSound, 3);

  int human = at("Thomas");
  f = shown(human);
  f.Combo3.reset();
  f.Text23 = "7";
  s = saveValues(image, idx, human, f);
  std::size_t behaviour = toOffset(*idx.entries[human].humanBehaviourPos);
  EXPECT_EQ(s.image[behaviour], 4);
  EXPECT_EQ(s.image[behaviour + 4], 7);
}

TEST_F(PropertySave, EntriesWithoutValuesAreNotSaved) {
  for (const char* name : {"Sector", "Mission start", "GameInitEnd"}) {
    int i = at(name);
    EXPECT_FALSE(canSaveValues(idx, i)) << name;
    EXPECT_THROW(saveValues(image, idx, i, shown(i)), Refusal) << name;
  }
  EXPECT_FALSE(canSaveValues(idx, -1));
  EXPECT_FALSE(canSaveValues(idx, 999));
}
