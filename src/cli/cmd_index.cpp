// ostrakon-cli index SCENE: the scene index as one JSON document.
#include <iostream>

#include "cli/command.h"
#include "cli/json.h"
#include "cli/scene_file.h"
#include "platform/codepage.h"
#include "scene/more_values.h"

namespace okn::cli {
namespace {

// The more values of an entry or of the header, each with its position
// ("lightCone", "lightConePos"): floats as one number or an array, a type or
// the flags as a number, the loop as true or false (its position only when
// the chunk is there), a sector in UTF-8.
void writeMoreValues(JsonWriter& j, const std::optional<MoreSet>& set, const CodePage& cp) {
  if (!set) return;
  for (std::size_t k = 0; k < kMoreFieldCount; ++k) {
    const MoreField& f = kMoreFields[k];
    if (!(*set)[k] || f.key == "soundType") continue;  // the entry's soundType and soundTypePos say it already
    const MoreValue& v = *(*set)[k];
    j.key(f.key);
    switch (f.type) {
      case MoreType::F32:
        if (f.count == 1) {
          j.value(v.floats[0]);
        } else {
          j.beginArray();
          for (std::size_t c = 0; c < f.count; ++c) j.value(v.floats[c]);
          j.endArray();
        }
        break;
      case MoreType::U32: j.value(v.number); break;
      case MoreType::Text: j.value(std::string_view(cp.toUtf8(v.text))); break;
      case MoreType::Present: j.value(v.present); break;
    }
    if (f.type != MoreType::Present || v.present) j.field(std::string(f.key) + "Pos", v.pos);
  }
}

void writeEntry(JsonWriter& j, const IndexEntry& e, const std::optional<MoreSet>& more, const CodePage& cp) {
  j.beginObject();
  j.field("name", std::string_view(e.name));
  j.field("checked", e.checked);
  j.field("entryChunkPos", e.entryChunkPos);
  j.field("noDataFlag", e.noDataFlag);
  j.field("objectKind", e.objectKind);
  j.field("positionDataPos", e.positionDataPos);
  j.field("posX", e.posX);
  j.field("posY", e.posY);
  j.field("posZ", e.posZ);
  j.field("rotationDataPos", e.rotationDataPos);
  j.field("rotB", e.rotB);
  j.field("rotC", e.rotC);
  j.field("rotA", e.rotA);
  j.field("rotD", e.rotD);
  j.field("scaleDataPos", e.scaleDataPos);
  j.field("scaleX", e.scaleX);
  j.field("scaleY", e.scaleY);
  j.field("scaleZ", e.scaleZ);
  if (e.modelName) j.field("modelName", std::string_view(*e.modelName));
  j.field("lightR", e.lightR);
  j.field("lightG", e.lightG);
  j.field("lightB", e.lightB);
  j.field("lightPower", e.lightPower);
  j.field("lightColourPos", e.lightColourPos);
  j.field("lightPowerPos", e.lightPowerPos);
  j.field("lightValue", e.lightValue);
  if (e.soundFile) j.field("soundFile", std::string_view(*e.soundFile));
  j.field("soundFilePos", e.soundFilePos);
  j.field("soundType", e.soundType);
  j.field("soundTypePos", e.soundTypePos);
  j.field("soundVal1", e.soundVal1);
  j.field("soundVal1Pos", e.soundVal1Pos);
  j.field("soundVal2", e.soundVal2);
  j.field("soundVal2Pos", e.soundVal2Pos);
  j.field("soundVal3", e.soundVal3);
  j.field("soundVal3Pos", e.soundVal3Pos);
  j.field("soundVal4", e.soundVal4);
  j.field("soundVal4Pos", e.soundVal4Pos);
  j.field("soundVal5", e.soundVal5);
  j.field("soundVal5Pos", e.soundVal5Pos);
  j.field("scriptChunkPos", e.scriptChunkPos);
  j.field("objectChunkPos", e.objectChunkPos);
  j.field("scriptTextPos", e.scriptTextPos);
  j.field("entryMaterial", e.entryMaterial);
  j.field("weight", e.weight);
  j.field("weightPos", e.weightPos);
  j.field("thingSound", e.thingSound);
  j.field("thingSoundPos", e.thingSoundPos);
  j.field("humanBehaviour", e.humanBehaviour);
  j.field("humanBehaviourPos", e.humanBehaviourPos);
  j.field("humanSex", e.humanSex);
  j.field("humanAggression", e.humanAggression);
  j.field("humanAggressionPos", e.humanAggressionPos);
  writeMoreValues(j, more, cp);
  j.endObject();
}

}  // namespace

// Names are written as their code-page bytes converted to UTF-8 by the caller's
// code page; the default 1252 keeps every byte distinct.
std::string indexJson(const SceneIndex& idx, int codepage);

int runIndex(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--codepage"}, {});
  if (a.positional.size() != 1) throw UsageError("expected one SCENE");
  auto s = loadScene(a.positional[0], Access::Read, false);
  std::cout << indexJson(s->index, codePageOption(a).number());
  for (const std::string& why : s->index.skipped) std::cerr << a.positional[0] << ": skipped " << why << "\n";
  if (s->index.problem) {
    std::cerr << a.positional[0] << ": " << *s->index.problem << "\n";
    return kFailed;
  }
  return kOk;
}

std::string indexJson(const SceneIndex& idx, int codepage) {
  SceneIndex copy = idx;
  const CodePage& cp = CodePage::get(codepage);
  for (auto& e : copy.entries) {
    e.name = cp.toUtf8(e.name);
    if (e.modelName) e.modelName = cp.toUtf8(*e.modelName);
    if (e.soundFile) e.soundFile = cp.toUtf8(*e.soundFile);
  }
  std::string out;
  JsonWriter j(out);
  j.beginObject();
  j.field("ModelLenPos", copy.ModelLenPos);
  j.field("GesamtLängeScriptPos", copy.GesamtLängeScriptPos);
  j.field("definitionSectionLen", copy.definitionSectionLen);
  j.field("scriptSectionLenPos", copy.scriptSectionLenPos);
  j.field("MerkePosGameInit", copy.MerkePosGameInit);
  j.field("openFileLen", copy.openFileLen);
  j.field("entryCount", copy.entryCount);
  writeMoreValues(j, copy.more.of(-1), cp);  // the header
  if (copy.problem) j.field("problem", std::string_view(*copy.problem));
  if (!copy.skipped.empty()) {
    j.key("skipped");
    j.beginArray();
    for (const std::string& why : copy.skipped) j.value(std::string_view(why));
    j.endArray();
  }
  j.key("List1");
  j.beginArray();
  for (int n : copy.scriptListMap) j.value(n);
  j.endArray();
  j.key("List3");
  j.beginArray();
  for (int n : copy.thingListMap) j.value(n);
  j.endArray();
  j.key("entries");
  j.beginArray();
  for (std::size_t n = 0; n < copy.entries.size(); ++n)
    writeEntry(j, copy.entries[n], copy.more.of(static_cast<int>(n)), cp);
  j.endArray();
  j.endObject();
  out += '\n';
  return out;
}

static CommandRegistration reg{{"index", "print the scene index as JSON",
                                "Usage: ostrakon-cli index [--codepage N] SCENE\n"
                                "Prints the index of SCENE as one JSON document: the section positions, List1 and\n"
                                "List3 as List2 numbers, and one object per List2 entry with every value filled.\n"
                                "Names are converted from code page N (default 1252) to UTF-8. A chunk that cannot\n"
                                "be read (a script chunk without a name and text position) is passed over: it is\n"
                                "listed under \"skipped\" and on stderr, and the entries behind it are read.\n"
                                "The scene header's values (fieldOfView, viewDistance, clippingPlanes) stand at\n"
                                "the top, a light's, sound's or human's further values (lightType, lightCone,\n"
                                "soundRadii, soundLoop, humanStrength, ...) in its entry, each with KEYPos, its\n"
                                "position; a value the file lacks is left out.\n"
                                "Exit status: 0 success, 1 file or content error, 2 usage error.\n",
                                runIndex}};

}  // namespace okn::cli
