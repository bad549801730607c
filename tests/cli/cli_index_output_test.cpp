// The text `ostrakon-cli index` writes, byte for byte: its layout, floats in
// their shortest exact form, names in every code page, and a failed write.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/json_reader.h"
#include "fixtures/posix_only.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/codepage.h"

using namespace okn;
using okn::testing::Json;
using okn::testing::JsonReader;
using okn::testing::runCli;

namespace {

// A light, a sound with its further values and a script of the script section.
Bytes layoutScene() {
  fixture::Placement at;
  at.x = 1.5f;
  at.y = -2;
  at.z = 0.1f;
  return fixture::scene({fixture::objectSection({fixture::lightObject("Lamp \"A\"", at, 0.5f, 0.25f, 1, 2),
                                                 fixture::soundObject("Rain", {}, "rain.wav", 3, {1, 1, 1, 40, 50})}),
                         fixture::definitionSection({}), fixture::scriptSection({fixture::gameScript("Init", "x")})});
}

constexpr const char* kLayout = R"({
  "ModelLenPos": 9,
  "GesamtLängeScriptPos": 334,
  "definitionSectionLen": 6,
  "scriptSectionLenPos": 340,
  "MerkePosGameInit": 2,
  "openFileLen": 363,
  "entryCount": 3,
  "List1": [
    2
  ],
  "List3": [
    0,
    1
  ],
  "entries": [
    {
      "name": "Lamp \"A\"",
      "checked": false,
      "entryChunkPos": 13,
      "noDataFlag": false,
      "objectKind": 2,
      "positionDataPos": 50,
      "posX": 1.5,
      "posY": -2,
      "posZ": 0.1,
      "rotationDataPos": 68,
      "rotB": 1,
      "rotC": 0,
      "rotA": 0,
      "rotD": 0,
      "scaleDataPos": 90,
      "scaleX": 1,
      "scaleY": 1,
      "scaleZ": 1,
      "lightR": 0.5,
      "lightG": 0.25,
      "lightB": 1,
      "lightPower": 2,
      "lightColourPos": 128,
      "lightPowerPos": 146,
      "lightValue": 1,
      "lightType": 1,
      "lightTypePos": 118
    },
    {
      "name": "Rain",
      "checked": false,
      "entryChunkPos": 150,
      "noDataFlag": false,
      "objectKind": 4,
      "positionDataPos": 183,
      "posX": 0,
      "posY": 0,
      "posZ": 0,
      "rotationDataPos": 201,
      "rotB": 1,
      "rotC": 0,
      "rotA": 0,
      "rotD": 0,
      "scaleDataPos": 223,
      "scaleX": 1,
      "scaleY": 1,
      "scaleZ": 1,
      "soundFile": "rain.wav",
      "soundFilePos": 247,
      "soundType": 3,
      "soundTypePos": 262,
      "soundVal1": 1,
      "soundVal1Pos": 272,
      "soundVal2": 1,
      "soundVal2Pos": 292,
      "soundVal3": 1,
      "soundVal3Pos": 296,
      "soundVal4": 40,
      "soundVal4Pos": 306,
      "soundVal5": 50,
      "soundVal5Pos": 310,
      "soundVolume": 1,
      "soundVolumePos": 272,
      "soundRadii": [
        40,
        50,
        0.4,
        0.3
      ],
      "soundRadiiPos": 306,
      "soundPitch": 1.0000007,
      "soundPitchPos": 328,
      "soundLoop": false
    },
    {
      "name": "Init",
      "checked": true,
      "noDataFlag": false,
      "objectKind": 255,
      "scriptChunkPos": 344,
      "scriptTextPos": 359
    }
  ]
}
)";

// What JSON makes of a float: its shortest exact text, or a string.
std::string expectedText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Whole numbers on both sides of five digits, where the exponent form starts
// to be the shorter; everyday fractions; and random bit patterns of every
// kind (tiny, huge, not finite).
std::vector<float> floatCases() {
  std::vector<float> v = {0.0f, -0.0f, 0.1f, -0.5f, 1.0000007f, 16777216.0f, 16777218.0f, -16777216.0f,
                          1e6f, 123456.0f, 1e-45f, 3.4028235e38f, 0.3f, 2.5e-5f};
  for (int k : {-100010, -10, 99990})
    for (int i = 0; i <= 20; ++i) v.push_back(static_cast<float>(k + i));
  for (int k = -400; k <= 400; ++k) v.push_back(static_cast<float>(k) / 8.0f);
  std::mt19937 random(18);
  while (v.size() < 30000) v.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  return v;
}

// The text of a code-page name between its quotes as the writer must make
// it: converted to UTF-8, then each byte that JSON asks for escaped.
std::string quotedName(const std::string& bytes, const CodePage& cp) {
  std::string out;
  for (char c : cp.toUtf8(bytes)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

TEST(CliIndexOutput, KeepsItsLayoutByteForByte) {
  const std::string path = fixture::writeInTempDir("layout.bin", layoutScene());
  auto r = runCli("index " + path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kLayout);
}

// 3,000 objects of ten floats each: the text is longer than the writer's
// block, so values on both sides of a block's end are among them.
TEST(CliIndexOutput, FloatsInTheirShortestExactForm) {
  const std::vector<float> values = floatCases();
  std::vector<fixture::Chunk> objects;
  for (std::size_t i = 0; i + 10 <= values.size(); i += 10) {
    fixture::Placement at;
    at.x = values[i];
    at.y = values[i + 1];
    at.z = values[i + 2];
    for (int k = 0; k < 4; ++k) at.rot[k] = values[i + 3 + static_cast<std::size_t>(k)];
    for (int k = 0; k < 3; ++k) at.scale[k] = values[i + 7 + static_cast<std::size_t>(k)];
    objects.push_back(fixture::modelObject("O" + std::to_string(i / 10), "m.i3d", at));
  }
  const std::string path = fixture::writeInTempDir(
      "floats.bin", fixture::scene({fixture::objectSection(objects), fixture::definitionSection({})}));
  auto r = runCli("index " + path);
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 500);
  const Json doc = JsonReader(r.out).document();
  const Json* entries = doc.find("entries");
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->items.size(), objects.size());
  const char* keys[] = {"posX", "posY", "posZ", "rotB", "rotC", "rotA", "rotD", "scaleX", "scaleY", "scaleZ"};
  int wrong = 0;
  for (std::size_t n = 0; n < objects.size() && wrong < 10; ++n)
    for (std::size_t k = 0; k < 10; ++k) {
      const float v = values[n * 10 + k];
      const Json* got = entries->items[n].find(keys[k]);
      const bool finite = std::isfinite(v);
      if (got && got->type == (finite ? Json::Number : Json::String) && got->text == expectedText(v)) continue;
      ADD_FAILURE() << "entry " << n << " " << keys[k] << " (bits " << std::bit_cast<std::uint32_t>(v)
                    << "): " << (got ? got->text : "missing") << ", want " << expectedText(v);
      ++wrong;
    }
}

// Every byte but the terminating zero, in names of 32 bytes, through code
// pages whose upper halves differ: each arrives in UTF-8, with the quote,
// the backslash and the control bytes escaped.
TEST(CliIndexOutput, NamesInEveryCodePage) {
  std::vector<std::string> names;
  std::vector<fixture::Chunk> objects;
  for (int first = 1; first < 256; first += 32) {
    std::string name;
    for (int b = first; b < first + 32 && b < 256; ++b) name += static_cast<char>(b);
    names.push_back(name);
    objects.push_back(fixture::modelObject(name, "m.i3d"));
  }
  const std::string path = fixture::writeInTempDir(
      "names.bin", fixture::scene({fixture::objectSection(objects), fixture::definitionSection({})}));
  for (int page : {1250, 1251, 1252, 1253, 1255}) {
    auto r = runCli("index --codepage " + std::to_string(page) + " " + path);
    ASSERT_EQ(r.status, 0) << page << "\n" << r.out.substr(0, 500);
    for (const std::string& name : names)
      EXPECT_NE(r.out.find("\"name\": \"" + quotedName(name, CodePage::get(page)) + "\",\n"), std::string::npos)
          << "code page " << page << ", name from byte " << static_cast<int>(static_cast<unsigned char>(name[0]));
  }
}

// Output that cannot be written (a full disk) is a failure, not a success.
TEST(CliIndexOutput, AnOutputThatCannotBeWrittenFails) {
  SKIP_WITHOUT_POSIX("/dev/full");
  const std::string path = fixture::writeInTempDir("full.bin", fixture::sampleScene());
  auto r = runCli("index " + path, "sh -c '\"$0\" \"$@\" >/dev/full'");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("the output cannot be written"), std::string::npos) << r.out;
}
