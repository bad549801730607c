#include <gtest/gtest.h>

#include "fixtures/scene_builder.h"
#include "scene/chunk.h"
#include "scene/scene_index.h"

using namespace okn;
using namespace okn::fixture;

namespace {

std::vector<std::string> names(const SceneIndex& idx) {
  std::vector<std::string> out;
  for (const auto& e : idx.entries) out.push_back(e.name);
  return out;
}

std::string textAt(const Bytes& b, std::uint32_t scriptTextPos) {
  std::uint32_t n = readU32(b, toOffset(scriptTextPos));
  return std::string(b.begin() + scriptTextPos + 3, b.begin() + scriptTextPos + 3 + n);
}

class SampleIndex : public ::testing::Test {
 protected:
  Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
  const IndexEntry& at(const std::string& name) {
    for (const auto& e : idx.entries)
      if (e.name == name) return e;
    throw std::runtime_error("no entry " + name);
  }
};

}  // namespace

TEST_F(SampleIndex, ListsObjectsThenScriptsWithTheNameRules) {
  ASSERT_FALSE(idx.problem) << *idx.problem;
  // "Broken" (typed, no position after its name) gets no entry; the long name
  // is cut to 8 characters; the script named *GameInitEnd is listed as such.
  std::vector<std::string> want = {"Light01", "LightIns", "Sound01", "SoundIns", "Sector", "Thomas", "Box01",
                                   "DoorA",   "Car01",    "Crate",   "AVeryLon", "Mission start", "Helper",
                                   "GameInitEnd"};
  EXPECT_EQ(names(idx), want);
  EXPECT_EQ(idx.MerkePosGameInit, 11);
  EXPECT_EQ(idx.entryCount, 14);
  EXPECT_EQ(idx.openFileLen, image.size());
}

TEST_F(SampleIndex, FindsTheObjectSectionByWalkingNotBySearching) {
  // The chunk before the object section holds 2.0f (00 00 00 40).
  ASSERT_TRUE(idx.ModelLenPos);
  EXPECT_EQ(readU16(image, toOffset(*idx.ModelLenPos) - 2), id::ObjectSection);
  EXPECT_EQ(readU16(image, toOffset(*idx.GesamtLängeScriptPos) - 2), id::DefinitionSection);
  EXPECT_EQ(readU16(image, toOffset(*idx.scriptSectionLenPos) - 2), id::ScriptSection);
  EXPECT_EQ(*idx.definitionSectionLen, readU32(image, toOffset(*idx.GesamtLängeScriptPos)));
}

TEST_F(SampleIndex, LightValuesInBothLayouts) {
  for (const char* name : {"Light01", "LightIns"}) {
    const IndexEntry& e = at(name);
    SCOPED_TRACE(name);
    EXPECT_EQ(e.objectKind, 2);
    ASSERT_TRUE(e.lightColourPos && e.lightPowerPos && e.lightValue);
    EXPECT_EQ(readF32(image, toOffset(*e.lightColourPos)), *e.lightR);
    EXPECT_EQ(readF32(image, toOffset(*e.lightColourPos) + 8), *e.lightB);
    EXPECT_EQ(readF32(image, toOffset(*e.lightPowerPos)), *e.lightPower);
  }
  EXPECT_EQ(*at("Light01").lightPower, 3.5f);
  EXPECT_EQ(*at("LightIns").lightG, 0.4f);
  const IndexEntry& l = at("Light01");
  EXPECT_EQ(readF32(image, toOffset(*l.positionDataPos)), 10.0f);
  EXPECT_EQ(*l.posZ, -5.0f);
  EXPECT_EQ(*l.rotB, 1.0f);
  EXPECT_EQ(*l.scaleY, 1.0f);
}

TEST_F(SampleIndex, SoundValuesInBothLayouts) {
  const IndexEntry& s = at("Sound01");
  EXPECT_EQ(s.objectKind, 4);
  EXPECT_EQ(*s.soundFile, "birds.wav");
  EXPECT_EQ(*s.soundType, 3);
  EXPECT_EQ(*s.soundVal1, 0.8f);
  EXPECT_EQ(*s.soundVal3, 2.0f);
  EXPECT_EQ(*s.soundVal5, 80.0f);
  EXPECT_EQ(readF32(image, toOffset(*s.soundVal4Pos)), 40.0f);
  std::string file(image.begin() + *s.soundFilePos - 1, image.begin() + *s.soundFilePos - 1 + 9);
  EXPECT_EQ(file, "birds.wav");
  const IndexEntry& w = at("SoundIns");
  EXPECT_EQ(*w.soundFile, "river.wav");
  EXPECT_EQ(*w.soundType, 1);
  EXPECT_EQ(*w.soundVal5, 60.0f);
}

TEST_F(SampleIndex, UntypedObjectIsListedWithDefaultsOnly) {
  const IndexEntry& e = at("Sector");
  EXPECT_TRUE(e.noDataFlag);
  EXPECT_EQ(e.objectKind, 255);
  EXPECT_FALSE(e.positionDataPos);
  EXPECT_EQ(*e.lightPower, 2.0f);
  EXPECT_EQ(*e.lightR, 0.5f);
}

TEST_F(SampleIndex, DefinitionsByKind) {
  const IndexEntry& h = at("Thomas");
  EXPECT_EQ(h.objectKind, 27);
  EXPECT_EQ(*h.humanBehaviour, 4);
  EXPECT_EQ(*h.humanSex, 3);
  EXPECT_EQ(*h.humanAggression, 0.85f);
  EXPECT_EQ(*h.weight, 80.0f);
  EXPECT_TRUE(h.checked);
  EXPECT_EQ(textAt(image, *h.scriptTextPos), "dim_flt 0\r\nlabel 1\r\n");
  EXPECT_EQ(readU16(image, toOffset(*h.scriptChunkPos)), id::Definition);
  EXPECT_EQ(readU16(image, toOffset(*h.objectChunkPos)), id::DefinitionData);
  EXPECT_EQ(*h.modelName, "thomas.i3d");

  const IndexEntry& t = at("Box01");
  EXPECT_EQ(t.objectKind, 35);
  EXPECT_EQ(*t.weight, 26.4071f);
  EXPECT_EQ(*t.thingSound, 3);
  EXPECT_FALSE(t.checked);
  EXPECT_EQ(readU8(image, toOffset(*t.thingSoundPos)), 3);

  const IndexEntry& d = at("DoorA");  // definition "DoorA.i3d" matches by its part before "."
  EXPECT_EQ(d.objectKind, 6);
  EXPECT_EQ(*d.entryMaterial, 3);

  const IndexEntry& c = at("Car01");
  EXPECT_EQ(c.objectKind, 4);
  EXPECT_TRUE(c.checked);
  EXPECT_EQ(textAt(image, *c.scriptTextPos), "// car script\r\nend\r\n");

  const IndexEntry& o = at("Crate");
  EXPECT_EQ(o.objectKind, 5);
  EXPECT_EQ(textAt(image, *o.scriptTextPos), "//////////");
}

TEST_F(SampleIndex, ScriptsInBothLayoutsAndTheListMaps) {
  EXPECT_EQ(textAt(image, *at("Mission start").scriptTextPos), "dim_act 1\r\nend\r\n");
  EXPECT_EQ(textAt(image, *at("Helper").scriptTextPos), "// helper\r\n");
  EXPECT_EQ(textAt(image, *at("GameInitEnd").scriptTextPos), "end\r\n");
  EXPECT_EQ(at("Helper").objectKind, 255);
  std::vector<int> scripts = {5, 8, 9, 11, 12, 13};
  EXPECT_EQ(idx.scriptListMap, scripts);
  for (int i = 0; i < idx.entryCount; ++i) {
    bool inScripts = std::count(scripts.begin(), scripts.end(), i) > 0;
    EXPECT_EQ(std::count(idx.thingListMap.begin(), idx.thingListMap.end(), i) > 0, !inScripts);
  }
}

TEST(SceneIndex, WithoutScriptSectionMerkeIsCountPlusOne) {
  Bytes b = scene({objectSection({modelObject("A", "a.i3d"), modelObject("B", "b.i3d")}),
                   definitionSection({definition("B", 5, otherData("// b\r\n"))})});
  SceneIndex idx = buildIndex(b);
  EXPECT_FALSE(idx.problem);
  EXPECT_EQ(idx.MerkePosGameInit, 3);
  EXPECT_FALSE(idx.scriptSectionLenPos);
  EXPECT_EQ(idx.scriptListMap, std::vector<int>{1});
}

TEST(SceneIndex, TwoDefinitionsOfOneNameBothMatchTheFirstItem) {
  Bytes b = scene({objectSection({modelObject("Twin", "a.i3d"), modelObject("Twin", "b.i3d")}),
                   definitionSection({definition("Twin", 35, thingData(5.0f, 1)),
                                      definition("Twin", 35, thingData(7.0f, 2))})});
  SceneIndex idx = buildIndex(b);
  EXPECT_EQ(*idx.entries[0].weight, 7.0f);  // the second definition overwrote the first item
  EXPECT_FALSE(idx.entries[1].weight);
}

TEST(SceneIndex, NameChunkCapAndEmptyName) {
  Bytes b = scene({objectSection({untypedObject(""), untypedObject(std::string(43, 'x')),
                                  untypedObject(std::string(44, 'y'))})});
  SceneIndex idx = buildIndex(b);
  ASSERT_EQ(idx.entryCount, 3);
  EXPECT_EQ(idx.entries[0].name, "");
  EXPECT_EQ(idx.entries[1].name, std::string(43, 'x'));  // length 50: read whole
  EXPECT_EQ(idx.entries[2].name, "yyyyyyyy");                               // length 51: 8 characters
}

TEST(SceneIndex, MaterialWordsLaterInTheOrderWin) {
  struct Case {
    std::string text;
    int material;
  } cases[] = {{"", 1}, {"wood", 1}, {"brass", 2}, {"glass wood", 3}, {"brass glass", 3}, {"woodbrass", 2}};
  for (const auto& c : cases) {
    Bytes b = scene({objectSection({modelObject("D", "d.i3d")}), definitionSection({definition("D", 6, doorData(c.text))})});
    EXPECT_EQ(*buildIndex(b).entries[0].entryMaterial, c.material) << c.text;
  }
}

// Malformed files end the scan with a message that names the position; the
// entries filled before the fault stay.
TEST(SceneIndex, MalformedLengthsEndTheScanWithAMessage) {
  Chunk badObject = modelObject("Bad", "b.i3d");
  badObject.kids[1].lengthOverride = 3;  // name chunk below 6
  Chunk longObject = modelObject("Long", "l.i3d");
  longObject.lengthOverride = 100000;  // past its parent
  Chunk zero = otherChunk(0x1234, 0);
  zero.lengthOverride = 0;
  struct Case {
    const char* what;
    Bytes file;
    int entries;
    const char* message;
  } cases[] = {
      {"empty file", {}, 0, "empty"},
      {"short file", {1, 2, 3}, 0, "too short"},
      {"length below 6", scene({objectSection({modelObject("A", "a.i3d"), badObject})}), 1, "below 6"},
      {"length past parent", scene({objectSection({modelObject("A", "a.i3d"), longObject})}), 1, "past its parent"},
      {"zero-length chunk", scene({zero, objectSection({modelObject("A", "a.i3d")})}), 0, "below 6"},
      {"no object section", scene({otherChunk(0x1111, 4)}), 0, "no object section"},
  };
  for (const auto& c : cases) {
    SceneIndex idx = buildIndex(c.file);
    ASSERT_TRUE(idx.problem) << c.what;
    EXPECT_NE(idx.problem->find(c.message), std::string::npos) << c.what << ": " << *idx.problem;
    EXPECT_EQ(idx.entryCount, c.entries) << c.what;
  }
}

TEST(SceneIndex, EveryTruncationOfTheSampleEndsCleanly) {
  Bytes full = sampleScene();
  for (std::size_t n = 0; n < full.size(); ++n) {
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    SceneIndex idx = buildIndex(cut);
    EXPECT_TRUE(idx.problem) << "cut at " << n;
    EXPECT_EQ(idx.entryCount, static_cast<int>(idx.entries.size()));
  }
}

TEST(SceneIndex, RootLengthPastTheEndIsReported) {
  Bytes b = sampleScene();
  writeU32(b, 2, static_cast<std::uint32_t>(b.size() + 10));
  SceneIndex idx = buildIndex(b);
  ASSERT_TRUE(idx.problem);
  EXPECT_NE(idx.problem->find("position 3"), std::string::npos);
}
