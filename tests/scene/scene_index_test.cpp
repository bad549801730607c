/*
 * Checks that buildIndex walks a scene image built by the fixtures into entries: objects first,
 * then scripts, each with the 1-based file positions and values it found, plus problem and skipped
 * notes when the bytes are malformed. Most tests build a small scene from chunk builders, index
 * it, and compare fields or read the image at the recorded positions to show they point where they
 * should. SampleIndex shares one sample scene and its index per test, and `at` finds an entry
 * there by name. The last tests check how a script's name and text, a model name, the transform
 * chunks and an embedded script are located inside chunk data.
 */
#include <gtest/gtest.h>

#include "fixtures/index_invariants.h"
#include "fixtures/scene_builder.h"
#include "scene/chunk.h"
#include "scene/scene_index.h"

using namespace okn;
using namespace okn::fixture;

namespace {

// Entry names in index order, so a whole listing can be compared with one vector.
std::vector<std::string> names(const SceneIndex& idx) {
  std::vector<std::string> out;
  for (const auto& e : idx.entries) out.emplace_back(e.name());
  return out;
}

// A script text position points at a 4-byte length, and the text follows it. The length is read at
// toOffset(pos), and the text starts at pos + 3 because positions count from 1: pos - 1 + 4.
std::string textAt(const Bytes& b, std::uint32_t scriptTextPos) {
  std::uint32_t n = readU32(b, toOffset(scriptTextPos));
  return std::string(b.begin() + scriptTextPos + 3, b.begin() + scriptTextPos + 3 + n);
}

class SampleIndex : public ::testing::Test {
 protected:
  Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
  // Returns the first entry with this name; throwing instead of returning an empty value makes a
  // missing name fail the test at once.
  EntryView at(const std::string& name) {
    for (const auto& e : idx.entries)
      if (e.name() == name) return e;
    throw std::runtime_error("no entry " + name);
  }
};

}  // namespace

TEST_F(SampleIndex, ListsObjectsThenScriptsWithTheNameRules) {
  // Streaming the message on failure shows why the scan stopped.
  ASSERT_FALSE(idx.problem) << *idx.problem;
  // "Broken" (typed, no position after its name) gets no entry; the long name
  // is cut to 8 characters; the script named *GameInitEnd is listed as such.
  std::vector<std::string> want = {"Light01", "LightIns", "Sound01", "SoundIns", "Sector", "Thomas", "Box01",
                                   "DoorA",   "Car01",    "Crate",   "AVeryLon", "Mission start", "Helper",
                                   "GameInitEnd"};
  EXPECT_EQ(names(idx), want);
  // 11 is the index of "Mission start", the first entry after the eleven objects in the list
  // above.
  EXPECT_EQ(idx.MerkePosGameInit, 11);
  EXPECT_EQ(idx.entryCount, 14);
  // openFileLen records the size of the image that was indexed.
  EXPECT_EQ(idx.openFileLen, image.size());
}

TEST_F(SampleIndex, FindsTheObjectSectionByWalkingNotBySearching) {
  // The chunk before the object section holds 2.0f (00 00 00 40).
  ASSERT_TRUE(idx.ModelLenPos);
  // Each length position is preceded by the section's 2-byte chunk id, so reading 2 bytes before
  // it must give the expected section id.
  EXPECT_EQ(readU16(image, toOffset(*idx.ModelLenPos) - 2), id::ObjectSection);
  EXPECT_EQ(readU16(image, toOffset(*idx.GesamtLängeScriptPos) - 2), id::DefinitionSection);
  EXPECT_EQ(readU16(image, toOffset(*idx.scriptSectionLenPos) - 2), id::ScriptSection);
  // The stored definition section length must equal the 4 bytes at GesamtLängeScriptPos.
  EXPECT_EQ(*idx.definitionSectionLen, readU32(image, toOffset(*idx.GesamtLängeScriptPos)));
}

TEST_F(SampleIndex, LightValuesInBothLayouts) {
  for (const char* name : {"Light01", "LightIns"}) {
    EntryView e = at(name);
    SCOPED_TRACE(name);
    EXPECT_EQ(e.objectKind(), 2);
    // Both light layouts must give a colour position, a power position and a value. The colour is
    // read as floats with R at the colour position and B 8 bytes after it.
    ASSERT_TRUE(e.lightColourPos() && e.lightPowerPos() && e.lightValue());
    EXPECT_EQ(readF32(image, toOffset(*e.lightColourPos())), *e.lightR());
    EXPECT_EQ(readF32(image, toOffset(*e.lightColourPos()) + 8), *e.lightB());
    EXPECT_EQ(readF32(image, toOffset(*e.lightPowerPos())), *e.lightPower());
  }
  EXPECT_EQ(*at("Light01").lightPower(), 3.5f);
  EXPECT_EQ(*at("LightIns").lightG(), 0.4f);
  EntryView l = at("Light01");
  // The position data starts with the X coordinate, 10.0 in the sample.
  EXPECT_EQ(readF32(image, toOffset(*l.positionDataPos())), 10.0f);
  EXPECT_EQ(*l.posZ(), -5.0f);
  EXPECT_EQ(*l.rotB(), 1.0f);
  EXPECT_EQ(*l.scaleY(), 1.0f);
}

TEST_F(SampleIndex, SoundValuesInBothLayouts) {
  EntryView s = at("Sound01");
  EXPECT_EQ(s.objectKind(), 4);
  EXPECT_EQ(*s.soundFile(), "birds.wav");
  EXPECT_EQ(*s.soundType(), 3);
  EXPECT_EQ(*s.soundVal1(), 0.8f);
  EXPECT_EQ(*s.soundVal3(), 2.0f);
  EXPECT_EQ(*s.soundVal5(), 80.0f);
  EXPECT_EQ(readF32(image, toOffset(*s.soundVal4Pos())), 40.0f);
  // soundFilePos counts from 1, so subtracting 1 gives the offset; 9 is the length of "birds.wav",
  // read straight from the image.
  std::string file(image.begin() + *s.soundFilePos() - 1, image.begin() + *s.soundFilePos() - 1 + 9);
  EXPECT_EQ(file, "birds.wav");
  EntryView w = at("SoundIns");
  EXPECT_EQ(*w.soundFile(), "river.wav");
  EXPECT_EQ(*w.soundType(), 1);
  EXPECT_EQ(*w.soundVal5(), 60.0f);
}

// An object without type data still gets an entry: kind 255, no position data, and the light
// defaults 2.0 for power and 0.5 for red.
TEST_F(SampleIndex, UntypedObjectIsListedWithDefaultsOnly) {
  EntryView e = at("Sector");
  EXPECT_TRUE(e.noDataFlag());
  EXPECT_EQ(e.objectKind(), 255);
  EXPECT_FALSE(e.positionDataPos());
  EXPECT_EQ(*e.lightPower(), 2.0f);
  EXPECT_EQ(*e.lightR(), 0.5f);
}

TEST_F(SampleIndex, DefinitionsByKind) {
  EntryView h = at("Thomas");
  EXPECT_EQ(h.objectKind(), 27);
  EXPECT_EQ(*h.humanBehaviour(), 4);
  EXPECT_EQ(*h.humanSex(), 3);
  EXPECT_EQ(*h.humanAggression(), 0.85f);
  EXPECT_EQ(*h.weight(), 80.0f);
  EXPECT_TRUE(h.checked());
  // Thomas's definition carries an embedded script, which is why it is marked checked and has a
  // text position.
  EXPECT_EQ(textAt(image, *h.scriptTextPos()), "dim_flt 0\r\nlabel 1\r\n");
  // The script chunk position and the object chunk position must each point at a chunk id.
  EXPECT_EQ(readU16(image, toOffset(*h.scriptChunkPos())), id::Definition);
  EXPECT_EQ(readU16(image, toOffset(*h.objectChunkPos())), id::DefinitionData);
  EXPECT_EQ(*h.modelName(), "thomas.i3d");

  EntryView t = at("Box01");
  EXPECT_EQ(t.objectKind(), 35);
  EXPECT_EQ(*t.weight(), 26.4071f);
  EXPECT_EQ(*t.thingSound(), 3);
  // Box01's definition has no embedded script, so it is not checked.
  EXPECT_FALSE(t.checked());
  EXPECT_EQ(readU8(image, toOffset(*t.thingSoundPos())), 3);

  EntryView d = at("DoorA");  // definition "DoorA.i3d" matches by its part before "."
  EXPECT_EQ(d.objectKind(), 6);
  EXPECT_EQ(*d.entryMaterial(), 3);

  EntryView c = at("Car01");
  EXPECT_EQ(c.objectKind(), 4);
  EXPECT_TRUE(c.checked());
  EXPECT_EQ(textAt(image, *c.scriptTextPos()), "// car script\r\nend\r\n");

  EntryView o = at("Crate");
  EXPECT_EQ(o.objectKind(), 5);
  // A text made only of slashes is still taken as the embedded script.
  EXPECT_EQ(textAt(image, *o.scriptTextPos()), "//////////");
}

TEST_F(SampleIndex, ScriptsInBothLayoutsAndTheListMaps) {
  EXPECT_EQ(textAt(image, *at("Mission start").scriptTextPos()), "dim_act 1\r\nend\r\n");
  EXPECT_EQ(textAt(image, *at("Helper").scriptTextPos()), "// helper\r\n");
  EXPECT_EQ(textAt(image, *at("GameInitEnd").scriptTextPos()), "end\r\n");
  EXPECT_EQ(at("Helper").objectKind(), 255);
  // The script list holds entries with a script, whether embedded or in the script section: 5
  // Thomas, 8 Car01, 9 Crate, then 11, 12 and 13. Every other entry must be in the thing list and
  // nowhere else, so the two lists split the entries between them.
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
  // Two entries, and no script section, give 2 + 1 = 3.
  EXPECT_EQ(idx.MerkePosGameInit, 3);
  EXPECT_FALSE(idx.scriptSectionLenPos);
  // B's definition carries a script, so entry 1 is the only one in the script list.
  EXPECT_EQ(idx.scriptListMap, std::vector<int>{1});
}

TEST(SceneIndex, TwoDefinitionsOfOneNameBothMatchTheFirstItem) {
  Bytes b = scene({objectSection({modelObject("Twin", "a.i3d"), modelObject("Twin", "b.i3d")}),
                   definitionSection({definition("Twin", 35, thingData(5.0f, 1)),
                                      definition("Twin", 35, thingData(7.0f, 2))})});
  SceneIndex idx = buildIndex(b);
  // Definitions are matched by name to the first object of that name, so the second definition's
  // weight 7.0 replaces the first's 5.0 on entry 0, and entry 1 gets no weight at all.
  EXPECT_EQ(*idx.entries[0].weight(), 7.0f);  // the second definition overwrote the first item
  EXPECT_FALSE(idx.entries[1].weight());
}

TEST(SceneIndex, NameChunkCapAndEmptyName) {
  Bytes b = scene({objectSection({untypedObject(""), untypedObject(std::string(43, 'x')),
                                  untypedObject(std::string(44, 'y'))})});
  SceneIndex idx = buildIndex(b);
  ASSERT_EQ(idx.entryCount, 3);
  EXPECT_EQ(idx.entries[0].name(), "");
  EXPECT_EQ(idx.entries[1].name(), std::string(43, 'x'));  // length 50: read whole
  EXPECT_EQ(idx.entries[2].name(), "yyyyyyyy");                               // length 51: 8 characters
}

TEST(SceneIndex, MaterialWordsLaterInTheOrderWin) {
  struct Case {
    std::string text;
    int material;
  } cases[] = {{"", 1}, {"wood", 1}, {"brass", 2}, {"glass wood", 3}, {"brass glass", 3}, {"woodbrass", 2}};
  for (const auto& c : cases) {
    Bytes b = scene({objectSection({modelObject("D", "d.i3d")}), definitionSection({definition("D", 6, doorData(c.text))})});
    EXPECT_EQ(*buildIndex(b).entries[0].entryMaterial(), c.material) << c.text;
  }
}

// Malformed files end the scan with a message that names the position; the
// entries filled before the fault stay.
TEST(SceneIndex, MalformedLengthsEndTheScanWithAMessage) {
  // Each case breaks one length and expects the message part and the number of entries filled
  // before the fault. A bad chunk after "A" leaves 1 entry; a fault ahead of the object section
  // leaves 0.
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

// The root length says where the cut is, so the scan runs into it.
TEST(SceneIndex, EveryTruncationOfTheSampleEndsCleanly) {
  Bytes full = sampleScene();
  const std::size_t fullEntries = buildIndex(full).entries.size();
  for (std::size_t n = 0; n < full.size(); ++n) {
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    // Writing the cut size into the root length field makes the scan take the cut as the file's
    // end. Cuts shorter than the header are left as they are.
    if (n >= kHeader) writeU32(cut, kRootLenField, static_cast<std::uint32_t>(n));
    SceneIndex idx = buildIndex(cut);
    EXPECT_LE(idx.entries.size(), fullEntries) << "cut at " << n;
    // indexFaults must find nothing for every prefix, so no partial scan leaves an entry pointing
    // outside the bytes it holds.
    EXPECT_EQ(indexFaults(cut, idx), std::vector<std::string>{}) << "cut at " << n;
  }
}

TEST(SceneIndex, RootLengthPastTheEndIsReported) {
  Bytes b = sampleScene();
  // The root length field sits at offset 2; a length 10 bytes past the end must be reported at the
  // 1-based position 3.
  writeU32(b, 2, static_cast<std::uint32_t>(b.size() + 10));
  SceneIndex idx = buildIndex(b);
  ASSERT_TRUE(idx.problem);
  EXPECT_NE(idx.problem->find("position 3"), std::string::npos);
}

namespace {

// A script chunk with the given body, alone in a script section.
Bytes sceneWithScripts(std::vector<Chunk> scripts) {
  return scene({objectSection({modelObject("A", "a.i3d")}), scriptSection(std::move(scripts))});
}

// Appends raw bytes after the chunk's data to test that trailing bytes are tolerated.
Chunk withTail(Chunk c, Bytes tail) {
  c.data.insert(c.data.end(), tail.begin(), tail.end());
  return c;
}

}  // namespace

TEST(SceneIndex, ScriptNameAndTextByLayout) {
  struct Case {
    const char* what;
    Chunk script;
    std::string name;
  } cases[] = {
      // The zero-terminated name is searched from body offset 2 on.
      {"lead 00 'Q'", drawnScript("Name", "end\r\n", {0, 'Q'}), "Name"},
      {"lead 00 00", drawnScript("Name", "end\r\n", {0, 0}), "Name"},
      {"lead of spaces", drawnScript("Name", "end\r\n", {' ', ' ', ' '}), "Name"},
      {"one lead byte", drawnScript("Name", "end\r\n", {0}), "ame"},
      {"game layout", gameScript("Mission start", "end\r\n"), "Mission start"},
      {"game layout, name starting with a digit", gameScript("0 start", "end\r\n"), "0 start"},
      // Bytes after the text hide neither the name nor the text.
      {"game layout, bytes after the text", withTail(gameScript("Late", "end\r\n"), {1, 2, 3}), "Late"},
      {"zero-terminated, bytes after the text", withTail(drawnScript("Later", "end\r\n"), {0, 0x41}), "Later"},
  };
  for (const Case& c : cases) {
    Bytes b = sceneWithScripts({c.script});
    SceneIndex idx = buildIndex(b);
    ASSERT_EQ(idx.entries.size(), 2u) << c.what;
    EXPECT_EQ(idx.entries[1].name(), c.name) << c.what;
    EXPECT_EQ(textAt(b, *idx.entries[1].scriptTextPos()), "end\r\n") << c.what;
    // No case here may be skipped as unreadable.
    EXPECT_TRUE(idx.skipped.empty()) << c.what;
  }
}

TEST(SceneIndex, AnUnreadableScriptChunkIsSkippedAndTheScanGoesOn) {
  // A chunk of 8 spaces between readable scripts must be skipped without ending the scan, so the
  // scripts after it still get entries.
  Bytes b = sceneWithScripts({gameScript("First", "a\r\n"), leaf(0xAE51, Bytes(8, ' ')),
                              withTail(gameScript("Second", "b\r\n"), {9, 9}), drawnScript("Third", "c\r\n")});
  SceneIndex idx = buildIndex(b);
  EXPECT_FALSE(idx.problem);
  EXPECT_EQ(names(idx), (std::vector<std::string>{"A", "First", "Second", "Third"}));
  ASSERT_EQ(idx.skipped.size(), 1u);
  // The note names the unreadable chunk's position: behind the section's header and "First".
  std::size_t unreadable = toOffset(*idx.scriptSectionLenPos) + 4 + gameScript("First", "a\r\n").size();
  // The note counts positions from 1, so 1 is added to the offset.
  EXPECT_NE(idx.skipped[0].find("position " + std::to_string(unreadable + 1)), std::string::npos) << idx.skipped[0];
  EXPECT_EQ(textAt(b, *idx.entries[3].scriptTextPos()), "c\r\n");
}

TEST(SceneIndex, ModelNameOnlyWhenTheObjectNamesAnI3dFile) {
  // ".i3d" counts in any chunk behind the transform, but not in the bytes of
  // the rotation and scale chunks the index takes as the transform.
  auto object = [](const std::string& name, const std::string& model, std::vector<Chunk> behind) {
    // The chunks in `behind` go between the position chunk and the model-name chunk, so they stand
    // where the transform is looked for.
    std::vector<Chunk> kids = {u32Chunk(0x4011, 9), nameChunk(0x0010, name), floats(0x0020, {1, 2, 3})};
    for (auto& c : behind) kids.push_back(c);
    kids.push_back(nameChunk(0x2012, model));
    return node(0x4010, kids);
  };
  // ".i3d" padded with zeros to 16 bytes, the data size of a rotation chunk, so it can stand in as
  // one.
  const Bytes i3d = {'.', 'i', '3', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Bytes b = scene({objectSection({
      modelObject("Tree", "tree.i3d"),
      modelObject("Rock", "rock.4ds"),
      object("Told", "told.4ds", {nameChunk(0x0030, "see.i3d")}),
      object("InRotation", "rot.4ds", {leaf(0x0022, i3d)}),
      object("InSecondRotation", "rot2.4ds", {floats(0x0022, {0, 0, 0, 1}), leaf(0x0022, i3d)}),
  })});
  SceneIndex idx = buildIndex(b);
  ASSERT_EQ(idx.entries.size(), 5u);
  EXPECT_EQ(idx.entries[0].modelName(), "tree.i3d");
  EXPECT_FALSE(idx.entries[1].modelName());
  // A ".i3d" in any later chunk is enough, and the name reported is the model chunk's, here
  // "told.4ds", not the chunk that held ".i3d".
  EXPECT_EQ(idx.entries[2].modelName(), "told.4ds");
  // Only the first rotation chunk is taken as the transform: its ".i3d" is ignored here, while in
  // the next object the second rotation chunk's ".i3d" counts.
  EXPECT_FALSE(idx.entries[3].modelName());
  EXPECT_EQ(idx.entries[4].modelName(), "rot2.4ds");
}

// The transform is recorded where its chunks stand, also out of the usual
// order; a chunk the object lacks leaves its values and position unset.
TEST(SceneIndex, TransformChunksAreRecordedWhereTheyStand) {
  // Builds an object whose transform chunks stand in the given order between its name chunk and
  // its model-name chunk.
  auto object = [](const std::string& name, std::vector<Chunk> transform) {
    std::vector<Chunk> kids = {u32Chunk(0x4011, 9), nameChunk(0x0010, name)};
    for (auto& t : transform) kids.push_back(t);
    kids.push_back(nameChunk(0x2012, name + ".i3d"));
    return node(0x4010, kids);
  };
  Chunk pos = floats(0x0020, {1, 2, 3}), rot = floats(0x0022, {0.5f, 0.25f, 0.125f, 2}),
        size = floats(0x002D, {4, 5, 6});
  Bytes b = scene({objectSection({object("Usual", {pos, rot, size}), object("Swapped", {pos, size, rot}),
                                  object("NoRotation", {pos, size}), object("Bare", {pos})})});
  SceneIndex idx = buildIndex(b);
  ASSERT_EQ(idx.entries.size(), 4u);
  for (EntryView e : idx.entries) {
    SCOPED_TRACE(e.name());
    ASSERT_TRUE(e.positionDataPos());
    EXPECT_EQ(e.posY(), 2.0f);
    EXPECT_EQ(e.modelName(), std::string(e.name()) + ".i3d");
    if (e.rotationDataPos()) {
      EXPECT_EQ(readU16(b, toOffset(*e.rotationDataPos()) - 6), id::Rotation);
      EXPECT_EQ(e.rotC(), 0.25f);
      EXPECT_EQ(e.rotD(), 2.0f);
    }
    if (e.scaleDataPos()) {
      EXPECT_EQ(readU16(b, toOffset(*e.scaleDataPos()) - 6), id::Scale);
      EXPECT_EQ(e.scaleZ(), 6.0f);
    }
  }
  // Data positions follow from chunk sizes. Position data holds 3 floats (12 bytes), so the next
  // data starts 12 + 6 header = 18 bytes later. Rotation holds 4 floats, so scale after it is at
  // 18 + 16 + 6 = 40. In the swapped object, scale comes at 18 and rotation at 18 + 12 + 6 = 36.
  EXPECT_EQ(idx.entries[0].rotationDataPos(), *idx.entries[0].positionDataPos() + 18);
  EXPECT_EQ(idx.entries[0].scaleDataPos(), *idx.entries[0].positionDataPos() + 40);
  EXPECT_EQ(idx.entries[1].scaleDataPos(), *idx.entries[1].positionDataPos() + 18);
  EXPECT_EQ(idx.entries[1].rotationDataPos(), *idx.entries[1].positionDataPos() + 36);
  // An object without a rotation chunk has neither a rotation position nor rotation values, though
  // its scale is still found.
  EXPECT_FALSE(idx.entries[2].rotationDataPos() || idx.entries[2].rotB() || idx.entries[2].rotC());
  EXPECT_TRUE(idx.entries[2].scaleDataPos());
  EXPECT_FALSE(idx.entries[3].rotationDataPos() || idx.entries[3].scaleDataPos() || idx.entries[3].scaleX());
}

// The embedded script of a definition: the first marker 01 00 00 00 00 whose
// length and text fit in the data, wherever it stands, up to the last bytes.
TEST(SceneIndex, EmbeddedScriptMarkerAnywhereInTheData) {
  const Bytes marker = {1, 0, 0, 0, 0};
  // Builds a 4-byte little-endian length followed by the text; only the low two bytes of the
  // length are filled.
  auto text = [](std::uint32_t len, const std::string& s) {
    const std::string bytes = std::string{static_cast<char>(len), static_cast<char>(len >> 8), 0, 0} + s;
    return Bytes(bytes.begin(), bytes.end());
  };
  auto join = [](std::vector<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  struct Case {
    const char* what;
    Bytes data;
    // Worked offsets: 5 after a leading marker, 13 + 5 = 18, 3 + 5 = 8. The length of 200 does not
    // fit, so its marker is passed over and the next marker at 5 + 8 + 5 = 18 is used. After the
    // near miss, the marker starts at offset 5, so its length is at 10.
    std::optional<std::size_t> textLenAt;  // offset in the data of the length, or none
  } cases[] = {
      {"at the start", join({marker, text(4, "abcd")}), 5},
      {"ending the data", join({Bytes(13, 7), marker, text(4, "abcd")}), 18},
      {"CR LF text", join({Bytes(3, 0), marker, text(2, "\r\n")}), 8},
      {"length past the end, then a good one", join({marker, text(200, "abcd"), marker, text(4, "wxyz")}), 18},
      {"a near miss before the marker", join({Bytes{1, 0, 0, 0, 9}, marker, text(4, "abcd")}), 10},
      {"unprintable text", join({marker, text(4, std::string("\x01\x02\x03\x04", 4))}), std::nullopt},
      {"no room for the length", join({Bytes(6, 7), marker, Bytes{4, 0, 0}}), std::nullopt},
      {"no marker", Bytes(40, 1), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = scene({objectSection({modelObject("S", "s.i3d")}), definitionSection({definition("S", 35, c.data)})});
    SceneIndex idx = buildIndex(b);
    ASSERT_EQ(idx.entryCount, 1);
    EntryView e = idx.entries[0];
    // An entry is checked exactly when an embedded script was found.
    EXPECT_EQ(e.checked(), c.textLenAt.has_value());
    if (!c.textLenAt) continue;
    ASSERT_TRUE(e.objectChunkPos() && e.scriptTextPos());
    // The text position minus the chunk position minus the header gives the length's offset inside
    // the definition data.
    EXPECT_EQ(*e.scriptTextPos() - *e.objectChunkPos() - kHeader, *c.textLenAt);
  }
}
