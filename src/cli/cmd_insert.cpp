// ostrakon-cli insert SCENE --kind KIND --name NAME [...]: inserts an object
// the way the insert dialog does, with the dialog's defaults and checks.
#include <iostream>
#include <map>
#include <set>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "insertion/insert_kinds.h"
#include "insertion/insert_rotation.h"
#include "insertion/insert_writer.h"
#include "platform/codepage.h"
#include "properties/dials.h"
#include "properties/number_text.h"
#include "properties/panel_fields.h"

namespace okn::cli {
namespace {

using K = InsertKind;

// Options that belong to some kinds only.
const std::map<std::string, std::set<K>>& kindOptions() {
  // Maps each kind-specific option to the kinds that accept it. An option missing from this map,
  // such as --pos or --name, applies to every kind. The map is built once, on the first call, as a
  // function-local static.
  static const std::map<std::string, std::set<K>> t = {
      {"--model", {K::Human, K::Car, K::Truck, K::Policecar, K::Building, K::Door, K::Things, K::Uwall}},
      {"--material", {K::Door}},
      {"--brightness", {K::Light}},
      {"--colour", {K::Light}},
      {"--light-type", {K::Light}},
      {"--weight", {K::Things, K::Human}},
      {"--thing-sound", {K::Things}},
      {"--sex", {K::Human}},
      {"--behaviour", {K::Human}},
      {"--aggression", {K::Human}},
      {"--sound-file", {K::Sound}},
      {"--sound-mode", {K::Sound}},
      {"--volume", {K::Sound}},
      {"--distance", {K::Sound}},
      {"--no-script", {K::Other}},
  };
  return t;
}

// "X,Y,Z" as three field texts.
void three(const std::string& option, const std::string& v, std::string& x, std::string& y, std::string& z) {
  // Finds the first two commas; b stays npos when there is no first comma. For "1,2,3", a is 1 and
  // b is 3, giving "1", "2" and "3".
  auto a = v.find(','), b = a == std::string::npos ? a : v.find(',', a + 1);
  // Fewer than two commas, or a third one, is refused: "1,2" and "1,2,3,4" both throw. The parts
  // are not checked here, so "1,,3" yields an empty y.
  if (b == std::string::npos || v.find(',', b + 1) != std::string::npos)
    throw UsageError(option + " expects three values X,Y,Z");
  x = v.substr(0, a);
  y = v.substr(a + 1, b - a - 1);
  z = v.substr(b + 1);
}

// Accepts text that numericValue parses to a whole value inside [lo, hi]. For example, "3.5" fails
// because it differs from its int cast, and 200 fails against a range of 0 to 128.
int wholeOption(const std::string& option, const std::string& v, int lo, int hi) {
  auto d = props::numericValue(v);
  if (!d || *d != static_cast<int>(*d) || *d < lo || *d > hi)
    throw UsageError(option + " expects a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(*d);
}

// Converts the UTF-8 argument to the scene's code page. When a character has no mapping, fromUtf8
// returns nothing and bad holds that character, which is quoted in the usage error.
std::string sceneText(const CodePage& cp, const std::string& option, const std::string& utf8) {
  std::string bad;
  auto bytes = cp.fromUtf8(utf8, &bad);
  if (!bytes) throw UsageError(option + ": code page " + std::to_string(cp.number()) + " has no character \"" + bad + "\"");
  return *bytes;
}

InsertRequest requestFrom(const Args& a, const CodePage& cp) {
  // runInsert has already required --kind, so a value is present here; an unknown word gives
  // nullopt.
  auto kind = kindFromWord(a.value("--kind"));
  if (!kind) throw UsageError("--kind must be one of human, car, truck, policecar, building, door, things, light, sound, other, uwall");
  // Every option given is checked against kindOptions before any value is read. For example,
  // --colour with --kind car fails as a usage error even when its value is well formed.
  for (auto& [option, value] : a.options) {
    auto it = kindOptions().find(option);
    if (it != kindOptions().end() && !it->second.count(*kind))
      throw UsageError(option + " does not apply to --kind " + std::string(kindWord(*kind)));
  }
  InsertRequest r;
  r.modelchoice = *kind;
  r.name = sceneText(cp, "--name", a.value("--name"));
  // When --model is absent, an empty text goes to preparedModel, which then settles the file name
  // for the kind.
  r.modelFile = preparedModel(*kind, a.has("--model") ? sceneText(cp, "--model", a.value("--model")) : "");
  three("--pos", a.value("--pos", "0,0,0"), r.posX, r.posY, r.posZ);
  three("--size", a.value("--size", "1,1,1"), r.scaleX, r.scaleY, r.scaleZ);
  // The slider positions must be whole numbers within the slider bounds, and they become the sine
  // and cosine texts for the request. --vert-angle is passed on as text without a check here.
  int horz = wholeOption("--horz", a.value("--horz", "0"), props::kHorizontalSliderMin, props::kHorizontalSliderMax);
  int vert = wholeOption("--vert", a.value("--vert", "0"), props::kVerticalSliderMin, props::kVerticalSliderMax);
  SliderTexts t = sliderTexts(horz, vert);
  r.horizontalSin = t.horizontalSin;
  r.horizontalCos = t.horizontalCos;
  r.verticalCos = t.verticalCos;
  r.verticalDegrees = a.value("--vert-angle", "0");
  r.noScript = a.has("--no-script");

  // The options of every kind get their defaults, even those the chosen kind ignores, so the
  // request is always fully filled. Only options the user actually gave were checked against the
  // kind.
  std::string material = a.value("--material", "wood");
  if (material == "wood") r.material = DoorMaterial::Wood;
  else if (material == "brass") r.material = DoorMaterial::Brass;
  else if (material == "glass") r.material = DoorMaterial::Glass;
  else throw UsageError("--material must be wood, brass or glass");

  r.lightPower = a.value("--brightness", "2");
  three("--colour", a.value("--colour", "127.5,127.5,127.5"), r.lightR, r.lightG, r.lightB);
  // --light-type must be 1 or 2, and the result is a flag that is true for 2, the default.
  r.lightType2 = wholeOption("--light-type", a.value("--light-type", "2"), 1, 2) == 2;

  // One --weight value fills both the thing weight and the human weight; the option is accepted
  // for both kinds.
  r.thingWeight = r.humanWeight = a.value("--weight", std::string(kThingWeight));
  r.thingSound = wholeOption("--thing-sound", a.value("--thing-sound", std::to_string(kThingSoundIndex)), 0, 8);
  r.humanSex = a.value("--sex", std::string(kHumanSex));
  r.humanAggression = a.value("--aggression", std::string(kHumanAggression));
  r.humanBehaviour = wholeOption("--behaviour", a.value("--behaviour", std::to_string(kHumanBehaviour)), 0, 128);
  // wholeOption only bounds the value to 0 through 128. This second check narrows it to the
  // behaviour items, so 3 or 100 is refused.
  if (!props::itemWithData(props::kBehaviourItems, r.humanBehaviour))
    throw UsageError("--behaviour must be one of 0, 2, 4, 8, 16, 32, 64, 128");

  r.soundFile = sceneText(cp, "--sound-file", a.value("--sound-file"));
  std::string mode = a.value("--sound-mode", "distance");
  if (mode != "general" && mode != "distance") throw UsageError("--sound-mode must be general or distance");
  // "general" is stored as 3 and "distance" as 1; any other word was refused above.
  r.soundMode = mode == "general" ? 3 : 1;
  r.soundVolume = a.value("--volume", std::string(kSoundVolume));
  r.soundDistance = a.value("--distance", std::string(kSoundDistance));
  return r;
}

int runInsert(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv,
                     {"--kind", "--name", "--model", "--pos", "--size", "--horz", "--vert", "--vert-angle", "--material",
                      "--brightness", "--colour", "--light-type", "--weight", "--thing-sound", "--sex", "--behaviour",
                      "--aggression", "--sound-file", "--sound-mode", "--volume", "--distance", "--codepage"},
                     {"--no-script"});
  // All command-line checks, and requestFrom itself, run before loadScene, so a bad option never
  // touches the scene.
  if (a.positional.size() != 1) throw UsageError("expected one SCENE");
  if (!a.has("--kind")) throw UsageError("--kind is required");
  const CodePage& cp = codePageOption(a);
  InsertRequest r = requestFrom(a, cp);
  auto s = loadScene(a.positional[0], Access::Change);
  // insertObject returns a new image and commitScene then replaces the file. A refusal thrown by
  // insertObject therefore leaves the scene unchanged.
  Insertion ins = insertObject(s->image, s->index, r, cp.number());
  commitScene(*s, ins.image);
  // The name is echoed in the UTF-8 form given on the command line, not as the converted scene
  // bytes.
  std::cout << "SAVED \"" << a.value("--name") << "\": object " << ins.objectLen << " bytes";
  if (ins.definitionLen) std::cout << ", definition " << *ins.definitionLen << " bytes";
  std::cout << "\n";
  return kOk;
}

CommandRegistration reg{
    {"insert", "insert a new object (human, car, light, sound, ...)",
     "Usage: ostrakon-cli insert SCENE --kind KIND --name NAME [options]\n"
     "KIND: human car truck policecar building door things light sound other uwall\n"
     "  --model M             model file *.i3d (default per kind: human Enemy12K.i3d, car blackha00.i3d,\n"
     "                        truck Truck02.i3d, policecar polimTud00.i3d, building 4build10.i3d,\n"
     "                        door FMVVincOutDoor.i3d, things \"xbarel 2.i3d\"; uwall is always ???.i3d)\n"
     "  --pos X,Y,Z           position (0,0,0)      --size X,Y,Z     size (1,1,1)\n"
     "  --horz DEG            horizontal slider 0 ... 180 (0)\n"
     "  --vert DEG            vertical slider -90 ... 90 (0)\n"
     "  --vert-angle DEG      the vertical angle field, -180 ... 180 (0)\n"
     "  door:   --material wood|brass|glass (wood)\n"
     "  light:  --brightness B (2, 0 ... 5)  --colour R,G,B (127.5,127.5,127.5, 0 ... 255)\n"
     "          --light-type 1|2 (2)\n"
     "  things: --weight W (80)  --thing-sound 0-8 (3, Barrel 2)\n"
     "  human:  --sex N (17)  --behaviour 0|2|4|8|16|32|64|128 (16)  --aggression A (0.5)  --weight W (80)\n"
     "  sound:  --sound-file F (required)  --sound-mode general|distance (distance)  --volume V (1)\n"
     "          --distance D (100)\n"
     "  other:  --no-script   no script definition\n"
     "  --codepage N          code page of the scene's texts (1252)\n"
     "The fields are checked as the insert dialog checks them; a refused insert prints the\n"
     "message and leaves the scene as it was.\n"
     "Exit status: 0 inserted, 1 refused or file error, 2 usage error.\n",
     runInsert}};

}  // namespace
}  // namespace okn::cli
