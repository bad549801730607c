// `ostrakon-cli index` prints the further values with their positions, and
// `ostrakon-cli set` takes them with the checks of the panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "cli/json_reader.h"
#include "fixtures/more_values_scene.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "scene/chunk.h"
#include "scene/more_values.h"
#include "scene/scene_index.h"

using namespace okn;
using namespace okn::fixture::more_scene;
using okn::testing::Json;
using okn::testing::JsonReader;
using okn::testing::runCli;

namespace {

// Writes the more-values scene to a fresh temporary file before each test and removes it
// afterwards.
class CliMoreValues : public ::testing::Test {
 protected:
  Bytes original = fixture::moreValuesScene();
  fixture::TempDir dir;
  // Declared after dir because its initialiser asks dir for the file name.
  std::string path = dir.file("scene2.bin");
  void SetUp() override { fixture::writeFile(path, original); }
  void TearDown() override { std::filesystem::remove(path); }

  // Parses the printed text; a malformed document makes JsonReader throw std::runtime_error, which
  // fails the test.
  Json index() {
    auto r = runCli("index " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    return JsonReader(r.out).document();
  }
  // Rereads the file on each call, so the result reflects the last command; entry -1 stands for
  // the scene header, as the viewDistance checks use it. Callers pass only keys and entries whose
  // value the file holds.
  MoreValue stored(int entry, std::string_view key) {
    const Bytes image = readWholeFile(path);
    return *(*readMoreValues(image, buildIndex(image), entry))[*moreFieldOf(key)];
  }
};

// Collects each array item's text; the caller must pass an array it found.
std::vector<std::string> texts(const Json* array) {
  std::vector<std::string> out;
  for (const Json& j : array->items) out.push_back(j.text);
  return out;
}

}  // namespace

TEST_F(CliMoreValues, IndexPrintsTheValuesWithReadableKeys) {
  Json doc = index();
  // The header's values at the top, a pair as an array.
  EXPECT_EQ(doc.find("viewDistance")->text, "450");
  EXPECT_EQ(doc.find("fieldOfView")->text, "75");
  EXPECT_EQ(texts(doc.find("clippingPlanes")), (std::vector<std::string>{"0.5", "900"}));
  // The "Pos" keys print where the value lies in the file, and it must match the position the
  // library's reader gives.
  EXPECT_EQ(std::stoul(doc.find("viewDistancePos")->text), stored(-1, "viewDistance").pos);
  const Json& entries = *doc.find("entries");
  const Json& lamp = entries.items[kLampFull];
  EXPECT_EQ(lamp.find("lightType")->text, "2");
  // The flags print in decimal, so 0x6B reads back as 107.
  EXPECT_EQ(lamp.find("lightFlags")->text, "107");  // 0x6B, as a number
  EXPECT_EQ(texts(lamp.find("lightCone")), (std::vector<std::string>{"0.5", "1"}));
  EXPECT_EQ(texts(lamp.find("lightRange")), (std::vector<std::string>{"0.2", "4"}));
  EXPECT_EQ(lamp.find("lightSector")->text, "Primary sector");
  EXPECT_EQ(std::stoul(lamp.find("lightRangePos")->text), stored(kLampFull, "lightRange").pos);
  const Json& loud = entries.items[kSndLoop];
  EXPECT_EQ(loud.find("soundLoop")->type, Json::Bool);
  EXPECT_EQ(loud.find("soundLoop")->text, "true");
  EXPECT_EQ(texts(loud.find("soundRadii")), (std::vector<std::string>{"2", "30", "0.4", "0.3"}));
  EXPECT_EQ(loud.find("soundPitch")->text, "1.25");
  const Json& plain = entries.items[kSndPlain];
  EXPECT_EQ(plain.find("soundLoop")->text, "false");
  // A loop flag without its chunk prints false but has no position key at all.
  EXPECT_EQ(plain.find("soundLoopPos"), nullptr);  // no chunk, no position
  EXPECT_EQ(plain.find("soundPitch"), nullptr);    // absent, not zero
  const Json& vito = entries.items[kVito];
  EXPECT_EQ(vito.find("humanEnergy")->text, "100");
  EXPECT_EQ(texts(vito.find("humanLimbEnergy")), (std::vector<std::string>{"20", "20", "20", "20"}));
  EXPECT_EQ(vito.find("humanReactions")->text, "0.5");
  EXPECT_EQ(entries.items[kShorty].find("humanReactions"), nullptr);
}

TEST_F(CliMoreValues, SetTakesTheSameKeys) {
  // Several keys in one command; lightFlags takes a hex value.
  auto r = runCli("set " + path + " LampFull lightRange=0.5,6 lightFlags=0x6F lightType=3");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(stored(kLampFull, "lightRange").floats[0], 0.5f);
  EXPECT_EQ(stored(kLampFull, "lightRange").floats[1], 6.0f);
  EXPECT_EQ(stored(kLampFull, "lightFlags").number, 0x6Fu);
  EXPECT_EQ(stored(kLampFull, "lightType").number, 3u);
  // Only those values' bytes changed: not the light's rotation, which a
  // save of the panel's values would write.
  const Bytes after = readWholeFile(path);
  // The values are overwritten in place, so the size cannot change.
  ASSERT_EQ(after.size(), original.size());
  // Byte width of each value set: lightRange holds two 4-byte floats, and the flags and the type
  // take 4 bytes each.
  const std::pair<const char*, std::size_t> written[] = {{"lightRange", 8}, {"lightFlags", 4}, {"lightType", 4}};
  // Every byte that differs must fall inside one set value, e.g. a lightRange at offset 100 covers
  // offsets 100 to 107.
  for (std::size_t o = 0; o < after.size(); ++o) {
    if (after[o] == original[o]) continue;
    bool inAValue = false;
    for (const auto& [key, size] : written) {
      const std::size_t at = toOffset(stored(kLampFull, key).pos);
      inAValue = inAValue || (o >= at && o < at + size);
    }
    EXPECT_TRUE(inAValue) << "byte " << o << " changed outside the values set";
  }

  // soundLoop=true on an entry without that chunk makes the value present; posX shows that
  // ordinary fields mix with further values in one command.
  r = runCli("set " + path + " SndPlain soundLoop=true soundRadii=5,50,0.5,0.5 posX=9");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(stored(kSndPlain, "soundLoop").present);
  EXPECT_EQ(stored(kSndPlain, "soundRadii").floats[0], 5.0f);
  EXPECT_EQ(buildIndex(readWholeFile(path)).entries[kSndPlain].posX(), 9.0f);

  // The entry name "-" addresses the scene header.
  r = runCli("set " + path + " - viewDistance=300 clippingPlanes=1,1000");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(stored(-1, "viewDistance").floats[0], 300.0f);
  EXPECT_EQ(stored(-1, "clippingPlanes").floats[1], 1000.0f);
}

// Status 2 marks a key given to the wrong target, a header key on an entry or an entry key on the
// header; status 1 marks a value the checks refuse.
TEST_F(CliMoreValues, RefusalsAndMisplacedKeysLeaveTheFileUntouched) {
  struct Case {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"LampFull lightRange=0.5,-6", 1, "Value 0 or more (Range (near, far radius))"},
      {"LampFull lightRange=0.5", 1, "Put 2 numbers separated by commas"},
      {"LampFull lightCone=nan,1", 1, "Put numeric (Cone (inner, outer angle))"},
      {"LampFull lightType=7", 1, "Value 1, 2, 3, 4, 5, 6 or 8 (Light type)"},
      {"LampBare lightCone=1,2", 1, "No such value in the file"},
      {"Vito humanSpeed=inf", 1, "Put numeric (Speed)"},
      {"LampFull soundVolume=1", 1, "does not belong to \"LampFull\", a light"},
      {"LampFull viewDistance=1", 2, "belongs to the scene header"},
      {"- lightType=1", 2, "only the header's fields"},
      {"- viewDistance=-5", 1, "Value 0 or more (View distance)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = runCli("set " + path + " " + c.args);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    // Every case runs against the same file, so each must leave it byte for byte as it was.
    EXPECT_EQ(readWholeFile(path), original);
  }
}
