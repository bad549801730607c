/*
 * Checks an insert request, builds the new object chunk and, for kinds that get one, a definition
 * chunk, then splices them into a copy of the scene image. validateInsert runs first and throws a
 * Refusal at the first failing check, so nothing is built for a refused request. insertObject then
 * requires the index's section positions, locates both sections in the unchanged image and inserts
 * the object at the end of the object section, then the definition at the end of the definition
 * section. The chunk builders share one EntryValues per call, filled for the kind and written
 * through record layouts. insertEdit wraps insertObject as a document edit.
 */
#include "insertion/insert_writer.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "insertion/templates.h"
#include "platform/codepage.h"
#include "platform/refusal.h"
#include "properties/number_text.h"
#include "scene/chunk.h"
#include "scene/record_layouts.h"

namespace okn {
namespace {

// Used as the name in the light block's last chunk and inside the Parent chunk that every kind
// except Building gets.
constexpr const char* kPrimarySector = "Primary sector";
constexpr const char* kTitle = "OKN Insert";

// Linear scan of the given kinds; an empty list gives false.
bool isKind(const InsertRequest& r, std::initializer_list<InsertKind> kinds) {
  for (InsertKind k : kinds)
    if (r.modelchoice == k) return true;
  return false;
}

// A field that must hold a number a float can carry.
bool numeric(const std::string& text) { return props::singleValue(text).has_value(); }
// A text that does not parse gives 0.0f. The builders only read fields that validateInsert checks
// as numeric for the kind, so this fallback only shows for a request that skipped validation.
float single(const std::string& text) { return props::singleValue(text).value_or(0.0f); }

// Throwing ends validation at the first failure, so the order of the checks is the order in which
// the user meets the prompts.
void refuseUnless(bool ok, const char* prompt, const char* title) {
  if (!ok) throw Refusal(prompt, title);
}

// Compares byte by byte after mapping each byte through the scene's code page to Unicode and
// folding case, so letters outside ASCII also match regardless of case. Strings of different byte
// lengths never match.
bool sameIgnoringCase(std::string_view a, std::string_view b, const CodePage& cp) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldCase(cp.toUnicode(static_cast<unsigned char>(a[i]))) !=
        foldCase(cp.toUnicode(static_cast<unsigned char>(b[i]))))
      return false;
  return true;
}

// The name is known when the index would read it as an existing list name:
// a long name is listed by its first 8 characters, and a definition also
// matches the name before its first "." (then an existing entry would take
// the new definition's values).
void refuseKnownName(const InsertRequest& r, const SceneIndex& index, const CodePage& cp) {
  std::string listed(listedName(r.name));
  std::optional<std::string> stem;
  // A stem is looked for only when the request writes a definition, and is set only when
  // definitionStem finds one.
  if (writesDefinition(r))
    if (auto s = definitionStem(listed)) stem = std::string(*s);
  // Each index entry is compared with the listed name and, if set, with the stem; the first match
  // refuses the insert.
  for (EntryView e : index.entries) {
    bool known = sameIgnoringCase(e.name(), listed, cp) || (stem && sameIgnoringCase(e.name(), *stem, cp));
    refuseUnless(!known, "Put another!", "Name already known");
  }
}

// A rotation field still at its design-time text, or empty, counts as 0.
float rotationValue(const std::string& text, const char* initial) {
  // The Refusal below is thrown while buildObjectChunk runs, after validateInsert has passed, but
  // still before insertObject copies the image.
  if (text.empty() || text == initial) return 0.0f;
  auto v = props::singleValue(text);
  if (!v) throw Refusal("Put numeric", "Rotation");
  return *v;
}

void append(Bytes& out, std::span<const std::uint8_t> more) { out.insert(out.end(), more.begin(), more.end()); }

// Wraps the body with makeChunk and appends the whole chunk to `out`.
void chunk(Bytes& out, std::uint16_t chunkId, std::span<const std::uint8_t> body) { append(out, makeChunk(chunkId, body)); }

// The body is each value written by putF32 in the given order, e.g. {0.2f, 4.0f} gives an 8-byte
// body.
void floatChunk(Bytes& out, std::uint16_t chunkId, std::initializer_list<float> values) {
  Bytes body;
  for (float f : values) putF32(body, f);
  chunk(out, chunkId, body);
}

// A chunk whose body is a record layout filled with the values of `v`.
template <class R>
void layoutChunk(Bytes& out, std::uint16_t chunkId, const Layout<R>& l, const EntryValues& v) {
  chunk(out, chunkId, layoutBody(l, v));
}

// A chunk whose body is the one value written by putU32.
void u32Chunk(Bytes& out, std::uint16_t chunkId, std::uint32_t v) {
  Bytes body;
  putU32(body, v);
  chunk(out, chunkId, body);
}

void nameChunk(Bytes& out, std::uint16_t chunkId, const std::string& text) { append(out, makeNameChunk(chunkId, text)); }

// Only Light, Sound and Other get their own numbers; every other kind, Building and Door included,
// takes the default 9.
std::uint32_t objectType(InsertKind k) {
  switch (k) {
    case InsertKind::Light: return 2;
    case InsertKind::Sound: return 4;
    case InsertKind::Other: return 6;
    default: return 9;
  }
}

// The three fixed floats of chunk 0x002C, as stored.
const std::array<std::uint8_t, 12>& threeFloats(InsertKind k) {
  static const std::array<std::uint8_t, 12> light{0x80, 0x60, 0xC2, 0xBF, 0x5E, 0x4B, 0x90, 0x3F, 0xC5, 0x20, 0xEC, 0x3F};
  static const std::array<std::uint8_t, 12> building{0x14, 0x20, 0xDE, 0xC4, 0x9A, 0xFA, 0x9A, 0xC0, 0x3A, 0xB3, 0x0C, 0x41};
  static const std::array<std::uint8_t, 12> other{0x82, 0xCA, 0xDD, 0xC4, 0x5B, 0x3F, 0xB3, 0xC0, 0xBD, 0x59, 0x8A, 0x40};
  // Light and Building have their own bytes; every other kind gets the `other` bytes.
  return k == InsertKind::Light ? light : k == InsertKind::Building ? building : other;
}

Bytes lightBlock(const InsertRequest& r) {
  EntryValues v;
  // A checked lightType2 gives light value 2, otherwise 1.
  v.lightValue = r.lightType2 ? 2 : 1;
  // The dialog's 0 to 255 colour text becomes a fraction: "128" gives 128 / 255, about 0.502f. The
  // division is done in double, then narrowed.
  v.lightR = static_cast<float>(single(r.lightR) / 255.0);
  v.lightG = static_cast<float>(single(r.lightG) / 255.0);
  v.lightB = static_cast<float>(single(r.lightB) / 255.0);
  v.lightPower = single(r.lightPower);
  Bytes b;
  // The three layout chunks read the values set just above; the chunks from 0x4043 on have fixed
  // contents, the same for every light.
  layoutChunk(b, id::LightValue, kLightValue, v);
  layoutChunk(b, id::LightColour, kLightColour, v);
  layoutChunk(b, id::LightPower, kLightPower, v);
  chunk(b, 0x4043, Bytes{0x8F, 0xC2, 0x05, 0x40, 0xCD, 0xCC, 0x0C, 0x40});
  floatChunk(b, 0x4044, {0.2f, 4.0f});
  u32Chunk(b, 0x4045, 0x6B);
  nameChunk(b, 0x4046, kPrimarySector);
  return makeChunk(id::LightBlock, b);
}

Bytes soundBlock(const InsertRequest& r) {
  EntryValues v;
  // soundMode comes from the dialog's sound combo: 3 for its first entry, 1 otherwise.
  v.soundType = r.soundMode;
  v.soundVal1 = single(r.soundVolume);
  v.soundVal4 = 40.0f;
  v.soundVal5 = single(r.soundDistance);
  Bytes b;
  nameChunk(b, id::Name, r.soundFile);
  layoutChunk(b, id::SoundType, kSoundType, v);
  layoutChunk(b, id::SoundVal1, kSoundVal1, v);
  u32Chunk(b, id::SoundPassed, 0);
  chunk(b, id::SoundVal23, Bytes{0x92, 0x0A, 0x86, 0x3F, 0xDB, 0x0F, 0xC9, 0x3F});
  // The layout's bytes for values 4 and 5 come first, then 0.4f and 0.3f, so the body is 8 bytes
  // longer than the layout.
  Bytes values45 = layoutBody(kSoundVal45, v);
  for (float f : {0.4f, 0.3f}) putF32(values45, f);  // the further bytes behind the two values
  chunk(b, id::SoundVal45, values45);
  // Chunks with empty bodies, written as a header only.
  chunk(b, 0x4066, {});
  chunk(b, 0x4067, {});
  chunk(b, id::SoundTail, Bytes{0x06, 0x00, 0x80, 0x3F});
  return makeChunk(id::SoundBlock, b);
}

// Writes the values of `v` into the definition data chunk (0xAE24) of a
// template body, where the index reads them.
template <class R>
void putTemplateFields(Bytes& body, const Layout<R>& l, const EntryValues& v) {
  // Only the top-level children of the body are searched, and the first definition data chunk
  // takes the fields. A template without one is a build fault, so it throws runtime_error rather
  // than a Refusal.
  for (const ChunkRef& c : children(body, 0, body.size()))
    if (c.id == id::DefinitionData) {
      putFields(body, c.body(), l, v);
      return;
    }
  throw std::runtime_error("template without a definition data chunk");
}

// The definition body of a kind: its template with the dialog's values
// written over the template's, or the built script body of "other".
Bytes definitionBody(const InsertRequest& r) {
  // "other" uses no template: definition kind 5 and a data chunk built here. The value 10 equals
  // the number of characters in the text written after it.
  if (r.modelchoice == InsertKind::Other) {
    Bytes data;
    putU32(data, 1);
    data.insert(data.end(), {0x00, 0x01, 0x00, 0x00, 0x00, 0x00});
    putU32(data, 10);
    putText(data, "//////////");
    Bytes body;
    u32Chunk(body, id::DefinitionKind, 5);
    chunk(body, id::DefinitionData, data);
    return body;
  }
  // The template per kind: Door picks Door2 for brass, Door3 for glass and Door1 otherwise; the
  // default branch, which Human takes, uses VincS1 for kVincenzoName and Human3 for any other
  // name.
  const char* name = "Human3";
  switch (r.modelchoice) {
    case InsertKind::Car: name = "Car1"; break;
    case InsertKind::Truck: name = "Car2"; break;
    case InsertKind::Policecar: name = "Car3"; break;
    case InsertKind::Things: name = "Thing1"; break;
    case InsertKind::Door:
      name = r.material == DoorMaterial::Brass ? "Door2" : r.material == DoorMaterial::Glass ? "Door3" : "Door1";
      break;
    case InsertKind::Uwall: name = "Wall"; break;
    default: name = r.name == kVincenzoName ? "VincS1" : "Human3";
  }
  // templateBlock throws for an unknown or wrongly sized template. The bytes are copied into
  // `body` so the fields below can be written over the template's.
  std::span<const std::uint8_t> block = templateBlock(name);
  Bytes body(block.begin(), block.end());
  EntryValues v;
  if (r.modelchoice == InsertKind::Things) {
    v.weight = single(r.thingWeight);
    v.thingSound = static_cast<std::uint8_t>(r.thingSound);  // a list index, 0 to 8
    putTemplateFields(body, kThingData, v);
  } else if (r.modelchoice == InsertKind::Human) {
    v.humanBehaviour = static_cast<std::uint8_t>(r.humanBehaviour);
    // Rounded half to even: "2.5" gives 2 and "3.5" gives 4. validateInsert keeps the result
    // within 0 to 255, so the byte cast holds it.
    v.humanSex = static_cast<std::uint8_t>(props::roundHalfEven(props::numericValue(r.humanSex).value_or(0)));
    v.humanAggression = single(r.humanAggression);
    v.weight = single(r.humanWeight);
    putTemplateFields(body, kHumanData, v);
  }
  return body;
}

}  // namespace

// Light, Building and Sound never get a definition, "other" only without noScript, and every other
// kind always.
bool writesDefinition(const InsertRequest& r) {
  if (r.modelchoice == InsertKind::Other) return !r.noScript;
  return !isKind(r, {InsertKind::Light, InsertKind::Building, InsertKind::Sound});
}

void validateInsert(const InsertRequest& r, const SceneIndex& index, int codePage) {
  using K = InsertKind;
  refuseUnless(!r.name.empty(), "Put Name", "Name");
  for (const std::string* t : {&r.posX, &r.posY, &r.posZ, &r.scaleX, &r.scaleY, &r.scaleZ})
    refuseUnless(!t->empty(), "Fill all fields", "");
  // The model text only has to contain ".i3d" somewhere, with exact case: "car.i3d" passes,
  // "car.I3D" is refused. Light, Other and Sound need no model.
  refuseUnless(r.modelFile.find(".i3d") != std::string::npos || isKind(r, {K::Light, K::Other, K::Sound}),
               "Modeltype: *.i3d", "");
  if (r.modelchoice == K::Light) {
    refuseUnless(numeric(r.lightPower), "Put numeric", "Light brightness");
    // The accepted range is 0 inclusive up to 6 exclusive, so 5.5 passes.
    double b = single(r.lightPower);
    refuseUnless(b >= 0 && b < 6, "Value 0 ... 5", "Light brightness");
    for (const std::string* t : {&r.lightR, &r.lightG, &r.lightB}) refuseUnless(numeric(*t), "Put numeric", "Colour");
  }
  if (r.modelchoice == K::Things) refuseUnless(numeric(r.thingWeight), "Put numeric", "Weight");
  if (r.modelchoice == K::Human) {
    refuseUnless(numeric(r.humanAggression), "Put numeric", "Aggression");
    double a = single(r.humanAggression);
    refuseUnless(a >= 0 && a <= 1, "Value 0 ... 1", "Agression");
    refuseUnless(numeric(r.humanWeight), "Put numeric", "Weight");
    refuseUnless(numeric(r.humanSex), "Put numeric", "Sex");
    // The sex value is stored in one byte.
    double sex = props::roundHalfEven(*props::numericValue(r.humanSex));
    refuseUnless(sex >= 0 && sex <= 255, "Value 0 ... 255", "Sex");
  }
  for (const std::string* t : {&r.posX, &r.posY, &r.posZ}) refuseUnless(numeric(*t), "Put numeric", "Translation");
  for (const std::string* t : {&r.scaleX, &r.scaleY, &r.scaleZ}) refuseUnless(numeric(*t), "Put numeric", "Size");
  if (r.modelchoice == K::Sound) {
    refuseUnless(!r.soundFile.empty(), "Select *.wav file", "Audio File");
    refuseUnless(numeric(r.soundVolume), "Put numeric", "Volume");
    refuseUnless(numeric(r.soundDistance), "Put numeric", "Distance");
  }
  // The only rotation field checked here; the other three are only converted when buildObjectChunk
  // reads them.
  auto vert = props::numericValue(r.verticalDegrees);
  refuseUnless(vert && *vert >= -180 && *vert <= 180, "Value -180 ... 180", "Vert Rotation");
  // The name check comes last, so it runs only when every field check passed.
  refuseKnownName(r, index, CodePage::get(codePage));
}

Bytes buildObjectChunk(const InsertRequest& r) {
  using K = InsertKind;
  K k = r.modelchoice;
  EntryValues v;
  // The six placement values go into `v` once; the position and scale layouts both read them from
  // there.
  v.posX = single(r.posX), v.posY = single(r.posY), v.posZ = single(r.posZ);
  v.scaleX = single(r.scaleX), v.scaleY = single(r.scaleY), v.scaleZ = single(r.scaleZ);
  Bytes kids;
  u32Chunk(kids, id::ObjectType, objectType(k));
  nameChunk(kids, id::Name, r.name);
  layoutChunk(kids, id::Position, kPosition, v);
  if (k == K::Light) {
    // A light always gets the fixed rotation, so the dialog's rotation fields never reach it.
    chunk(kids, id::Rotation, kLightRotation);
  } else {
    // Each field is read with its own design-time text, which counts as 0 like an empty field.
    v.rotB = rotationValue(r.horizontalSin, "Text9"), v.rotC = rotationValue(r.horizontalCos, "Text10");
    v.rotA = rotationValue(r.verticalDegrees, "Text11"), v.rotD = rotationValue(r.verticalCos, "Text12");
    layoutChunk(kids, id::Rotation, kRotation, v);
  }
  layoutChunk(kids, id::Scale, kScale, v);
  chunk(kids, id::ThreeFloats, threeFloats(k));
  // The Parent chunk's body is itself a Name chunk holding "Primary sector".
  if (k != K::Building) chunk(kids, id::Parent, makeNameChunk(id::Name, kPrimarySector));
  if (k == K::Other) floatChunk(kids, 0x4050, {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f});
  // The model file is written only for kinds that validateInsert required to name an ".i3d" file.
  if (!isKind(r, {K::Light, K::Other, K::Sound})) nameChunk(kids, id::ModelFile, r.modelFile);
  if (k == K::Light) append(kids, lightBlock(r));
  if (k == K::Sound) append(kids, soundBlock(r));
  return makeChunk(id::Object, kids);
}

Bytes buildDefinitionChunk(const InsertRequest& r) {
  // The name chunk comes first, then the body's children, all wrapped in one Definition chunk.
  Bytes kids = makeNameChunk(id::DefinitionName, r.name);
  append(kids, definitionBody(r));
  return makeChunk(id::Definition, kids);
}

Insertion insertObject(const Bytes& image, const SceneIndex& index, const InsertRequest& r, int codePage) {
  // Field refusals come before any complaint about the scene.
  validateInsert(r, index, codePage);
  if (index.problem)
    throw Refusal("The scene could not be read to its end; nothing was inserted.\n" + *index.problem, kTitle);
  if (!index.ModelLenPos) throw Refusal("The scene has no object section; nothing was inserted.", kTitle);
  bool withDefinition = writesDefinition(r);
  if (withDefinition && !index.GesamtLängeScriptPos)
    throw Refusal("The scene has no definition section; nothing was inserted.", kTitle);
  // An exact, case-sensitive compare, unlike the known-name check.
  bool vincenzo = r.name == kVincenzoName;

  // Locate both sections in the unchanged image before anything moves.
  ChunkRef objects = sectionAt(image, *index.ModelLenPos, id::ObjectSection, "object section");
  std::optional<ChunkRef> definitions;
  if (withDefinition) definitions = sectionAt(image, *index.GesamtLängeScriptPos, id::DefinitionSection, "definition section");

  Bytes object = buildObjectChunk(r);
  // The extra template goes right behind the new object, so object.size(), and the length fields
  // grown by the splice, include it.
  if (vincenzo) append(object, templateBlock("VincP1"));
  Bytes definition;
  if (withDefinition) {
    definition = buildDefinitionChunk(r);
    if (vincenzo) append(definition, templateBlock("VincP2"));
  }

  // One copy of the scene, with room for what goes in.
  Insertion out;
  // Reserving the final size up front means the two splices below grow the one copy without
  // reallocating.
  out.image.reserve(image.size() + object.size() + definition.size());
  out.image.assign(image.begin(), image.end());
  // The two length fields handed to the splice: the file root's and the object section's.
  std::array<std::size_t, 2> objectFields{kRootLenField, objects.lenField()};
  spliceInsert(out.image, objects.end(), object, objectFields);
  out.objectLen = static_cast<std::uint32_t>(object.size());
  // Without a definition, definitionLen stays empty.
  if (!withDefinition) return out;

  // The definition section moved by the object's length when it lies behind
  // the object section's end.
  std::size_t shift = definitions->off >= objects.end() ? object.size() : 0;
  std::array<std::size_t, 2> definitionFields{kRootLenField, definitions->lenField() + shift};
  spliceInsert(out.image, definitions->end() + shift, definition, definitionFields);
  out.definitionLen = static_cast<std::uint32_t>(definition.size());
  return out;
}

std::unique_ptr<SceneEdit> insertEdit(InsertRequest r, int codePage) {
  std::string name = "Insert " + r.name;
  // The lambda keeps its own copy of the request and code page, and it is given the image and
  // index when the edit is applied.
  return makeEdit(std::move(name), [r = std::move(r), codePage](const Bytes& image, const SceneIndex& index) {
    // With a script section length position, the index's MerkePosGameInit is shown; otherwise the
    // count of entries, one past the last current entry.
    int newEntry = index.scriptSectionLenPos ? index.MerkePosGameInit : static_cast<int>(index.entries.size());
    // Only the new image is kept; the added lengths are dropped here.
    return EditResult{insertObject(image, index, r, codePage).image, newEntry};
  });
}

}  // namespace okn
