/*
 * Exercises the insert writer on fixture scenes. insertObject takes an image together with an
 * index built from that same image, and returns the new image with the object and definition
 * lengths it added. buildObjectChunk, buildDefinitionChunk and writesDefinition expose the pieces
 * it is made of. The tests compare those lengths with per-kind tables, check that the structure
 * stays sound, delete the new entry to get the original bytes back, and reindex the result to read
 * the written values. Refusals arrive as Refusal exceptions carrying a prompt and a title, and
 * several tests depend on the order in which the validations run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/insert_requests.h"
#include "fixtures/scene_builder.h"
#include "fixtures/scene_probe.h"
#include "insertion/insert_writer.h"
#include "insertion/templates.h"
#include "mainwindow/object_deletion.h"
#include "platform/refusal.h"
#include "scene/chunk.h"
#include "scene/structure_check.h"

using namespace okn;
using fixture::entryNamed;
using fixture::insertRequest;
using fixture::SectionLengths;
using fixture::sectionLengths;
using K = InsertKind;

namespace {

// Builds the index from the image it is given, so chained inserts each see what the previous one
// added.
Insertion insert(const Bytes& image, const InsertRequest& r) { return insertObject(image, buildIndex(image), r); }

// The chunk `chunkId` among the children of the new object.
ChunkRef childOf(const Bytes& image, std::uint32_t objectPos, std::uint16_t chunkId) {
  // Finds the object chunk at the recorded position and scans its direct children only.
  ChunkRef obj = readChunk(image, toOffset(objectPos), image.size());
  for (const ChunkRef& c : children(image, obj.body(), obj.end()))
    if (c.id == chunkId) return c;
  ADD_FAILURE() << "no child " << chunkId;
  // On a miss it records the failure and returns the object chunk itself, so the caller's later
  // checks still run.
  return obj;
}

}  // namespace

// Every kind: the object and definition have the tabled lengths, the scene
// stays sound, and deleting the new entry gives back the original bytes.
TEST(InsertWriter, EveryKindInsertsTabledLengthsAndDeletesBackToTheOriginal) {
  struct Case {
    const char* label;
    InsertRequest r;
    std::size_t objLen;                 // n = 5, m = model length
    std::optional<std::size_t> defLen;  // n + 13 + t
  };
  auto req = [](K k, std::function<void(InsertRequest&)> tweak = {}) {
    InsertRequest r = insertRequest(k, "Fresh");
    if (tweak) tweak(r);
    return r;
  };
  // The length of "Fresh", the name every case uses.
  const std::size_t n = 5;
  std::vector<Case> cases = {
      {"human", req(K::Human), n + 133 + 12, n + 13 + 115},
      {"car", req(K::Car), n + 133 + 13, n + 13 + 2662},
      {"truck", req(K::Truck), n + 133 + 11, n + 13 + 2377},
      {"policecar", req(K::Policecar), n + 133 + 14, n + 13 + 2443},
      {"building", req(K::Building), n + 106 + 12, std::nullopt},
      {"door wood", req(K::Door), n + 133 + 18, n + 13 + 86},
      {"door glass", req(K::Door, [](InsertRequest& r) { r.material = DoorMaterial::Glass; }), n + 133 + 18, n + 13 + 86},
      {"things", req(K::Things), n + 133 + 12, n + 13 + 47},
      {"light", req(K::Light), n + 229, std::nullopt},
      {"sound", req(K::Sound), n + 227 + 8, std::nullopt},
      {"other", req(K::Other), n + 156, n + 53},
      {"other, no script", req(K::Other, [](InsertRequest& r) { r.noScript = true; }), n + 156, std::nullopt},
      {"uwall", req(K::Uwall), n + 133 + 7, n + 13 + 86},
  };
  const Bytes original = fixture::sampleScene();
  const SectionLengths before = sectionLengths(original);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Insertion ins = insert(original, c.r);
    EXPECT_EQ(ins.objectLen, c.objLen);
    EXPECT_EQ(ins.definitionLen, c.defLen);
    EXPECT_TRUE(checkStructure(ins.image).empty());
    SectionLengths after = sectionLengths(ins.image);
    std::size_t defAdded = c.defLen.value_or(0);
    EXPECT_EQ(after.objects, before.objects + c.objLen);
    EXPECT_EQ(after.definitions, before.definitions + defAdded);
    // The root grows by both parts, because the object and definition sections both sit inside it.
    EXPECT_EQ(after.root, before.root + c.objLen + defAdded);

    SceneIndex idx = buildIndex(ins.image);
    int i = entryNamed(idx, "Fresh");
    ASSERT_EQ(i, buildIndex(original).MerkePosGameInit);  // behind the last object
    // Deleting the new entry must restore the original byte for byte, which shows the insert
    // touched nothing else.
    EXPECT_EQ(deleteEntry(ins.image, idx, i).image, original);
  }
}

TEST(InsertWriter, CarWithFourCharacterNameAddsTheDocumentedBytes) {
  const Bytes original = fixture::sampleScene();
  Insertion ins = insert(original, insertRequest(K::Car, "Abcd"));
  SectionLengths before = sectionLengths(original), after = sectionLengths(ins.image);
  // With n = 4 for "Abcd": the object is 4 + 133 + 13 = 150 and the definition 4 + 13 + 2662 =
  // 2679; together they make the 2829 that the root and the file grow by.
  EXPECT_EQ(after.objects - before.objects, 150u);
  EXPECT_EQ(after.definitions - before.definitions, 2679u);
  EXPECT_EQ(after.root - before.root, 2829u);
  EXPECT_EQ(ins.image.size(), original.size() + 2829);
}

TEST(InsertWriter, ObjectChildrenFollowTheTableWithTheirFixedBytes) {
  InsertRequest r = insertRequest(K::Light, "Lamp");
  r.modelFile = "";  // a light needs no model
  r.lightR = "255";
  r.lightType2 = false;
  Bytes obj = buildObjectChunk(r);
  std::vector<std::uint16_t> ids;
  for (const ChunkRef& c : children(obj, kHeader, obj.size())) ids.push_back(c.id);
  // A light's children in order; there is no 0x2012 model chunk, and the parent and light block
  // come last.
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{0x4011, 0x0010, 0x0020, 0x0022, 0x002D, 0x002C, 0x4020, 0x4040}));
  ChunkRef rot = children(obj, kHeader, obj.size())[3];
  // The same fixed rotation bytes, whatever the request holds.
  EXPECT_EQ(Bytes(obj.begin() + rot.body(), obj.begin() + rot.end()),
            (Bytes{0xC5, 0xC5, 0x33, 0x3F, 0x70, 0x31, 0x36, 0xBF, 0x2A, 0xBC, 0x98, 0x3C, 0xC4, 0x27, 0x5A, 0xBB}));
  SceneIndex idx = buildIndex(insert(fixture::sampleScene(), r).image);
  EntryView e = idx.entries[entryNamed(idx, "Lamp")];
  EXPECT_EQ(e.objectKind(), 2);
  EXPECT_EQ(e.lightR(), 1.0f);
  EXPECT_EQ(e.lightG(), 0.5f);  // 127.5 / 255
  EXPECT_EQ(e.lightPower(), 2.0f);
  // With lightType2 false the index reads value 1.
  EXPECT_EQ(e.lightValue(), 1);  // Option5: type 1

  Bytes building = buildObjectChunk(insertRequest(K::Building, "Hall"));
  std::vector<std::uint16_t> bids;
  for (const ChunkRef& c : children(building, kHeader, building.size())) bids.push_back(c.id);
  EXPECT_EQ(bids, (std::vector<std::uint16_t>{0x4011, 0x0010, 0x0020, 0x0022, 0x002D, 0x002C, 0x2012}));
  // The skip is 6 (object header) + 10 (type, 6 + 4) + 11 (name "Hall", 6 + 5) + 18 (position) +
  // 22 (rotation) + 18 (scale) + 6 (the 0x002C header), so the 12-byte range is exactly the fixed
  // floats.
  EXPECT_EQ(Bytes(building.begin() + 6 + 10 + 11 + 18 + 22 + 18 + 6, building.begin() + 6 + 10 + 11 + 18 + 22 + 18 + 18),
            (Bytes{0x14, 0x20, 0xDE, 0xC4, 0x9A, 0xFA, 0x9A, 0xC0, 0x3A, 0xB3, 0x0C, 0x41}));
}

TEST(InsertWriter, SoundBlockIsFileNamePlus101AndSaysSo) {
  InsertRequest r = insertRequest(K::Sound, "Wind");
  r.soundFile = "stormy.wav";
  r.soundMode = 3;
  Insertion ins = insert(fixture::sampleScene(), r);
  SceneIndex idx = buildIndex(ins.image);
  EntryView e = idx.entries[entryNamed(idx, "Wind")];
  ChunkRef block = childOf(ins.image, *e.entryChunkPos(), id::SoundBlock);
  // "stormy.wav" has 10 characters, so the block is 10 + 101 = 111 bytes long.
  EXPECT_EQ(block.len, 10u + 101u);
  EXPECT_EQ(e.soundFile(), "stormy.wav");
  EXPECT_EQ(e.soundType(), 3);
  EXPECT_EQ(e.soundVal1(), 1.0f);
  EXPECT_EQ(e.soundVal5(), 100.0f);  // the distance
}

TEST(InsertWriter, RotationFloatsAreSinCosTheAngleFieldAndCos) {
  InsertRequest r = insertRequest(K::Building, "Tower");
  r.horizontalSin = "1";              // sin 90
  r.horizontalCos = "-4.371139e-08";  // cos 90 as the slider writes it
  r.verticalDegrees = "-30";
  r.verticalCos = "0.5";  // cos 60
  SceneIndex idx = buildIndex(insert(fixture::sampleScene(), r).image);
  EntryView e = idx.entries[entryNamed(idx, "Tower")];
  EXPECT_EQ(e.rotB(), 1.0f);
  // The text is parsed and stored as given, so the slider's tiny cosine survives exactly instead
  // of becoming zero.
  EXPECT_EQ(e.rotC(), -4.371139e-08f);
  EXPECT_EQ(e.rotA(), -30.0f);
  EXPECT_EQ(e.rotD(), 0.5f);
  // Design-time texts count as 0.
  r.name = "Tower2";
  r.horizontalSin = "Text9";
  r.verticalCos = "";
  // Same request with a new name, so the duplicate-name check does not refuse it.
  idx = buildIndex(insert(fixture::sampleScene(), r).image);
  EXPECT_EQ(idx.entries[entryNamed(idx, "Tower2")].rotB(), 0.0f);
  EXPECT_EQ(idx.entries[entryNamed(idx, "Tower2")].rotD(), 0.0f);
}

TEST(InsertWriter, TemplateFieldsCarryTheDialogValues) {
  InsertRequest thing = insertRequest(K::Things, "Keg");
  thing.thingWeight = "12.5";
  thing.thingSound = 6;
  InsertRequest human = insertRequest(K::Human, "Guard");
  human.humanBehaviour = 128;
  human.humanSex = "30";
  human.humanAggression = "0.25";
  human.humanWeight = "95";
  Bytes image = insert(insert(fixture::sampleScene(), thing).image, human).image;
  SceneIndex idx = buildIndex(image);
  EntryView k = idx.entries[entryNamed(idx, "Keg")];
  EXPECT_EQ(k.objectKind(), 35);
  EXPECT_EQ(k.weight(), 12.5f);
  EXPECT_EQ(k.thingSound(), 6);
  EntryView g = idx.entries[entryNamed(idx, "Guard")];
  EXPECT_EQ(g.objectKind(), 27);
  EXPECT_TRUE(g.checked());  // the template carries a script placeholder
  EXPECT_EQ(g.humanBehaviour(), 128);
  EXPECT_EQ(g.humanSex(), 30);
  EXPECT_EQ(g.humanAggression(), 0.25f);
  EXPECT_EQ(g.weight(), 95.0f);
}

TEST(InsertWriter, OtherObjectLengthDoesNotDependOnNoScript) {
  InsertRequest r = insertRequest(K::Other, "Trigger7");
  // "Trigger7" is 8 characters: the object is 8 + 156 and the definition 53 + 8.
  EXPECT_EQ(buildObjectChunk(r).size(), 8u + 156u);
  EXPECT_EQ(buildDefinitionChunk(r).size(), 53u + 8u);
  r.noScript = true;
  EXPECT_EQ(buildObjectChunk(r).size(), 8u + 156u);
  // noScript leaves the object unchanged and only drops the definition.
  EXPECT_FALSE(writesDefinition(r));
}

TEST(InsertWriter, ValidationsRefuseInOrderWithTheirMessages) {
  struct Case {
    K kind;
    std::function<void(InsertRequest&)> spoil;
    const char* prompt;
    const char* title;
  };
  // Each case spoils two fields, and the expected refusal names the one checked first. For
  // example, an empty name beats an empty posX; "light01" and "Thomas" show that the
  // duplicate-name check runs last.
  std::vector<Case> cases = {
      {K::Car, [](auto& r) { r.name = ""; r.posX = ""; }, "Put Name", "Name"},
      {K::Car, [](auto& r) { r.scaleZ = ""; r.modelFile = "car.4ds"; }, "Fill all fields", ""},
      {K::Car, [](auto& r) { r.modelFile = "car.4ds"; r.posX = "x"; }, "Modeltype: *.i3d", ""},
      {K::Light, [](auto& r) { r.lightPower = "bright"; r.posX = "x"; }, "Put numeric", "Light brightness"},
      {K::Light, [](auto& r) { r.lightPower = "6"; }, "Value 0 ... 5", "Light brightness"},
      {K::Light, [](auto& r) { r.lightPower = "-0.1"; }, "Value 0 ... 5", "Light brightness"},
      {K::Things, [](auto& r) { r.thingWeight = "heavy"; r.posX = "x"; }, "Put numeric", "Weight"},
      {K::Human, [](auto& r) { r.humanAggression = "angry"; r.humanWeight = "x"; }, "Put numeric", "Aggression"},
      {K::Human, [](auto& r) { r.humanAggression = "1.5"; r.humanWeight = "x"; }, "Value 0 ... 1", "Agression"},
      {K::Human, [](auto& r) { r.humanWeight = "x"; r.humanSex = "x"; }, "Put numeric", "Weight"},
      {K::Human, [](auto& r) { r.humanSex = "x"; r.posX = "x"; }, "Put numeric", "Sex"},
      {K::Human, [](auto& r) { r.humanSex = "256"; }, "Value 0 ... 255", "Sex"},
      {K::Car, [](auto& r) { r.posY = "1,5"; r.scaleY = "x"; }, "Put numeric", "Translation"},
      {K::Car, [](auto& r) { r.scaleY = "x"; r.verticalDegrees = "x"; }, "Put numeric", "Size"},
      {K::Sound, [](auto& r) { r.soundFile = ""; r.soundVolume = "x"; }, "Select *.wav file", "Audio File"},
      {K::Sound, [](auto& r) { r.soundVolume = "loud"; r.soundDistance = "x"; }, "Put numeric", "Volume"},
      {K::Sound, [](auto& r) { r.soundDistance = "far"; r.verticalDegrees = "x"; }, "Put numeric", "Distance"},
      {K::Car, [](auto& r) { r.verticalDegrees = "181"; r.name = "Thomas"; }, "Value -180 ... 180", "Vert Rotation"},
      {K::Car, [](auto& r) { r.verticalDegrees = ""; }, "Value -180 ... 180", "Vert Rotation"},
      {K::Car, [](auto& r) { r.name = "light01"; }, "Put another!", "Name already known"},
  };
  const Bytes original = fixture::sampleScene();
  SceneIndex idx = buildIndex(original);
  for (const Case& c : cases) {
    InsertRequest r = insertRequest(c.kind, "Fresh");
    c.spoil(r);
    // The trace carries the expected prompt and title, so a failure shows which case it was.
    SCOPED_TRACE(std::string(kindWord(c.kind)) + ": " + c.prompt + " / " + c.title);
    try {
      insertObject(original, idx, r);
      // Reached only when insertObject returns without throwing.
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& e) {
      EXPECT_EQ(e.prompt, c.prompt);
      EXPECT_EQ(e.title, c.title);
    }
  }
}

TEST(InsertWriter, NameCompareIgnoresCaseOfCodePageLetters) {
  // The name is stored once; the next line differs only in letter case and must be refused.
  Bytes image = insert(fixture::sampleScene(), insertRequest(K::Building, "\xC4rger")).image;  // "Ärger"
  EXPECT_THROW(insert(image, insertRequest(K::Building, "\xE4RGER")), Refusal);               // "äRGER"
  // One letter longer, so it is a different name and is accepted.
  EXPECT_NO_THROW(insert(image, insertRequest(K::Building, "\xE4RGERN")));

  // Code page 1251: 0xA5 and 0xB4 are the upper and lower Ghe with upturn,
  // one letter to the script search and to this check alike.
  Bytes cyrillic = fixture::sampleScene();
  // The code page is passed as an extra argument; the case folding follows it.
  cyrillic = insertObject(cyrillic, buildIndex(cyrillic), insertRequest(K::Building, "\xA5x"), 1251).image;
  EXPECT_THROW(insertObject(cyrillic, buildIndex(cyrillic), insertRequest(K::Building, "\xB4x"), 1251), Refusal);
}

TEST(InsertWriter, LightAndSoundNeedNoModel) {
  // Other is tried as well, with an empty model file.
  for (K k : {K::Light, K::Sound, K::Other}) {
    InsertRequest r = insertRequest(k, "Fresh");
    r.modelFile = "";
    EXPECT_NO_THROW(insert(fixture::sampleScene(), r)) << kindWord(k);
  }
}

// The definition section is found where the index recorded it, also when
// other chunks stand between it and the object section.
TEST(InsertWriter, DefinitionSectionIsFoundWhereTheIndexRecordedIt) {
  using namespace fixture;
  // An unrelated chunk stands between the two sections, so the writer cannot assume they are
  // adjacent.
  Bytes gap = scene({objectSection({modelObject("Box", "box.i3d")}), otherChunk(0x0200, 40, 0x21),
                     definitionSection({definition("Box", 35, thingData(3.0f, 1))})});
  Insertion ins = insert(gap, insertRequest(K::Things, "Keg"));
  EXPECT_TRUE(checkStructure(ins.image).empty());
  SceneIndex idx = buildIndex(ins.image);
  EXPECT_EQ(idx.entries[entryNamed(idx, "Keg")].objectKind(), 35);
  // The existing Box definition must still read correctly after the insert.
  EXPECT_EQ(idx.entries[entryNamed(idx, "Box")].weight(), 3.0f);
}

TEST(InsertWriter, SceneWithoutASectionIsRefused) {
  using namespace fixture;
  Bytes noDefinitions = scene({objectSection({modelObject("Box", "box.i3d")})});
  try {
    insert(noDefinitions, insertRequest(K::Car, "Abcd"));
    ADD_FAILURE() << "not refused";
  } catch (const Refusal& e) {
    // Only the substring is required, not the whole prompt.
    EXPECT_NE(e.prompt.find("no definition section"), std::string::npos);
  }
  // A light has no definition: it goes in all the same.
  EXPECT_TRUE(checkStructure(insert(noDefinitions, insertRequest(K::Light, "Lamp")).image).empty());

  Bytes noObjects = scene({definitionSection({})});
  // Without an object section even a light is refused.
  EXPECT_THROW(insert(noObjects, insertRequest(K::Light, "Lamp")), Refusal);
}

TEST(InsertWriter, VincenzoBringsItsObjectsAndDefinitions) {
  const Bytes original = fixture::sampleScene();
  Insertion ins = insert(original, insertRequest(K::Human, kVincenzoName));
  // n and m play the same parts as in the length table above.
  const std::size_t n = 11, m = 12;
  EXPECT_EQ(ins.objectLen, n + 133 + m + 1549);
  // Beyond the usual form this adds 1549 object bytes and 1236 definition bytes, which hold the
  // further entries such as "vinc detec1".
  EXPECT_EQ(ins.definitionLen, n + 13 + 2390 + 1236);
  EXPECT_TRUE(checkStructure(ins.image).empty());
  SceneIndex idx = buildIndex(ins.image);
  EntryView v = idx.entries[entryNamed(idx, kVincenzoName)];
  EXPECT_TRUE(v.checked());
  ASSERT_GE(entryNamed(idx, "vinc detec1"), 0);
  EXPECT_TRUE(idx.entries[entryNamed(idx, "vinc detec1")].checked());
}

// A name is known when the index would read it as an existing list name:
// long names are listed by their first 8 characters, and a definition also
// matches the name before its first ".".
TEST(InsertWriter, NamesTheIndexWouldConfuseWithAnEntryAreRefused) {
  const std::string longSample = "AVeryLongObjectNameThatRunsPastTheFiftyByteCapOfNames";  // listed "AVeryLon"
  struct Case {
    K kind;
    std::string name;
    bool refused;
  } cases[] = {
      {K::Car, "Thomas.2", true},  // its definition would give Thomas the car's values
      {K::Human, "thomas.i3d", true},
      {K::Other, "Crate.x", true},
      {K::Light, "Thomas.2", false},  // no definition: nothing to confuse
      {K::Sound, "Thomas.2", false},
      {K::Building, "Thomas.2", false},
      {K::Car, "Thomas2", false},
      {K::Car, longSample, true},
      {K::Light, "AVeryLonAnotherNameThatIsLongEnoughToBeCutAtEight", true},
      {K::Car, std::string("AVeryLon") + std::string(35, 'z'), false},  // 43 characters: listed whole
      {K::Car, "AVeryLon", true},
      {K::Car, "Fresh.i3d", false},
  };
  const Bytes original = fixture::sampleScene();
  const SceneIndex idx = buildIndex(original);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kindWord(c.kind)) + " " + c.name);
    InsertRequest r = insertRequest(c.kind, c.name);
    if (c.refused) {
      try {
        // The index is built once from the original and reused, because no case here commits its
        // image.
        insertObject(original, idx, r);
        ADD_FAILURE() << "not refused";
      } catch (const Refusal& e) {
        EXPECT_EQ(e.prompt, "Put another!");
        EXPECT_EQ(e.title, "Name already known");
      }
    } else {
      EXPECT_NO_THROW(insertObject(original, idx, r));
    }
  }
  // A long name goes in once; the second time it is known by its first 8 characters.
  InsertRequest twice = insertRequest(K::Car, "LongName" + std::string(40, 'q'));
  Bytes once = insertObject(original, idx, twice).image;
  // The index of the new image is needed so the first copy is seen.
  EXPECT_THROW(insertObject(once, buildIndex(once), twice), Refusal);
  // Other with "no script" writes no definition: its dotted name is free.
  InsertRequest bare = insertRequest(K::Other, "Crate.x");
  bare.noScript = true;
  // Without a definition only the exact-name and first-8 rules apply, and "Crate.x" passes both.
  EXPECT_NO_THROW(insertObject(original, idx, bare));
}
