// ostrakon-cli set SCENE ENTRY FIELD=VALUE ...: saves object values the way
// the property panel's save button does.
#include <cmath>
#include <iostream>
#include <map>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "platform/refusal.h"
#include "properties/dials.h"
#include "properties/more_values_save.h"
#include "properties/number_text.h"
#include "properties/property_save.h"
#include "scene/closest_match.h"
#include "scene/entry_lookup.h"

namespace okn::cli {
namespace {

using props::PanelFields;

// Which entries a field belongs to.
enum class For { Any, NotLight, Light, Thing, Human, ThingOrHuman, Sound };

// One row of the panel field table: kinds is checked by belongs(); text points to the PanelFields
// string that apply() assigns the raw value to, and where it is null, apply() handles the name in
// a branch of its own.
struct Field {
  For kinds;
  std::string PanelFields::*text;  // null for the fields set another way
};

// Built once, on the first call. As a std::map it is ordered by name, so apply() passes the
// unknown-field suggestion candidates alphabetically. moreChange() consults it too, so a name
// listed here is never taken as a more value.
const std::map<std::string, Field>& fieldTable() {
  static const std::map<std::string, Field> t = {
      {"posX", {For::Any, &PanelFields::posX}},
      {"posY", {For::Any, &PanelFields::posY}},
      {"posZ", {For::Any, &PanelFields::posZ}},
      {"scaleX", {For::Any, &PanelFields::scaleX}},
      {"scaleY", {For::Any, &PanelFields::scaleY}},
      {"scaleZ", {For::Any, &PanelFields::scaleZ}},
      {"vert", {For::NotLight, &PanelFields::verticalDegrees}},
      {"horz", {For::NotLight, nullptr}},
      {"lightPower", {For::Light, &PanelFields::lightPower}},
      {"lightR", {For::Light, &PanelFields::lightR}},
      {"lightG", {For::Light, &PanelFields::lightG}},
      {"lightB", {For::Light, &PanelFields::lightB}},
      {"weight", {For::ThingOrHuman, nullptr}},
      {"thingSound", {For::Thing, nullptr}},
      {"humanBehaviour", {For::Human, nullptr}},
      {"humanSex", {For::Human, &PanelFields::humanSex}},
      {"humanAggression", {For::Human, &PanelFields::humanAggression}},
      {"soundType", {For::Sound, &PanelFields::soundType}},
      {"soundVal1", {For::Sound, &PanelFields::soundVal1}},
      {"soundVal2", {For::Sound, &PanelFields::soundVal2}},
      {"soundVal3", {For::Sound, &PanelFields::soundVal3}},
      {"soundVal4", {For::Sound, &PanelFields::soundVal4}},
      {"soundVal5", {For::Sound, &PanelFields::soundVal5}},
  };
  return t;
}

// kind comes from panelKind(). For::Sound also needs the entry to hold a sound file, so a sound
// entry without one refuses every sound field.
bool belongs(For f, std::uint8_t kind, EntryView e) {
  switch (f) {
    case For::Any: return true;
    case For::NotLight: return kind != props::kLight;
    case For::Light: return kind == props::kLight;
    case For::Thing: return kind == props::kThing;
    case For::Human: return kind == props::kHuman;
    case For::ThingOrHuman: return kind == props::kThing || kind == props::kHuman;
    case For::Sound: return kind == props::kSound && e.soundFile().has_value();
  }
  // Reached only for a For value outside the listed cases.
  return false;
}

// Used only in the wrong-kind message; an unlisted kind such as 9 reads "an object of kind 9".
std::string kindName(std::uint8_t kind) {
  switch (kind) {
    case props::kLight: return "a light";
    case props::kSound: return "a sound";
    case props::kThing: return "a thing";
    case props::kHuman: return "a human";
    case props::kPlayer: return "the player";
    default: return "an object of kind " + std::to_string(kind);
  }
}

// A combo box value or slider angle given on the command line.
int wholeValue(const std::string& v, const char* title) {
  auto d = props::numericValue(v);
  if (!d) throw Refusal("Put numeric", title);
  // Fractions and values beyond ±1e9 are refused before the cast, so it cannot overflow: 2.5 is
  // refused, while a value parsing to 3.0 gives 3. NaN differs from its own truncation and
  // infinity exceeds the bound, so both are refused too.
  if (*d != std::trunc(*d) || *d < -1e9 || *d > 1e9) throw Refusal("Put a whole number", title);
  return static_cast<int>(*d);
}

// Applies FIELD=VALUE to the panel fields (horz as the slider sets it).
void apply(const std::string& arg, std::uint8_t kind, EntryView e, PanelFields& f) {
  // Split at the first '=', so the value may itself contain '=' or be empty: "posX=1" gives name
  // posX and value "1".
  auto eq = arg.find('=');
  if (eq == std::string::npos) throw UsageError("expected FIELD=VALUE, got \"" + arg + "\"");
  std::string name = arg.substr(0, eq), value = arg.substr(eq + 1);
  auto it = fieldTable().find(name);
  // runSet calls apply() only for arguments that moreChange() rejects, so a name in neither table
  // ends here and gets a suggestion drawn from this table's names alone.
  if (it == fieldTable().end()) {
    std::vector<std::string> known;
    for (const auto& [k, f] : fieldTable()) known.push_back(k);
    throw UsageError("unknown field \"" + name + "\"" + didYouMean(name, known));
  }
  // A wrong kind is a runtime_error rather than a UsageError, so it exits as a failed check; only
  // a light asked for vert or horz gets the extra explanation.
  if (!belongs(it->second.kinds, kind, e)) {
    std::string why = kind == props::kLight && it->second.kinds == For::NotLight
                          ? " (a light is always saved with its fixed rotation)"
                          : "";
    throw std::runtime_error("field " + name + " does not belong to \"" + std::string(e.name()) + "\", " + kindName(kind) + why);
  }
  // Stored exactly as typed; this function does no range check on these texts.
  if (it->second.text) {
    f.*(it->second.text) = value;
  } else if (name == "horz") {
    // The whole-number check comes first, then the slider bounds; horizontalFromSlider turns the
    // one slider angle into both stored rotations, rotB and rotA.
    int v = wholeValue(value, "Horz Rotation");
    if (v < props::kHorizontalSliderMin || v > props::kHorizontalSliderMax)
      throw Refusal("Value 0 ... 180", "Horz Rotation");
    props::HorizontalValues h = props::horizontalFromSlider(v);
    f.rotB = h.rotB;
    f.rotA = h.rotA;
  } else if (name == "weight") {
    (kind == props::kThing ? f.thingWeight : f.humanWeight) = value;
  } else if (name == "thingSound") {
    // Both combo values are checked here only for being whole numbers within ±1e9.
    f.thingSound = wholeValue(value, "Sound");
  } else if (name == "humanBehaviour") {
    f.humanBehaviour = wholeValue(value, "Behaviour");
  }
}

// FIELD=VALUE naming one of the more values (a pair or quadruple as numbers
// separated by commas), or nullopt for the fields above.
std::optional<props::MoreChange> moreChange(const std::string& arg) {
  auto eq = arg.find('=');
  // Returns nullopt when there is no '=', for any name in the panel table, and for a name
  // moreFieldOf() does not know. Those arguments are left to apply().
  if (eq == std::string::npos || fieldTable().count(arg.substr(0, eq))) return std::nullopt;
  auto k = moreFieldOf(arg.substr(0, eq));
  if (!k) return std::nullopt;
  std::string value = arg.substr(eq + 1);
  const MoreField& f = kMoreFields[*k];
  // F32 fields have their value split into comma-separated parts, for example a value of "0.5,900"
  // gives two parts; other types keep the value as one string.
  return props::MoreChange{*k, f.type == MoreType::F32 ? props::splitParts(value) : std::vector{value}};
}

std::string groupName(MoreGroup g) {
  switch (g) {
    case MoreGroup::Header: return "the scene header";
    case MoreGroup::Light: return "a light";
    case MoreGroup::Sound: return "a sound";
    case MoreGroup::Human: return "a human";
  }
  // Reached only for a MoreGroup value outside the listed cases.
  return "";
}

// The more values given for entry i (the header: kSceneHeader), each checked
// to belong to it.
std::vector<props::MoreChange> moreChanges(const std::vector<std::string>& args, const LoadedScene& s, int i) {
  std::vector<props::MoreChange> out;
  // Empty when the entry carries no more values, so every more value named for it fails the group
  // check below.
  std::optional<MoreGroup> group = props::moreGroupOf(s.image, s.index, i);
  for (const std::string& arg : args) {
    auto c = moreChange(arg);
    // Panel fields are skipped here, because apply() handles them. The changes keep the order of
    // the arguments.
    if (!c) continue;
    const MoreField& f = kMoreFields[c->field];
    // A header field named for an entry is a UsageError pointing to "-". Any other group mismatch
    // is a failed check that names the entry's own group.
    if (f.group == MoreGroup::Header && i != props::kSceneHeader)
      throw UsageError("field " + std::string(f.key) + " belongs to the scene header: give - as ENTRY");
    if (group != f.group)
      throw std::runtime_error("field " + std::string(f.key) + " does not belong to " +
                               (i == props::kSceneHeader ? std::string("the scene header")
                                                         : "\"" + std::string(s.index.entries[i].name()) + "\"") +
                               (group ? ", " + groupName(*group) : ", which carries no such values"));
    out.push_back(std::move(*c));
  }
  return out;
}

// ENTRY "-": the scene header's values.
int setHeader(LoadedScene& s, const std::vector<std::string>& args) {
  // Each argument must parse as a more value of the header group; anything else, a panel field
  // included, is a usage error before anything is written.
  for (const std::string& arg : args)
    if (!moreChange(arg) || kMoreFields[moreChange(arg)->field].group != MoreGroup::Header)
      throw UsageError("with - as ENTRY only the header's fields fieldOfView, viewDistance and clippingPlanes, got \"" +
                       arg + "\"");
  // moreChanges() checks the header group a second time before the header edit is built and
  // committed.
  commitEdit(s, *props::moreValuesEdit(s.index, props::kSceneHeader, moreChanges(args, s, props::kSceneHeader),
                                       props::MoreUnits::Stored));
  std::cout << "SAVED\n";
  return kOk;
}

// All checks below throw before commitEdit is reached, so a refused argument leaves the scene file
// as it was loaded.
int runSet(const std::vector<std::string>& argv) {
  // No options are declared, so any option given is a usage error.
  Args a = parseArgs(argv, {}, {});
  if (a.positional.size() < 3) throw UsageError("expected SCENE, ENTRY and at least one FIELD=VALUE");
  // SCENE is opened for change, and ENTRY and the FIELD=VALUE arguments are read after it.
  auto s = loadScene(a.positional[0], Access::Change);
  const std::vector<std::string> fields(a.positional.begin() + 2, a.positional.end());
  // "-" selects the scene header, which takes only more values.
  if (a.positional[1] == "-") return setHeader(*s, fields);
  // ENTRY is an entry number or a name that exactly one entry carries.
  int i = resolveEntry(s->index, a.positional[1]);
  if (!props::canSaveValues(s->index, i))
    throw std::runtime_error("entry " + std::to_string(i) + " \"" + std::string(s->index.entries[i].name()) +
                             "\" has no values to set (a script of the script section or an object without values)");
  EntryView e = s->index.entries[i];
  const std::uint8_t kind = props::panelKind(e);
  // The panel fields start from the entry's stored values, so fields that are not named are saved
  // unchanged.
  PanelFields f = props::fieldsFromEntry(e.values());
  bool panelField = false;
  // Arguments are applied in order, so when a panel field is named twice the later value wins.
  for (const std::string& arg : fields)
    if (!moreChange(arg)) {
      apply(arg, kind, e, f);
      panelField = true;
    }
  // The more values are gathered and checked against entry i after every panel field has been
  // applied.
  std::vector<props::MoreChange> more = moreChanges(fields, *s, i);
  // Only further values named: only their bytes are written (the panel's
  // save would also rewrite a light's fixed rotation).
  if (!panelField)
    commitEdit(*s, *props::moreValuesEdit(s->index, i, std::move(more), props::MoreUnits::Stored));
  else
    commitEdit(*s, *props::withMoreValues(props::valuesEdit(s->index, i, f), i, std::move(more),
                                          props::MoreUnits::Stored));
  std::cout << "SAVED\n";
  return kOk;
}

// Registered during static initialisation under the name "set"; main dispatches to runSet when the
// first argument is "set".
CommandRegistration reg{{"set", "save object values (position, size, rotation, kind values)",
                         "Usage: ostrakon-cli set SCENE ENTRY FIELD=VALUE ...\n"
                         "Saves the named values of ENTRY in place, with the checks and messages of the\n"
                         "property panel's save button; unnamed fields keep their stored values. The file\n"
                         "length never changes; the scene is replaced atomically and stays as it was when\n"
                         "a check fails.\n"
                         "Fields:\n"
                         "  posX posY posZ scaleX scaleY scaleZ   position and size (numbers)\n"
                         "  vert          vertical rotation in degrees, -180 to 180 (not for lights)\n"
                         "  horz          horizontal slider angle, whole degrees 0 to 180 (not for lights)\n"
                         "  lightPower    light brightness, 0 up to but not including 6\n"
                         "  lightR lightG lightB   light colour, 0 to 255\n"
                         "  weight        thing or human weight\n"
                         "  thingSound    0 Lath 1, 1 Lath 2, 2 Barrel 1, 3 Barrel 2, 4 Label, 5 Box, 6 Wood,\n"
                         "                7 Plate, 8 No sound!\n"
                         "  humanBehaviour  0 Duck, 2 No reaction, 4 No reaction on weapon, 8 React when hit,\n"
                         "                16 Reaction on Player, 32 React on Attack, 64 React on Attack 2, 128 Afraid!\n"
                         "  humanSex      model number 0 to 255 (0 to 28 male, 29 to 31 female)\n"
                         "  humanAggression  0 to 1\n"
                         "  soundType     3 general, 1 distance!\n"
                         "  soundVal1 ... soundVal5   the sound's values\n"
                         "More values, as `ostrakon-cli index` prints them (a pair or four numbers separated\n"
                         "by commas; angles in radians; only values the file holds):\n"
                         "  lightType     1 point, 2 spot, 3 directional, 4 ambient, 5 fog, 6 point ambient,\n"
                         "                8 layered fog (another number only as the file holds it)\n"
                         "  lightCone=INNER,OUTER  lightRange=NEAR,FAR  lightFlags (decimal or 0x hex)\n"
                         "  soundVolume  soundRadii=IN,OUT,INFALL,OUTFALL  soundPitch  soundLoop=true|false\n"
                         "  humanStrength humanEnergy humanLimbEnergy=LH,RH,LL,RL humanBehaviour2 humanSpeed\n"
                         "  humanIntelligence humanShooting humanSight humanHearing humanDriving humanReactions\n"
                         "  With - as ENTRY: fieldOfView viewDistance clippingPlanes=NEAR,FAR (the scene header).\n"
                         "Radii and distances may not be negative; no value may be infinite or \"not a number\".\n"
                         "A field that does not belong to ENTRY's kind is an error.\n"
                         "ENTRY is an entry's number (0 for the first, as \"index\" lists them) or a name that\n"
                         "exactly one entry carries.\n"
                         "Exit status: 0 success, 1 failed check, file, content or lookup error, 2 usage error.\n",
                         runSet}};

}  // namespace
}  // namespace okn::cli
