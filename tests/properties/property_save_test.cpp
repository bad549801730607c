/*
 * Checks saveValues, which turns an entry's panel texts into bytes of the scene image: refusals
 * with their prompts and titles in a fixed check order, writes that touch only the value bytes,
 * the fixed rotation a light gets, stored values kept where a combo shows no item, and entries
 * that cannot be saved at all. Most tests share the sample scene and its index; the transform test
 * builds its own objects. A save is checked three ways: a fresh index of the saved image, the
 * entry values returned with it, and a scan for bytes changed outside the value fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "fixtures/index_edit.h"
#include "fixtures/scene_builder.h"
#include "fixtures/scene_probe.h"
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

  // Returns the index of the first entry with the name, throwing when none has it.
  int at(const std::string& name) const {
    for (std::size_t i = 0; i < idx.entries.size(); ++i)
      if (idx.entries[i].name() == name) return static_cast<int>(i);
    throw std::runtime_error("no entry " + name);
  }
  // The texts the panel would show for the entry, the starting point of every edit.
  PanelFields shown(int i) const { return fieldsFromEntry(idx.entries[i]); }

  // The refusal a save gives, or "" when it passes.
  std::string refusal(int i, const PanelFields& f) const {
    // The result joins prompt and title as "prompt | title", so a refusal without a title ends in
    // the separator, as in "Fill all fields | ".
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
    // Saving the shown texts must give back every byte, so each text has to read back to its
    // stored value.
    EXPECT_EQ(saveValues(image, idx, i, shown(i)).image, image) << name;
  }
}

// Each case edits one or two of the shown texts and expects the first refusal the save meets, or
// "" when it passes. Range ends count as inside: aggression 0 and 1 and vertical degrees -180 and
// 180 pass, while 1.01 and 180.5 are refused.
TEST_F(PropertySave, ChecksInOrderWithTheirPromptsAndTitles) {
  struct Case {
    const char* entry;
    std::function<void(PanelFields&)> edit;
    const char* want;  // "" = accepted
  } cases[] = {
      {"Light01", [](PanelFields& f) { f.lightPower = "5.5"; }, ""},
      {"Light01", [](PanelFields& f) { f.lightPower = "6"; }, "Value 0 ... 5 | Light brightness"},
      {"Light01", [](PanelFields& f) { f.lightPower = "-0.1"; }, "Value 0 ... 5 | Light brightness"},
      {"Light01", [](PanelFields& f) { f.lightPower = "bright"; }, "Put numeric | Light brightness"},
      {"Light01", [](PanelFields& f) { f.lightG = "256"; }, "Value 0 ... 255 | Green"},
      // An empty translation field comes before every other check.
      {"Light01", [](PanelFields& f) { f.posY = ""; f.lightPower = "9"; }, "Fill all fields | "},
      {"Thomas", [](PanelFields& f) { f.humanAggression = "1"; }, ""},
      {"Thomas", [](PanelFields& f) { f.humanAggression = "0"; }, ""},
      {"Thomas", [](PanelFields& f) { f.humanAggression = "1.01"; }, "Value 0 ... 1 | Agression"},
      {"Thomas", [](PanelFields& f) { f.humanAggression = "-0.1"; }, "Value 0 ... 1 | Agression"},
      {"Thomas", [](PanelFields& f) { f.humanAggression = "x"; }, "Put numeric | Aggression"},
      {"Thomas", [](PanelFields& f) { f.humanWeight = ""; }, "Put numeric | Weight"},
      {"Thomas", [](PanelFields& f) { f.humanSex = "31"; }, ""},
      {"Thomas", [](PanelFields& f) { f.humanSex = "256"; }, "Value 0 ... 255 | Sex"},
      {"Thomas", [](PanelFields& f) { f.humanSex = "-1"; }, "Value 0 ... 255 | Sex"},
      {"Thomas", [](PanelFields& f) { f.humanSex = "2.5"; }, "Put a whole number | Sex"},
      {"Thomas", [](PanelFields& f) { f.humanBehaviour = 3; }, "Value 0, 2, 4, 8, 16, 32, 64 or 128 | Behaviour"},
      {"Box01", [](PanelFields& f) { f.thingWeight = "1e39"; }, "Value too large | Weight"},
      {"Box01", [](PanelFields& f) { f.thingSound = 9; }, "Value 0 ... 8 | Sound"},
      {"Sound01", [](PanelFields& f) { f.soundType = "a"; }, "Put numeric | Volume"},
      {"Sound01", [](PanelFields& f) { f.soundVal1 = "nan"; }, "Put numeric | Info1"},
      {"Sound01", [](PanelFields& f) { f.soundVal4 = "inf"; }, "Put numeric | Info2"},
      {"Sound01", [](PanelFields& f) { f.soundVal5 = ""; }, "Put numeric | Info3"},
      {"Sound01", [](PanelFields& f) { f.soundVal2 = "?"; }, "Put numeric | Distance 1"},
      // Kind checks come before the transform checks.
      {"Sound01", [](PanelFields& f) { f.posX = "x"; f.soundVal1 = "y"; }, "Put numeric | Info1"},
      {"Crate", [](PanelFields& f) { f.posZ = "1.2.3"; }, "Put numeric | Translation"},
      {"Crate", [](PanelFields& f) { f.scaleZ = "big"; }, "Put numeric | Size"},
      {"Crate", [](PanelFields& f) { f.verticalDegrees = "180"; }, ""},
      {"Crate", [](PanelFields& f) { f.verticalDegrees = "-180"; }, ""},
      {"Crate", [](PanelFields& f) { f.verticalDegrees = "180.5"; }, "Value -180 ... 180 | Vert Rotation"},
      {"Crate", [](PanelFields& f) { f.verticalDegrees = ""; }, "Put numeric | Vert Rotation"},
  };
  // Each case starts from the unedited shown texts, so only its own edit can cause a refusal.
  for (const Case& c : cases) {
    int i = at(c.entry);
    PanelFields f = shown(i);
    c.edit(f);
    EXPECT_EQ(refusal(i, f), c.want) << c.entry;
  }
}

namespace {

// The fields of an entry that a save may change, by name.
std::vector<std::string> differingValues(const EntryValues& a, const EntryValues& b) {
  std::vector<std::string> out;
  // Compares one member through a pointer to member and records its name when the two sides
  // differ; the comma-joined calls run left to right.
  auto check = [&](const char* name, auto member) {
    if (a.*member != b.*member) out.push_back(name);
  };
  check("posX", &EntryValues::posX), check("posY", &EntryValues::posY), check("posZ", &EntryValues::posZ);
  check("rotB", &EntryValues::rotB), check("rotC", &EntryValues::rotC), check("rotA", &EntryValues::rotA);
  check("rotD", &EntryValues::rotD), check("scaleX", &EntryValues::scaleX), check("scaleY", &EntryValues::scaleY);
  check("scaleZ", &EntryValues::scaleZ), check("modelName", &EntryValues::modelName);
  check("lightR", &EntryValues::lightR), check("lightG", &EntryValues::lightG), check("lightB", &EntryValues::lightB);
  check("lightPower", &EntryValues::lightPower), check("weight", &EntryValues::weight);
  check("thingSound", &EntryValues::thingSound), check("humanBehaviour", &EntryValues::humanBehaviour);
  check("humanSex", &EntryValues::humanSex), check("humanAggression", &EntryValues::humanAggression);
  check("soundType", &EntryValues::soundType), check("soundVal1", &EntryValues::soundVal1);
  check("soundVal2", &EntryValues::soundVal2), check("soundVal3", &EntryValues::soundVal3);
  check("soundVal4", &EntryValues::soundVal4), check("soundVal5", &EntryValues::soundVal5);
  return out;
}

// Offsets of bytes that changed outside the value fields of `e` (position,
// rotation, size, and the kind values, each with its width).
std::vector<std::size_t> changedOutsideValues(const Bytes& before, const Bytes& after, const EntryValues& e) {
  // One flag per byte of the old image, set for every byte inside a value field, so any other
  // changed byte is reported.
  std::vector<bool> value(before.size(), false);
  auto mark = [&](std::optional<std::uint32_t> pos, std::size_t width) {
    if (pos)
      for (std::size_t k = 0; k < width; ++k) value[toOffset(*pos) + k] = true;
  };
  mark(e.positionDataPos, 12), mark(e.rotationDataPos, 16), mark(e.scaleDataPos, 12);
  mark(e.lightColourPos, 12), mark(e.lightPowerPos, 4), mark(e.weightPos, 4), mark(e.thingSoundPos, 4);
  // Behaviour takes five bytes because sex is stored four bytes after the behaviour byte, as the
  // combo test reads it.
  mark(e.humanBehaviourPos, 5), mark(e.humanAggressionPos, 4), mark(e.soundTypePos, 4);
  for (auto p : {e.soundVal1Pos, e.soundVal2Pos, e.soundVal3Pos, e.soundVal4Pos, e.soundVal5Pos}) mark(p, 4);
  std::vector<std::size_t> out;
  // Bytes past the shorter image are not compared.
  for (std::size_t k = 0; k < before.size() && k < after.size(); ++k)
    if (before[k] != after[k] && !value[k]) out.push_back(k);
  return out;
}

}  // namespace

// A fresh index of the saved file holds what was typed (the fixed
// rotation for a light) and every other value as before.
TEST_F(PropertySave, WritesTheTypedValuesAndNothingElse) {
  struct Case {
    const char* entry;
    std::function<void(PanelFields&)> edit;
    std::function<void(EntryValues&)> typed;
  } cases[] = {
      {"Light01", [](PanelFields& f) { f.lightPower = "5.5"; f.lightR = "51"; f.posX = "-1.25"; },
       [](EntryValues& e) {
         // Red 51 is stored as the fraction 51/255, and the rotation is the fixed light rotation
         // whatever the panel held.
         e.lightPower = 5.5f, e.lightR = 51.0f / 255.0f, e.posX = -1.25f;
         e.rotB = 0.70223647f, e.rotC = -0.71169186f, e.rotA = 0.018644411f, e.rotD = -0.0033287862f;
       }},
      {"Box01", [](PanelFields& f) { f.thingWeight = "12.5"; f.thingSound = 8; f.scaleY = "2"; },
       [](EntryValues& e) { e.weight = 12.5f, e.thingSound = 8, e.scaleY = 2.0f; }},
      {"Thomas",
       [](PanelFields& f) { f.humanAggression = "1", f.humanWeight = "95", f.humanSex = "30", f.humanBehaviour = 64; },
       [](EntryValues& e) { e.humanAggression = 1.0f, e.weight = 95.0f, e.humanSex = 30, e.humanBehaviour = 64; }},
      {"SoundIns", [](PanelFields& f) { f.soundType = "3"; f.soundVal1 = "1"; f.soundVal2 = "7"; f.soundVal5 = "100"; },
       [](EntryValues& e) { e.soundType = 3, e.soundVal1 = 1.0f, e.soundVal2 = 7.0f, e.soundVal5 = 100.0f; }},
      {"Crate", [](PanelFields& f) { f.verticalDegrees = "30"; f.scaleZ = "0.5"; },
       [](EntryValues& e) { e.rotC = 0.5f, e.scaleZ = 0.5f; }},  // sin 30 degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    int i = at(c.entry);
    PanelFields f = shown(i);
    c.edit(f);
    SavedValues s = saveValues(image, idx, i, f);
    ASSERT_EQ(s.image.size(), image.size());
    EntryValues want = idx.entries[i].values();
    c.typed(want);
    // The fresh index, the returned entry and the byte scan must all agree that only the typed
    // values changed.
    EXPECT_EQ(differingValues(buildIndex(s.image).entries[i].values(), want), std::vector<std::string>{});
    EXPECT_EQ(differingValues(s.entry, want), std::vector<std::string>{});
    EXPECT_EQ(changedOutsideValues(image, s.image, idx.entries[i].values()), std::vector<std::size_t>{});
  }
}

// Objects whose rotation or size chunk is missing or stands elsewhere: each
// value goes into its own chunk, and one the object has no chunk for is
// refused with nothing written.
TEST(PropertySaveTransform, WritesOnlyIntoTheChunksTheObjectCarries) {
  using namespace fixture;
  // Each object holds a type, a name and a position, then the given chunks in the given order, so
  // a case decides where rotation and size stand or whether they exist.
  auto object = [](std::uint32_t type, const std::string& name, std::vector<Chunk> rest) {
    std::vector<Chunk> kids = {u32Chunk(0x4011, type), nameChunk(0x0010, name), floats(0x0020, {1, 2, 3})};
    for (auto& c : rest) kids.push_back(c);
    return node(0x4010, kids);
  };
  // Swapped carries its size before its rotation, Bare carries neither, and DimLamp has a size and
  // light values but no rotation.
  Chunk rot = floats(0x0022, {1, 0, 0, 0}), size = floats(0x002D, {1, 1, 1});
  Chunk parent = node(0x4020, {nameChunk(0x0010, "Primary sector")});
  const Bytes image = scene({objectSection({
      object(9, "Swapped", {size, rot, parent, nameChunk(0x2012, "swapped.i3d")}),
      object(9, "Bare", {parent, nameChunk(0x2012, "bare.i3d")}),
      object(2, "DimLamp", {size, u32Chunk(0x4041, 1), floats(0x0026, {1, 1, 1}), floats(0x4042, {1})}),
  })});
  const SceneIndex idx = buildIndex(image);
  struct Case {
    const char* entry;
    // The edit gets both the panel texts and the index values, so a case can change a rotation in
    // the index as a slider would, without touching any text.
    std::function<void(PanelFields&, EntryValues&)> edit;
    std::function<void(EntryValues&)> typed;  // nullptr: refused
    const char* title;
  } cases[] = {
      {"Swapped", [](PanelFields& f, EntryValues&) { f.verticalDegrees = "30"; f.scaleX = "3"; f.posZ = "-4"; },
       [](EntryValues& e) { e.rotC = 0.5f, e.scaleX = 3.0f, e.posZ = -4.0f; }, ""},
      {"Bare", [](PanelFields& f, EntryValues&) { f.posX = "7"; }, [](EntryValues& e) { e.posX = 7.0f; }, ""},
      {"Bare", [](PanelFields& f, EntryValues&) { f.verticalDegrees = "30"; }, nullptr, "Vert Rotation"},
      {"Bare", [](PanelFields&, EntryValues& e) { e.rotB = 1.0f, e.rotA = 0.0f; }, nullptr, "Vert Rotation"},
      {"Bare", [](PanelFields& f, EntryValues&) { f.scaleY = "2"; }, nullptr, "Size"},
      // A light without a rotation chunk keeps its bytes: no fixed rotation lands elsewhere.
      {"DimLamp", [](PanelFields& f, EntryValues&) { f.lightPower = "4"; },
       [](EntryValues& e) { e.lightPower = 4.0f; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + std::string(" ") + c.title);
    int i = fixture::entryNamed(idx, c.entry);
    ASSERT_GE(i, 0);
    EntryValues v = idx.entries[i].values();
    PanelFields f = fieldsFromEntry(v);
    c.edit(f, v);
    // A copy of the index with the entry's values replaced; the save reads these alongside the
    // texts.
    const SceneIndex edited = fixture::withEntryValues(idx, i, v);
    if (!c.typed) {
      try {
        saveValues(image, edited, i, f);
        ADD_FAILURE() << "not refused";
      } catch (const Refusal& r) {
        EXPECT_EQ(r.title, c.title);
        // A value with no chunk to go into is refused with its field as title and a prompt saying
        // it cannot be saved.
        EXPECT_NE(r.prompt.find("cannot be saved"), std::string::npos) << r.prompt;
      }
      continue;
    }
    SavedValues s = saveValues(image, edited, i, f);
    EntryValues want = idx.entries[i].values();
    c.typed(want);
    EXPECT_EQ(differingValues(buildIndex(s.image).entries[i].values(), want), std::vector<std::string>{});
    EXPECT_EQ(changedOutsideValues(image, s.image, idx.entries[i].values()), std::vector<std::size_t>{});
  }
}

// The index holds a slid rotB of 0.25 and the panel shows 45 degrees, yet the saved rotation bytes
// are the fixed light rotation.
TEST_F(PropertySave, ALightGetsTheFixedRotationWhateverThePanelShows) {
  int i = at("LightIns");
  EntryValues slid = idx.entries[i].values();
  slid.rotB = 0.25f;  // as a slider would have left it
  idx = fixture::withEntryValues(idx, i, slid);
  PanelFields f = shown(i);
  f.verticalDegrees = "45";
  SavedValues s = saveValues(image, idx, i, f);
  const std::uint8_t want[16] = {0xC5, 0xC5, 0x33, 0x3F, 0x70, 0x31, 0x36, 0xBF,
                                 0x2A, 0xBC, 0x98, 0x3C, 0xC4, 0x27, 0x5A, 0xBB};
  // In the sample scene the light's rotation bytes start at this offset from its position data.
  std::size_t rot = toOffset(*idx.entries[i].positionDataPos()) + 18;
  EXPECT_EQ(std::memcmp(s.image.data() + rot, want, 16), 0);
  EXPECT_EQ(s.entry.rotB, 0.70223647f);
  EXPECT_EQ(s.entry.rotD, -0.0033287862f);
  // Only the rotation changed.
  Bytes expected = image;
  std::memcpy(expected.data() + rot, want, 16);
  // The whole image must equal the original with only those 16 bytes replaced, so nothing else
  // moved.
  EXPECT_EQ(s.image, expected);
}

// A combo reset to no item keeps the stored value: the thing's sound stays 3 while its weight
// changes, and the human's behaviour byte stays 4 while sex, four bytes on, takes 7.
TEST_F(PropertySave, NoComboItemKeepsTheStoredValue) {
  int box = at("Box01");
  PanelFields f = shown(box);
  f.thingSound.reset();
  f.thingWeight = "3";
  SavedValues s = saveValues(image, idx, box, f);
  std::size_t sound = toOffset(*idx.entries[box].thingSoundPos());
  EXPECT_EQ(readU32(s.image, sound), 3u);
  EXPECT_EQ(s.entry.thingSound, 3);

  int human = at("Thomas");
  f = shown(human);
  f.humanBehaviour.reset();
  f.humanSex = "7";
  s = saveValues(image, idx, human, f);
  std::size_t behaviour = toOffset(*idx.entries[human].humanBehaviourPos());
  EXPECT_EQ(s.image[behaviour], 4);
  EXPECT_EQ(s.image[behaviour + 4], 7);
}

// Entries of these kinds carry no values to save, so they cannot be saved and a save is refused;
// indices outside the list give false rather than failing.
TEST_F(PropertySave, EntriesWithoutValuesAreNotSaved) {
  for (const char* name : {"Sector", "Mission start", "GameInitEnd"}) {
    int i = at(name);
    EXPECT_FALSE(canSaveValues(idx, i)) << name;
    EXPECT_THROW(saveValues(image, idx, i, shown(i)), Refusal) << name;
  }
  EXPECT_FALSE(canSaveValues(idx, -1));
  EXPECT_FALSE(canSaveValues(idx, 999));
}
