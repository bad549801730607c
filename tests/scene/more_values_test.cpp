// The further values of the header, lights, sounds and humans: read where
// they stand, by walking the chunks, and absent where the file lacks them.
#include <gtest/gtest.h>

#include "fixtures/insert_requests.h"
#include "fixtures/more_values_scene.h"
#include "insertion/insert_writer.h"
#include "scene/chunk.h"
#include "scene/more_values.h"
#include "scene/scene_index.h"

using namespace okn;
using namespace okn::fixture;
using namespace okn::fixture::more_scene;

namespace {

std::size_t field(std::string_view key) { return *moreFieldOf(key); }

std::optional<MoreValue> valueOf(const Bytes& image, const SceneIndex& idx, int entry, std::string_view key) {
  const std::optional<MoreSet> set = readMoreValues(image, idx, entry);
  const MoreValue* v = set ? (*set)[field(key)] : nullptr;
  return v ? std::optional(*v) : std::nullopt;
}

// The id of the chunk whose body holds the value `offset` bytes in at `pos`.
std::uint16_t chunkIdBefore(const Bytes& b, std::uint32_t pos, std::size_t offset) {
  return readU16(b, toOffset(pos) - offset - kHeader);
}

}  // namespace

TEST(MoreValues, EachValueIsReadWhereItStands) {
  const Bytes image = moreValuesScene();
  const SceneIndex idx = buildIndex(image);
  ASSERT_FALSE(idx.problem) << *idx.problem;
  struct Case {
    int entry;  // -1: the header
    std::string_view key;
    std::vector<float> floats;
  };
  const Case cases[] = {
      {-1, "fieldOfView", {75}},
      {-1, "viewDistance", {450}},  // not the decoy's 1234 in the chunk before
      {-1, "clippingPlanes", {0.5f, 900}},
      {kLampFull, "lightCone", {0.5f, 1.0f}},
      {kLampFull, "lightRange", {0.2f, 4.0f}},
      {kSndLoop, "soundVolume", {0.9f}},
      {kSndLoop, "soundRadii", {2, 30, 0.4f, 0.3f}},
      {kSndLoop, "soundPitch", {1.25f}},
      {kSndPlain, "soundVolume", {0.5f}},
      {kSndPlain, "soundRadii", {10, 60, 0.5f, 0.5f}},
      {kVito, "humanStrength", {0.7f}},
      {kVito, "humanEnergy", {100}},
      {kVito, "humanLimbEnergy", {20, 20, 20, 20}},
      {kVito, "humanBehaviour2", {0.7f}},
      {kVito, "humanSpeed", {1.0f}},
      {kVito, "humanIntelligence", {0.8f}},
      {kVito, "humanShooting", {1.0f}},
      {kVito, "humanSight", {1.0f}},
      {kVito, "humanHearing", {1.0f}},
      {kVito, "humanDriving", {0.8f}},
      {kVito, "humanReactions", {0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " of entry " + std::to_string(c.entry));
    const auto& v = valueOf(image, idx, c.entry, c.key);
    ASSERT_TRUE(v);
    const MoreField& f = kMoreFields[field(c.key)];
    EXPECT_EQ(chunkIdBefore(image, v->pos, f.offset), f.chunk);
    for (std::size_t k = 0; k < c.floats.size(); ++k) {
      EXPECT_EQ(v->floats[k], c.floats[k]);
      EXPECT_EQ(readF32(image, toOffset(v->pos) + 4 * k), c.floats[k]);
    }
  }
  // Numbers, texts and the loop.
  EXPECT_EQ(valueOf(image, idx, kLampFull, "lightType")->number, 2u);
  EXPECT_EQ(valueOf(image, idx, kLampBare, "lightType")->number, 7u);
  EXPECT_EQ(valueOf(image, idx, kLampFull, "lightFlags")->number, 0x6Bu);
  EXPECT_EQ(readU32(image, toOffset(valueOf(image, idx, kLampFull, "lightFlags")->pos)), 0x6Bu);
  EXPECT_EQ(valueOf(image, idx, kLampFull, "lightSector")->text, "Primary sector");
  EXPECT_EQ(valueOf(image, idx, kSndLoop, "soundSector")->text, "Harbour");
  EXPECT_EQ(valueOf(image, idx, kSndPlain, "soundType")->number, 3u);
  const auto& loop = valueOf(image, idx, kSndLoop, "soundLoop");
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->present);
  EXPECT_EQ(readU16(image, toOffset(loop->pos)), 0x4066);
}

TEST(MoreValues, ValuesTheFileLacksAreAbsent) {
  const Bytes image = moreValuesScene(false);
  const SceneIndex idx = buildIndex(image);
  for (std::string_view key : {"fieldOfView", "viewDistance", "clippingPlanes"})
    EXPECT_FALSE(valueOf(image, idx, -1, key)) << key;
  for (std::string_view key : {"lightCone", "lightRange", "lightFlags", "lightSector"})
    EXPECT_FALSE(valueOf(image, idx, kLampBare, key)) << key;
  for (std::string_view key : {"soundPitch", "soundSector"}) EXPECT_FALSE(valueOf(image, idx, kSndPlain, key)) << key;
  // A sound without a loop chunk loops not; the chunk would go before its radii.
  const auto& loop = valueOf(image, idx, kSndPlain, "soundLoop");
  ASSERT_TRUE(loop);
  EXPECT_FALSE(loop->present);
  EXPECT_EQ(readU16(image, toOffset(loop->pos)), 0x4068);
  // Values of another kind are never read: a light has no sound values, a
  // human no light values, and the script has none at all.
  EXPECT_FALSE(valueOf(image, idx, kLampFull, "soundVolume"));
  EXPECT_FALSE(valueOf(image, idx, kVito, "lightType"));
  EXPECT_FALSE(readMoreValues(image, idx, 6));
}

TEST(MoreValues, AShortHumanDataChunkCarriesOnlyTheFieldsThatFit) {
  const Bytes image = moreValuesScene();
  const SceneIndex idx = buildIndex(image);
  ASSERT_EQ(kShortHumanData, 33u);  // up to the limbs' energy, not the value at 33
  for (std::string_view key : {"humanStrength", "humanEnergy", "humanLimbEnergy"})
    EXPECT_TRUE(valueOf(image, idx, kShorty, key)) << key;
  for (std::string_view key : {"humanBehaviour2", "humanSpeed", "humanReactions"})
    EXPECT_FALSE(valueOf(image, idx, kShorty, key)) << key;
  // Cut inside the quadruple: the limbs' energy is absent as a whole.
  Bytes data = humanData(2, 5, 0.5f, 70, "");
  data.resize(25);
  const Bytes cutImage =
      scene({objectSection({modelObject("Cut", "c.i3d")}), definitionSection({definition("Cut", 27, data)})});
  const SceneIndex cut = buildIndex(cutImage);
  EXPECT_TRUE(valueOf(cutImage, cut, 0, "humanEnergy"));
  EXPECT_FALSE(valueOf(cutImage, cut, 0, "humanLimbEnergy"));
}

TEST(MoreValues, ShortOrMalformedChunksLeaveValuesAbsent) {
  Placement at;
  Chunk badBlock = node(0x4040, {floats(0x4043, {1, 2})});
  badBlock.kids[0].lengthOverride = 200;  // runs past its block
  const Bytes image = scene({
      floats(0x3011, {}),  // no float in it
      leaf(0x3211, Bytes(6, 0)),  // one and a half floats
      objectSection({
          placedObject(2, "Cut", at, {floats(0x4044, {1}), leaf(0x4045, {1, 2})}),
          placedObject(2, "Bad", at, {badBlock}),
      }),
  });
  const SceneIndex idx = buildIndex(image);
  EXPECT_EQ(idx.entries.size(), 2u);
  EXPECT_FALSE(valueOf(image, idx, -1, "viewDistance"));
  EXPECT_FALSE(valueOf(image, idx, -1, "clippingPlanes"));
  EXPECT_FALSE(readMoreValues(image, idx, 0));  // a range of one float, flags of two bytes
  EXPECT_FALSE(readMoreValues(image, idx, 1));
}

TEST(MoreValues, InsertedLightsAndSoundsCarryTheTemplatesValues) {
  // The inserter writes its blocks as before; the values read from them are
  // the ones it writes.
  Bytes image = sampleScene();
  for (InsertKind kind : {InsertKind::Light, InsertKind::Sound}) {
    SceneIndex idx = buildIndex(image);
    image = insertObject(image, idx, insertRequest(kind, kind == InsertKind::Light ? "NewLamp" : "NewSound")).image;
  }
  const SceneIndex idx = buildIndex(image);
  auto numbered = [&](const std::string& name) {
    for (int i = 0; i < idx.entryCount; ++i)
      if (idx.entries[i].name() == name) return i;
    return -1;
  };
  const int lamp = numbered("NewLamp"), sound = numbered("NewSound");
  EXPECT_EQ(valueOf(image, idx, lamp, "lightCone")->floats[0], 2.09f);
  EXPECT_EQ(valueOf(image, idx, lamp, "lightCone")->floats[1], 2.2f);
  EXPECT_EQ(valueOf(image, idx, lamp, "lightRange")->floats[1], 4.0f);
  EXPECT_EQ(valueOf(image, idx, lamp, "lightFlags")->number, 0x6Bu);
  EXPECT_EQ(valueOf(image, idx, lamp, "lightSector")->text, "Primary sector");
  EXPECT_TRUE(valueOf(image, idx, sound, "soundLoop")->present);
  EXPECT_EQ(valueOf(image, idx, sound, "soundRadii")->floats[2], 0.4f);
}
