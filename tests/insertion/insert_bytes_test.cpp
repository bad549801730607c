// Every byte of an inserted object and definition, kind by kind, against the
// insert writer's tables: the children in order with their fixed values, the
// light and sound blocks, the template each kind takes and the fields written
// over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "fixtures/insert_requests.h"
#include "fixtures/scene_builder.h"
#include "fixtures/scene_probe.h"
#include "insertion/insert_writer.h"
#include "insertion/templates.h"

using namespace okn;
using K = InsertKind;

namespace {

// A small encoder of its own: id, u32 length with the header, body.
Bytes chunk(std::uint16_t id, const Bytes& body) {
  // Id and length are stored little-endian, and the length includes the 6 header bytes, so a
  // 3-byte body gives 9.
  Bytes out = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)};
  std::uint32_t len = static_cast<std::uint32_t>(body.size() + 6);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(len >> (8 * k)));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// memcpy copies each float's in-memory bytes as they are, with no conversion.
Bytes f32s(std::initializer_list<float> values) {
  Bytes out;
  for (float f : values) {
    std::uint8_t b[4];
    std::memcpy(b, &f, 4);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}
Bytes u32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
// NUL-terminated, so "Fresh" becomes 6 bytes.
Bytes text0(const std::string& s) {
  Bytes out(s.begin(), s.end());
  out.push_back(0);
  return out;
}

// Fixed rotation bytes that every light gets, whatever rotation texts the request holds (see
// expectedObject).
const Bytes kLightRotation = {0xC5, 0xC5, 0x33, 0x3F, 0x70, 0x31, 0x36, 0xBF,
                              0x2A, 0xBC, 0x98, 0x3C, 0xC4, 0x27, 0x5A, 0xBB};
// The three fixed floats of lights, of buildings and of every other kind, kept as raw bytes.
const Bytes kLightThree = {0x80, 0x60, 0xC2, 0xBF, 0x5E, 0x4B, 0x90, 0x3F, 0xC5, 0x20, 0xEC, 0x3F};
const Bytes kBuildingThree = {0x14, 0x20, 0xDE, 0xC4, 0x9A, 0xFA, 0x9A, 0xC0, 0x3A, 0xB3, 0x0C, 0x41};
const Bytes kOtherThree = {0x82, 0xCA, 0xDD, 0xC4, 0x5B, 0x3F, 0xB3, 0xC0, 0xBD, 0x59, 0x8A, 0x40};
// A parent chunk wrapping a name chunk; every kind except building carries it.
const Bytes kParent = chunk(0x4020, chunk(0x0010, text0("Primary sector")));

// The 0x0026 floats 1.0, 0.5 and 0.0 are the request's colour 255, 127.5 and 0, each divided by
// 255, and 2.5 in 0x4042 is the request's power.
const Bytes kLightBlock = chunk(0x4040, cat({
                                            chunk(0x4041, u32(2)),  // Option4
                                            chunk(0x0026, f32s({1.0f, 0.5f, 0.0f})),
                                            chunk(0x4042, f32s({2.5f})),
                                            chunk(0x4043, {0x8F, 0xC2, 0x05, 0x40, 0xCD, 0xCC, 0x0C, 0x40}),
                                            chunk(0x4044, f32s({0.2f, 4.0f})),
                                            chunk(0x4045, u32(0x6B)),
                                            chunk(0x4046, text0("Primary sector")),
                                        }));

// Carries the request's wind.wav file, mode 3 and volume 0.75; 120 among the 0x4068 floats is the
// request's distance.
const Bytes kSoundBlock = chunk(0x4060, cat({
                                            chunk(0x0010, text0("wind.wav")),
                                            chunk(0x4061, u32(3)),
                                            chunk(0x4062, f32s({0.75f})),
                                            chunk(0x4063, u32(0)),
                                            chunk(0x4064, {0x92, 0x0A, 0x86, 0x3F, 0xDB, 0x0F, 0xC9, 0x3F}),
                                            chunk(0x4068, f32s({40.0f, 120.0f, 0.4f, 0.3f})),
                                            chunk(0x4066, {}),
                                            chunk(0x4067, {}),
                                            chunk(0xB800, {0x06, 0x00, 0x80, 0x3F}),
                                        }));

// The request of every case: name "Fresh", position 1,2,3, size 4,5,6, the
// four rotation texts, and the kind values below.
InsertRequest request(K kind) {
  // Sets every field that any kind reads, so one request serves every case and only the tweak
  // differs.
  InsertRequest r = fixture::insertRequest(kind, "Fresh");
  r.posX = "1", r.posY = "2", r.posZ = "3";
  r.scaleX = "4", r.scaleY = "5", r.scaleZ = "6";
  r.horizontalSin = "0.5", r.horizontalCos = "0.25", r.verticalDegrees = "-30", r.verticalCos = "0.75";
  r.lightPower = "2.5", r.lightR = "255", r.lightG = "127.5", r.lightB = "0", r.lightType2 = true;
  r.soundFile = "wind.wav", r.soundMode = 3, r.soundVolume = "0.75", r.soundDistance = "120";
  r.thingWeight = "12.5", r.thingSound = 6;
  r.humanBehaviour = 128, r.humanSex = "30", r.humanAggression = "0.25", r.humanWeight = "95";
  return r;
}

// The object the table describes for a kind: type, name, position, rotation,
// scale, the three fixed floats, then the kind's further children.
Bytes expectedObject(const InsertRequest& r, std::uint32_t type, const Bytes& three, const Bytes& rest) {
  // Every kind other than light stores its four rotation texts as floats in the order sin, cos,
  // degrees, cos, which here is 0.5, 0.25, -30, 0.75.
  Bytes rotation = r.modelchoice == K::Light ? kLightRotation : f32s({0.5f, 0.25f, -30.0f, 0.75f});
  return chunk(0x4010, cat({chunk(0x4011, u32(type)), chunk(0x0010, text0("Fresh")), chunk(0x0020, f32s({1, 2, 3})),
                            chunk(0x0022, rotation), chunk(0x002D, f32s({4, 5, 6})), chunk(0x002C, three), rest}));
}

// A template's used bytes with the dialog's values written over them.
Bytes templateBody(const char* name, std::size_t used, const std::function<void(Bytes&)>& overwrite = {}) {
  std::span<const std::uint8_t> t = templateBlock(name);
  // A size mismatch fails the expectation for that name, but the copy still goes ahead so the
  // later byte comparisons can report too.
  EXPECT_EQ(t.size(), used) << name;
  Bytes body(t.begin(), t.end());
  if (overwrite) overwrite(body);
  return body;
}

// There is no bounds check: at plus value.size() must not exceed b.size().
void put(Bytes& b, std::size_t at, const Bytes& value) {
  std::copy(value.begin(), value.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

TEST(InsertBytes, EveryKindWritesTheTabledChildrenAndTemplate) {
  const Bytes model = text0("model.i3d");
  struct Case {
    const char* label;
    K kind;
    std::function<void(InsertRequest&)> tweak;
    std::function<Bytes(const InsertRequest&)> object;
    std::function<std::optional<Bytes>()> definitionBody;  // nullopt: no definition
    const char* openSound;                                 // doors: the template's open sound name
  };
  auto modelKind = [&](const Bytes& three, bool parent) {
    return [=](const InsertRequest& r) {
      // Every model kind has type 9 and ends with the 0x2012 chunk holding the model file text;
      // only the building case leaves out the parent chunk.
      return expectedObject(r, 9, three, cat({parent ? kParent : Bytes{}, chunk(0x2012, model)}));
    };
  };
  // A definition factory that yields nothing, for the kinds that write no definition.
  auto none = [] { return std::optional<Bytes>(); };
  auto plain = [](const char* name, std::size_t used) {
    return [=] { return std::optional<Bytes>(templateBody(name, used)); };
  };
  auto withModel = [](InsertRequest& r) { r.modelFile = "model.i3d"; };
  std::vector<Case> cases = {
      {"car", K::Car, withModel, modelKind(kOtherThree, true), plain("Car1", 2662), nullptr},
      {"truck", K::Truck, withModel, modelKind(kOtherThree, true), plain("Car2", 2377), nullptr},
      {"policecar", K::Policecar, withModel, modelKind(kOtherThree, true), plain("Car3", 2443), nullptr},
      {"building", K::Building, withModel, modelKind(kBuildingThree, false), none, nullptr},
      {"door wood", K::Door, [&](InsertRequest& r) { withModel(r), r.material = DoorMaterial::Wood; },
       modelKind(kOtherThree, true), plain("Door1", 86), "d_woodop.wav"},
      {"door brass", K::Door, [&](InsertRequest& r) { withModel(r), r.material = DoorMaterial::Brass; },
       modelKind(kOtherThree, true), plain("Door2", 86), "d_brassop.wav"},
      {"door glass", K::Door, [&](InsertRequest& r) { withModel(r), r.material = DoorMaterial::Glass; },
       modelKind(kOtherThree, true), plain("Door3", 86), "d_glass1op.wav"},
      {"uwall", K::Uwall, withModel, modelKind(kOtherThree, true), plain("Wall", 86), "d_woodop.wav"},
      {"things", K::Things, withModel, modelKind(kOtherThree, true),
       [] {
         // Thing1 is 47 bytes; the weight 12.5 goes at offset 26 and the sound value 6 at offset
         // 38.
         return std::optional<Bytes>(templateBody("Thing1", 47, [](Bytes& b) {
           put(b, 26, f32s({12.5f}));
           put(b, 38, u32(6));
         }));
       },
       nullptr},
      {"human", K::Human, withModel, modelKind(kOtherThree, true),
       [] {
         // Human3 is 115 bytes: behaviour 128 at byte 17, sex 30 at byte 21, aggression 0.25 at 57
         // and weight 95 at 81.
         return std::optional<Bytes>(templateBody("Human3", 115, [](Bytes& b) {
           b[17] = 128;
           b[21] = 30;
           put(b, 57, f32s({0.25f}));
           put(b, 81, f32s({95.0f}));
         }));
       },
       nullptr},
      {"light", K::Light, [](InsertRequest& r) { r.modelFile = ""; },
       [](const InsertRequest& r) {
         return expectedObject(r, 2, kLightThree, cat({kParent, kLightBlock}));
       },
       none, nullptr},
      {"sound", K::Sound, [](InsertRequest& r) { r.modelFile = ""; },
       [](const InsertRequest& r) {
         return expectedObject(r, 4, kOtherThree, cat({kParent, kSoundBlock}));
       },
       none, nullptr},
      {"other", K::Other, [](InsertRequest& r) { r.modelFile = ""; },
       [](const InsertRequest& r) {
         return expectedObject(r, 6, kOtherThree,
                               cat({kParent, chunk(0x4050, f32s({-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}))}));
       },
       [] {
         // The u32 count 10 is followed by exactly ten '/' bytes, after the leading fields.
         Bytes data = cat({u32(1), {0x00, 0x01, 0x00, 0x00, 0x00, 0x00}, u32(10), Bytes(10, '/')});
         return std::optional<Bytes>(cat({chunk(0xAE22, u32(5)), chunk(0xAE24, data)}));
       },
       nullptr},
      {"other, no script", K::Other, [](InsertRequest& r) { r.modelFile = "", r.noScript = true; },
       [](const InsertRequest& r) {
         return expectedObject(r, 6, kOtherThree,
                               cat({kParent, chunk(0x4050, f32s({-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}))}));
       },
       none, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InsertRequest r = request(c.kind);
    c.tweak(r);
    // Both sides see the tweaked request, so the model file text and the material agree.
    EXPECT_EQ(buildObjectChunk(r), c.object(r));
    std::optional<Bytes> body = c.definitionBody();
    // This must agree with the table's definition entry, which is the only thing that separates
    // the two Other cases, through noScript.
    EXPECT_EQ(writesDefinition(r), body.has_value());
    if (body) {
      // Every definition body opens with the kind value.
      std::uint32_t kindValue = c.kind == K::Things                         ? 35
                                : c.kind == K::Human                        ? 27
                                : c.kind == K::Other                        ? 5
                                : (c.kind == K::Door || c.kind == K::Uwall) ? 6
                                                                            : 4;
      // The first 10 bytes form a 0xAE22 chunk: 6 header bytes plus the 4-byte kind value, for
      // example 35 for things or 27 for humans.
      EXPECT_EQ(Bytes(body->begin(), body->begin() + 10), chunk(0xAE22, u32(kindValue)));
      Bytes definition = buildDefinitionChunk(r);
      // The definition wraps a 0xAE23 name chunk and then the body; for "Fresh" the name chunk is
      // 6 + 6 = 12 bytes.
      EXPECT_EQ(definition, chunk(0xAE21, cat({chunk(0xAE23, text0("Fresh")), *body})));
      if (c.openSound) {
        // The open sound name stands at offset 21 of the door data (template offset 37).
        std::string open(reinterpret_cast<const char*>(body->data() + 37));
        EXPECT_EQ(open, c.openSound);
      }
    }
  }
}

TEST(InsertBytes, AnInsertedDoorIsIndexedWithItsMaterial) {
  struct Case {
    DoorMaterial material;
    int entryMaterial;
  } cases[] = {{DoorMaterial::Wood, 1}, {DoorMaterial::Brass, 2}, {DoorMaterial::Glass, 3}};
  for (const Case& c : cases) {
    InsertRequest r = fixture::insertRequest(K::Door, "NewDoor");
    r.material = c.material;
    Bytes image = fixture::sampleScene();
    // The insert gets the index of the untouched scene; a fresh index is then built, because the
    // offsets have moved.
    image = insertObject(image, buildIndex(image), r).image;
    SceneIndex idx = buildIndex(image);
    EntryView e = idx.entries[fixture::entryNamed(idx, "NewDoor")];
    EXPECT_EQ(e.objectKind(), 6);
    // Wood, brass and glass are indexed as materials 1, 2 and 3, and every door is kind 6.
    EXPECT_EQ(e.entryMaterial(), c.entryMaterial);
  }
}
