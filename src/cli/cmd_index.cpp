// ostrakon-cli index SCENE: the scene index as one JSON document.
#include <iostream>
#include <ostream>

#include "cli/command.h"
#include "cli/json.h"
#include "cli/scene_file.h"
#include "platform/codepage.h"

namespace okn::cli {
namespace {

// Names are converted one at a time, as they are written.
void writeEntry(JsonWriter& j, EntryView e, const CodePage& cp) {
  j.beginObject();
  j.field("name", std::string_view(cp.toUtf8(e.name())));
  j.field("checked", e.checked());
  j.field("entryChunkPos", e.entryChunkPos());
  j.field("noDataFlag", e.noDataFlag());
  j.field("objectKind", e.objectKind());
  j.field("positionDataPos", e.positionDataPos());
  j.field("posX", e.posX());
  j.field("posY", e.posY());
  j.field("posZ", e.posZ());
  j.field("rotationDataPos", e.rotationDataPos());
  j.field("rotB", e.rotB());
  j.field("rotC", e.rotC());
  j.field("rotA", e.rotA());
  j.field("rotD", e.rotD());
  j.field("scaleDataPos", e.scaleDataPos());
  j.field("scaleX", e.scaleX());
  j.field("scaleY", e.scaleY());
  j.field("scaleZ", e.scaleZ());
  if (auto model = e.modelName()) j.field("modelName", std::string_view(cp.toUtf8(*model)));
  j.field("lightR", e.lightR());
  j.field("lightG", e.lightG());
  j.field("lightB", e.lightB());
  j.field("lightPower", e.lightPower());
  j.field("lightColourPos", e.lightColourPos());
  j.field("lightPowerPos", e.lightPowerPos());
  j.field("lightValue", e.lightValue());
  if (auto file = e.soundFile()) j.field("soundFile", std::string_view(cp.toUtf8(*file)));
  j.field("soundFilePos", e.soundFilePos());
  j.field("soundType", e.soundType());
  j.field("soundTypePos", e.soundTypePos());
  j.field("soundVal1", e.soundVal1());
  j.field("soundVal1Pos", e.soundVal1Pos());
  j.field("soundVal2", e.soundVal2());
  j.field("soundVal2Pos", e.soundVal2Pos());
  j.field("soundVal3", e.soundVal3());
  j.field("soundVal3Pos", e.soundVal3Pos());
  j.field("soundVal4", e.soundVal4());
  j.field("soundVal4Pos", e.soundVal4Pos());
  j.field("soundVal5", e.soundVal5());
  j.field("soundVal5Pos", e.soundVal5Pos());
  j.field("scriptChunkPos", e.scriptChunkPos());
  j.field("objectChunkPos", e.objectChunkPos());
  j.field("scriptTextPos", e.scriptTextPos());
  j.field("entryMaterial", e.entryMaterial());
  j.field("weight", e.weight());
  j.field("weightPos", e.weightPos());
  j.field("thingSound", e.thingSound());
  j.field("thingSoundPos", e.thingSoundPos());
  j.field("humanBehaviour", e.humanBehaviour());
  j.field("humanBehaviourPos", e.humanBehaviourPos());
  j.field("humanSex", e.humanSex());
  j.field("humanAggression", e.humanAggression());
  j.field("humanAggressionPos", e.humanAggressionPos());
  j.endObject();
}

}  // namespace

// Writes the index as JSON to `os` as it goes, a block of entries at a
// time, so that the whole text is never held. Names are written as their
// code-page bytes converted to UTF-8 by the caller's code page; the default
// 1252 keeps every byte distinct.
void writeIndexJson(std::ostream& os, const SceneIndex& idx, int codepage) {
  const CodePage& cp = CodePage::get(codepage);
  std::string out;
  JsonWriter j(out);
  auto flush = [&] {
    os.write(out.data(), static_cast<std::streamsize>(out.size()));
    out.clear();
  };
  j.beginObject();
  j.field("ModelLenPos", idx.ModelLenPos);
  j.field("GesamtLängeScriptPos", idx.GesamtLängeScriptPos);
  j.field("definitionSectionLen", idx.definitionSectionLen);
  j.field("scriptSectionLenPos", idx.scriptSectionLenPos);
  j.field("MerkePosGameInit", idx.MerkePosGameInit);
  j.field("openFileLen", idx.openFileLen);
  j.field("entryCount", idx.entryCount);
  if (idx.problem) j.field("problem", std::string_view(*idx.problem));
  if (!idx.skipped.empty()) {
    j.key("skipped");
    j.beginArray();
    for (const std::string& why : idx.skipped) j.value(std::string_view(why));
    j.endArray();
  }
  j.key("List1");
  j.beginArray();
  for (int n : idx.scriptListMap) j.value(n);
  j.endArray();
  j.key("List3");
  j.beginArray();
  for (int n : idx.thingListMap) j.value(n);
  j.endArray();
  flush();
  j.key("entries");
  j.beginArray();
  constexpr std::size_t kBlock = 64 * 1024;
  for (EntryView e : idx.entries) {
    writeEntry(j, e, cp);
    if (out.size() >= kBlock) flush();
  }
  j.endArray();
  j.endObject();
  out += '\n';
  flush();
}

int runIndex(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--codepage"}, {});
  if (a.positional.size() != 1) throw UsageError("expected one SCENE");
  auto s = loadScene(a.positional[0], Access::Read, false);
  writeIndexJson(std::cout, s->index, codePageOption(a).number());
  for (const std::string& why : s->index.skipped) std::cerr << a.positional[0] << ": skipped " << why << "\n";
  if (s->index.problem) {
    std::cerr << a.positional[0] << ": " << *s->index.problem << "\n";
    return kFailed;
  }
  return kOk;
}

static CommandRegistration reg{{"index", "print the scene index as JSON",
                                "Usage: ostrakon-cli index [--codepage N] SCENE\n"
                                "Prints the index of SCENE as one JSON document: the section positions, List1 and\n"
                                "List3 as List2 numbers, and one object per List2 entry with every value filled.\n"
                                "Names are converted from code page N (default 1252) to UTF-8. A chunk that cannot\n"
                                "be read (a script chunk without a name and text position) is passed over: it is\n"
                                "listed under \"skipped\" and on stderr, and the entries behind it are read.\n"
                                "Exit status: 0 success, 1 file or content error, 2 usage error.\n",
                                runIndex}};

}  // namespace okn::cli
