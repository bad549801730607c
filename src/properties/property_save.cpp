#include "properties/property_save.h"

#include <cmath>
#include <cstring>

#include "platform/refusal.h"
#include "properties/dials.h"
#include "properties/number_text.h"
#include "scene/chunk.h"
#include "scene/record_layouts.h"

namespace okn::props {

namespace {

// A field that must hold a number fitting a float.
float single(const std::string& text, const char* title) {
  if (!numericValue(text)) throw Refusal("Put numeric", title);
  auto f = singleValue(text);
  if (!f) throw Refusal("Value too large", title);
  return *f;
}

// A field that must hold a whole number from lo to hi.
long whole(const std::string& text, const char* title, long lo, long hi, const std::string& rangePrompt) {
  auto v = numericValue(text);
  if (!v) throw Refusal("Put numeric", title);
  if (*v < lo || *v > hi) throw Refusal(rangePrompt, title);
  if (*v != std::trunc(*v)) throw Refusal("Put a whole number", title);
  return static_cast<long>(*v);
}

// A value shown through a conversion (a colour as 0 to 255, rotC as degrees)
// keeps its stored float while its field still shows the fill's text, so an
// untouched field never moves the value by a rounding.
float unlessUnchanged(const std::string& text, const std::string& shown, std::optional<float> stored, float edited) {
  return (stored && text == shown) ? *stored : edited;
}

struct LightValues {
  float power, r, g, b;
};

LightValues checkLight(const PanelFields& f) {
  float power = single(f.lightPower, "Light brightness");
  if (!(power >= 0 && power < 6)) throw Refusal("Value 0 ... 5", "Light brightness");
  auto colour = [](const std::string& text, const char* title) {
    float c = single(text, title);
    if (!(c >= 0 && c <= 255)) throw Refusal("Value 0 ... 255", title);
    return c;
  };
  return {power, colour(f.lightR, "Red"), colour(f.lightG, "Green"), colour(f.lightB, "Blue")};
}

void checkHuman(const PanelFields& f, EntryValues& e) {
  float aggression = single(f.humanAggression, "Aggression");
  if (!(aggression >= 0 && aggression <= 1)) throw Refusal("Value 0 ... 1", "Agression");
  float weight = single(f.humanWeight, "Weight");
  long sex = whole(f.humanSex, "Sex", 0, 255, "Value 0 ... 255");
  if (f.humanBehaviour && !itemWithData(kBehaviourItems, *f.humanBehaviour))
    throw Refusal("Value 0, 2, 4, 8, 16, 32, 64 or 128", "Behaviour");
  e.humanAggression = aggression;
  e.weight = weight;
  e.humanSex = static_cast<std::uint8_t>(sex);
  if (f.humanBehaviour) e.humanBehaviour = static_cast<std::uint8_t>(*f.humanBehaviour);
}

void checkThing(const PanelFields& f, EntryValues& e) {
  e.weight = single(f.thingWeight, "Weight");
  if (f.thingSound && !itemWithData(kThingSoundItems, *f.thingSound)) throw Refusal("Value 0 ... 8", "Sound");
  if (f.thingSound) e.thingSound = static_cast<std::uint8_t>(*f.thingSound);
}

bool hasSoundValues(const EntryValues& e) {
  return e.soundTypePos || e.soundVal1Pos || e.soundVal2Pos || e.soundVal3Pos || e.soundVal4Pos || e.soundVal5Pos;
}

void checkSound(const PanelFields& f, EntryValues& e) {
  long type = whole(f.soundType, "Volume", INT32_MIN, INT32_MAX, "Value too large");
  float v1 = single(f.soundVal1, "Info1");
  float v4 = single(f.soundVal4, "Info2");
  float v5 = single(f.soundVal5, "Info3");
  float v2 = single(f.soundVal2, "Distance 1");
  float v3 = single(f.soundVal3, "Distance 2");
  e.soundType = static_cast<std::int32_t>(type);
  e.soundVal1 = v1;
  e.soundVal2 = v2;
  e.soundVal3 = v3;
  e.soundVal4 = v4;
  e.soundVal5 = v5;
}

void checkTransform(const PanelFields& f, EntryValues& e) {
  float x = single(f.posX, "Translation"), y = single(f.posY, "Translation"), z = single(f.posZ, "Translation");
  float sx = single(f.scaleX, "Size"), sy = single(f.scaleY, "Size"), sz = single(f.scaleZ, "Size");
  auto vert = numericValue(f.verticalDegrees);
  if (!vert) throw Refusal("Put numeric", "Vert Rotation");
  if (!(*vert >= -180 && *vert <= 180)) throw Refusal("Value -180 ... 180", "Vert Rotation");
  e.posX = x, e.posY = y, e.posZ = z;
  e.scaleX = sx, e.scaleY = sy, e.scaleZ = sz;
  e.rotC = unlessUnchanged(f.verticalDegrees, fieldsFromEntry(e).verticalDegrees, e.rotC, rotCFromDegrees(*vert));
}

// A rotation or size the object has no chunk for cannot be saved: refused
// when the fields ask for one, so that nothing lands on other data.
void refuseMissingTransform(const EntryValues& e, const PanelFields& f, const PanelFields& shown, bool light) {
  bool rotationEdited = !light && (f.verticalDegrees != shown.verticalDegrees || e.rotA || e.rotB || e.rotD);
  if (!e.rotationDataPos && rotationEdited)
    throw Refusal("This object has no rotation chunk (0x0022): its rotation cannot be saved. Nothing was written.",
                  "Vert Rotation");
  bool sizeEdited = f.scaleX != shown.scaleX || f.scaleY != shown.scaleY || f.scaleZ != shown.scaleZ;
  if (!e.scaleDataPos && sizeEdited)
    throw Refusal("This object has no size chunk (0x002D): its size cannot be saved. Nothing was written.", "Size");
}

// Each part of the transform goes where the index found it; a value whose
// position the index did not record is not written.
void writeTransform(Bytes& b, const EntryValues& e, bool light) {
  storeFields(b, kPosition, e);
  if (e.rotationDataPos && light) {
    requireRange(b, toOffset(*e.rotationDataPos), sizeof kLightRotation);
    std::memcpy(b.data() + toOffset(*e.rotationDataPos), kLightRotation, sizeof kLightRotation);
  } else {
    storeFields(b, kRotation, e);
  }
  storeFields(b, kScale, e);
}

// The kind's values. A combo box without a selected item leaves its stored
// value in the file as it is.
void writeKindValues(Bytes& b, const EntryValues& e, std::uint8_t kind, const PanelFields& f) {
  EntryValues w = e;
  if (!f.thingSound) w.thingSound.reset();
  if (!f.humanBehaviour) w.humanBehaviour.reset();
  switch (kind) {
    case kLight:
      storeFields(b, kLightColour, w);
      storeFields(b, kLightPower, w);
      break;
    case kThing: storeFields(b, kThingData, w); break;
    case kHuman: storeFields(b, kHumanData, w); break;
    case kSound:
      for (const Layout<SoundValues>* l : {&kSoundType, &kSoundVal1, &kSoundVal23, &kSoundVal45}) storeFields(b, *l, w);
      break;
    default: break;
  }
}

}  // namespace

bool canSaveValues(const SceneIndex& index, int i) {
  if (i < 0 || i >= static_cast<int>(index.entries.size()) || index.isSectionEntry(i)) return false;
  EntryView e = index.entries[i];
  return !e.noDataFlag() && e.positionDataPos().has_value();
}

SavedValues saveValues(const Bytes& image, const SceneIndex& index, int i, const PanelFields& f) {
  if (!canSaveValues(index, i)) throw Refusal("This entry has no values to save", "Save values");
  for (const std::string* t : {&f.posX, &f.posY, &f.posZ, &f.scaleX, &f.scaleY, &f.scaleZ})
    if (t->find_first_not_of(" \t") == std::string::npos) throw Refusal("Fill all fields", "");

  SavedValues out{image, index.entries[i].values()};
  EntryValues& e = out.entry;
  const std::uint8_t kind = panelKind(e);
  const PanelFields shown = fieldsFromEntry(e);
  for (auto [slider, value] : {std::pair{&f.rotB, &e.rotB}, {&f.rotA, &e.rotA}, {&f.rotC, &e.rotC}, {&f.rotD, &e.rotD}})
    if (*slider) *value = *slider;
  switch (kind) {
    case kLight: {
      LightValues l = checkLight(f);
      e.lightPower = l.power;
      e.lightR = unlessUnchanged(f.lightR, shown.lightR, e.lightR, l.r / 255.0f);
      e.lightG = unlessUnchanged(f.lightG, shown.lightG, e.lightG, l.g / 255.0f);
      e.lightB = unlessUnchanged(f.lightB, shown.lightB, e.lightB, l.b / 255.0f);
      break;
    }
    case kThing: checkThing(f, e); break;
    case kHuman: checkHuman(f, e); break;
    case kSound:
      if (hasSoundValues(e)) checkSound(f, e);  // a car definition has none
      break;
    default: break;
  }
  checkTransform(f, e);
  refuseMissingTransform(e, f, shown, kind == kLight);

  writeTransform(out.image, e, kind == kLight);
  writeKindValues(out.image, e, kind, f);
  // The entry keeps no value the file does not carry.
  if (!e.rotationDataPos) e.rotB = e.rotC = e.rotA = e.rotD = std::nullopt;
  if (!e.scaleDataPos) e.scaleX = e.scaleY = e.scaleZ = std::nullopt;
  if (kind == kLight && e.rotationDataPos) {
    // The index follows the file: a light's rotation is the fixed one.
    std::size_t r = toOffset(*e.rotationDataPos);
    loadFields(out.image, r, r + sizeof kLightRotation, kRotation, e);
  }
  return out;
}

std::unique_ptr<SceneEdit> valuesEdit(const SceneIndex& index, int i, PanelFields f) {
  const std::string name = i >= 0 && i < static_cast<int>(index.entries.size()) ? std::string(index.entries[i].name()) : "";
  return makeEdit("Save Values of " + name, [i, f = std::move(f)](const Bytes& image, const SceneIndex& at) {
    return EditResult{saveValues(image, at, i, f).image, i};
  });
}

}  // namespace okn::props
