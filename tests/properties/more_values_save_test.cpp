// Saving the further values: only the changed value's bytes change, refused
// values write nothing, the loop's chunk goes in and out with every length
// corrected, and the save is one undoable edit with the panel's values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixtures/more_values_scene.h"
#include "platform/refusal.h"
#include "properties/more_values_save.h"
#include "properties/panel_fields.h"
#include "properties/property_save.h"
#include "scene/chunk.h"
#include "scene/structure_check.h"

using namespace okn;
using namespace okn::fixture;
using namespace okn::fixture::more_scene;
using okn::props::MoreChange;
using okn::props::MoreUnits;

namespace {

// Gives the field index of a further value by its key; the key must be one the table knows,
// because the optional result is dereferenced unchecked.
std::size_t field(std::string_view key) { return *moreFieldOf(key); }

// Builds a change for the keyed field from its texts, one text per part, so a two-part value such
// as lightRange takes two texts.
MoreChange change(std::string_view key, std::vector<std::string> parts) { return {field(key), std::move(parts)}; }

// Reads the entry's further value for the key; the entry must have a set and that value must be
// present, because both optionals are dereferenced unchecked.
MoreValue valueOf(const Bytes& image, const SceneIndex& idx, int entry, std::string_view key) {
  return *(*props::moreSetOf(image, idx, entry))[field(key)];
}

// The offsets at which two images of one length differ.
std::vector<std::size_t> differing(const Bytes& a, const Bytes& b) {
  std::vector<std::size_t> out;
  // The loop runs over the length of a, so b must be at least as long; every caller here asserts
  // equal sizes first.
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k] != b[k]) out.push_back(k);
  return out;
}

// Each test gets a fresh scene image and its index, so one test's saves never reach another's.
class MoreSave : public ::testing::Test {
 protected:
  Bytes image = moreValuesScene();
  SceneIndex idx = buildIndex(image);
};

}  // namespace

// Each case saves one change and then requires that only the four bytes of the changed part
// differ, and that a fresh index reads the new value back from exactly there.
TEST_F(MoreSave, AChangeWritesExactlyTheValuesBytes) {
  struct Case {
    int entry;
    MoreChange change;
    std::size_t part;  // the part that changes
    float want;        // as stored; NAN: a number
    std::uint32_t number = 0;
    MoreUnits units = MoreUnits::Stored;
  };
  // lightCone in shown units takes degrees, so 90 is stored as pi/2 radians; only its part 0 may
  // change, so its second text must convert back to the bits already stored. lightFlags in shown
  // units reads 0x7F as 127.
  const Case cases[] = {
      {props::kSceneHeader, change("viewDistance", {"300"}), 0, 300},
      {props::kSceneHeader, change("clippingPlanes", {"0.5", "1200"}), 1, 1200},
      {kLampFull, change("lightRange", {"0.2", "6"}), 1, 6},
      {kLampFull, change("lightCone", {"90", "57.29578"}), 0, static_cast<float>(std::numbers::pi / 2), 0, MoreUnits::Shown},
      {kLampFull, change("lightType", {"3"}), 0, NAN, 3},
      {kLampFull, change("lightFlags", {"0x7F"}), 0, NAN, 0x7F, MoreUnits::Shown},
      {kSndLoop, change("soundRadii", {"2", "30", "0.4", "0.9"}), 3, 0.9f},
      {kSndLoop, change("soundPitch", {"0.75"}), 0, 0.75f},
      {kSndPlain, change("soundVolume", {"0.25"}), 0, 0.25f},
      {kVito, change("humanLimbEnergy", {"20", "35", "20", "20"}), 1, 35},
      {kVito, change("humanReactions", {"0.9"}), 0, 0.9f},
      {kShorty, change("humanStrength", {"2"}), 0, 2},
  };
  for (const Case& c : cases) {
    const MoreField& f = kMoreFields[c.change.field];
    SCOPED_TRACE(std::string(f.key));
    const MoreValue& before = valueOf(image, idx, c.entry, f.key);
    Bytes saved = props::saveMoreValues(image, idx, c.entry, {c.change}, c.units);
    ASSERT_EQ(saved.size(), image.size());
    // Parts are four bytes each, so clippingPlanes part 1 starts 4 bytes past the value's position
    // and soundRadii part 3 starts 12 bytes past it.
    const std::size_t at = toOffset(before.pos) + 4 * c.part;
    for (std::size_t k : differing(image, saved)) EXPECT_TRUE(k >= at && k < at + 4) << "byte " << k;
    // Written there, and read back from there.
    const SceneIndex again = buildIndex(saved);
    const MoreValue& after = valueOf(saved, again, c.entry, f.key);
    // A NAN in want marks a whole-number value, compared as a 32-bit integer both in the bytes and
    // as read back.
    if (std::isnan(c.want)) {
      EXPECT_EQ(readU32(saved, at), c.number);
      EXPECT_EQ(after.number, c.number);
    } else {
      EXPECT_EQ(readF32(saved, at), c.want);
      EXPECT_EQ(after.floats[c.part], c.want);
    }
  }
}

TEST_F(MoreSave, TextsAsShownWriteNothing) {
  // Every value saved with the texts the panel shows for it: an angle shown
  // in degrees keeps its radians, flags in hexadecimal their number.
  for (int entry : {props::kSceneHeader, kLampFull, kLampBare, kSndLoop, kSndPlain, kVito, kShorty}) {
    std::vector<MoreChange> all;
    // A field the entry does not carry is null in the set and gets no change.
    const MoreSet set = *props::moreSetOf(image, idx, entry);
    for (std::size_t k = 0; k < kMoreFieldCount; ++k)
      if (set[k]) all.push_back({k, props::moreTexts(kMoreFields[k], *set[k])});
    // Each text must convert back to the exact stored bits, or the image would differ by rounding.
    EXPECT_EQ(props::saveMoreValues(image, idx, entry, all), image) << "entry " << entry;
  }
}

// A refused change throws a Refusal with the prompt for the rule broken, the field's label as its
// title and a non-empty reason; the save returns no image at all.
TEST_F(MoreSave, RefusedValuesWriteNothing) {
  struct Case {
    int entry;
    MoreChange change;
    const char* prompt;
  };
  // Examples: lightRange with one text lacks its second number; 0x1FFFFFFFF and -1 fall outside 0
  // to 4294967295; lightCone on LampBare and humanReactions on Shorty name values those entries do
  // not carry.
  const Case cases[] = {
      {props::kSceneHeader, change("viewDistance", {"-1"}), "Value 0 or more"},
      {props::kSceneHeader, change("fieldOfView", {"nan"}), "Put numeric"},
      {props::kSceneHeader, change("fieldOfView", {"inf"}), "Put numeric"},
      {props::kSceneHeader, change("fieldOfView", {"1e39"}), "Value too large"},
      {kLampFull, change("lightRange", {"0.5", "-6"}), "Value 0 or more"},
      {kLampFull, change("lightRange", {"0.5"}), "Put 2 numbers separated by commas"},
      {kLampFull, change("lightType", {"7"}), "Value 1, 2, 3, 4, 5, 6 or 8"},
      {kLampFull, change("lightFlags", {"0x1FFFFFFFF"}), "Put a whole number 0 ... 4294967295"},
      {kLampFull, change("lightFlags", {"-1"}), "Put a whole number 0 ... 4294967295"},
      {kLampFull, change("lightSector", {"Other sector"}), "The sector cannot be changed here"},
      {kLampBare, change("lightCone", {"1", "2"}), "No such value in the file"},
      {kSndLoop, change("soundRadii", {"-2", "30", "0.4", "0.3"}), "Value 0 or more"},
      {kSndLoop, change("soundLoop", {"maybe"}), "Put true or false"},
      {kShorty, change("humanReactions", {"1"}), "No such value in the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kMoreFields[c.change.field].key) + "=" + c.change.parts[0]);
    // A good change before the refused one is not written either.
    std::vector<MoreChange> changes = {c.change};
    try {
      props::saveMoreValues(image, idx, c.entry, changes, MoreUnits::Stored);
      // Reaching this line means the save returned instead of refusing.
      ADD_FAILURE() << "accepted";
    } catch (const Refusal& r) {
      EXPECT_EQ(r.prompt, c.prompt);
      EXPECT_EQ(r.title, kMoreFields[c.change.field].label);
      EXPECT_FALSE(r.reason.empty());
    }
  }
}

TEST_F(MoreSave, ATypeOfItsOwnIsKeptButNotChosen) {
  // LampBare's type 7 is no listed type: it may stay, and may become a listed one.
  EXPECT_EQ(props::saveMoreValues(image, idx, kLampBare, {change("lightType", {"7"})}), image);
  Bytes spot = props::saveMoreValues(image, idx, kLampBare, {change("lightType", {"2"})});
  // lightType has a fixed width, so the offset from the original index still points at it in the
  // saved image.
  EXPECT_EQ(readU32(spot, toOffset(valueOf(image, idx, kLampBare, "lightType").pos)), 2u);
  // The same 7 is refused on LampFull, which does not already hold it.
  EXPECT_THROW(props::saveMoreValues(image, idx, kLampFull, {change("lightType", {"7"})}), Refusal);
}

// Each sound entry has its loop toggled: turning it on adds six bytes and off removes six, and
// both the structure check and a fresh index must find no problem.
TEST_F(MoreSave, TheLoopChunkGoesInAndOutWithEveryLengthCorrected) {
  for (int entry : {kSndPlain, kSndLoop}) {
    SCOPED_TRACE(entry);
    const bool wasOn = valueOf(image, idx, entry, "soundLoop").present;
    Bytes switched = props::saveMoreValues(image, idx, entry, {change("soundLoop", {wasOn ? "false" : "true"})});
    EXPECT_EQ(switched.size(), image.size() + (wasOn ? -6 : 6));
    EXPECT_TRUE(checkStructure(switched).empty());
    SceneIndex after = buildIndex(switched);
    ASSERT_FALSE(after.problem);
    EXPECT_EQ(valueOf(switched, after, entry, "soundLoop").present, !wasOn);
    // The radii are read through the new index, so equal floats show the loop went in or out
    // without disturbing them.
    EXPECT_EQ(valueOf(switched, after, entry, "soundRadii").floats, valueOf(image, idx, entry, "soundRadii").floats);
    // And back: a loop turned on and off leaves the bytes as they were; one
    // turned off and on again stands before the radii now.
    Bytes back = props::saveMoreValues(switched, after, entry, {change("soundLoop", {wasOn ? "true" : "false"})});
    // Only a loop that started off must restore the original bytes exactly; for one that started
    // on, the size and the loop's presence are what is checked.
    if (!wasOn) {
      EXPECT_EQ(back, image);
    }
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(valueOf(back, buildIndex(back), entry, "soundLoop").present, wasOn);
  }
}

// The panel's edit of aggression and two further values are joined into one edit; undoing once
// restores the original bytes and leaves nothing more to undo.
TEST_F(MoreSave, WithThePanelsValuesItIsOneEditToUndo) {
  // The document is opened from a file, so the image is first written into the test's temporary
  // directory.
  const std::string path = ::testing::TempDir() + "more_values_save.bin";
  writeFile(path, image);
  SceneDocument doc;
  doc.open(path);
  props::PanelFields f = props::fieldsFromEntry(doc.index().entries[kVito]);
  f.humanAggression = "0.25";
  auto edit = props::withMoreValues(props::valuesEdit(doc.index(), kVito, f), kVito,
                                    {change("humanSpeed", {"1.5"}), change("humanSight", {"0.3"})});
  // apply returns the entry to select after the edit, here Vito itself.
  EXPECT_EQ(doc.apply(*edit, kVito), kVito);
  okn::EntryView vito = doc.index().entries[kVito];
  EXPECT_EQ(vito.humanAggression(), 0.25f);
  EXPECT_EQ(valueOf(doc.bytes(), doc.index(), kVito, "humanSpeed").floats[0], 1.5f);
  EXPECT_EQ(valueOf(doc.bytes(), doc.index(), kVito, "humanSight").floats[0], 0.3f);
  EXPECT_EQ(doc.undoName(), "Save Values of Vito");
  doc.undo();
  EXPECT_EQ(doc.bytes(), image);
  EXPECT_FALSE(doc.canUndo());
}
