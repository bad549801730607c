// ostrakon-cli index SCENE: the scene index as one JSON document.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/entry_fields.h"
#include "cli/json.h"
#include "cli/scene_file.h"
#include "platform/codepage.h"
#include "scene/more_values.h"

namespace okn::cli {
namespace {

// The keys an entry's values are written under, quoted once.
struct EntryKeys {
  std::vector<JsonKey> fields;          // by entryFields()
  std::vector<JsonKey> more, morePos;  // by kMoreFields: the value, its position ("lightConePos")
};

const EntryKeys& entryKeys() {
  static const EntryKeys keys = [] {
    EntryKeys k;
    for (const EntryField& f : entryFields()) k.fields.emplace_back(f.name);
    for (const MoreField& f : kMoreFields) {
      k.more.emplace_back(f.key);
      k.morePos.emplace_back(std::string(f.key) + "Pos");
    }
    return k;
  }();
  return keys;
}

// The more values of an entry or of the header, each with its position
// ("lightCone", "lightConePos"): floats as one number or an array, a type or
// the flags as a number, the loop as true or false (its position only when
// the chunk is there), a sector in UTF-8.
void writeMoreValues(JsonWriter& j, const std::optional<MoreSet>& set, const CodePage& cp) {
  if (!set) return;
  const EntryKeys& keys = entryKeys();
  for (std::size_t k = 0; k < kMoreFieldCount; ++k) {
    const MoreField& f = kMoreFields[k];
    const MoreValue* v = (*set)[k];
    if (!v || f.key == "soundType") continue;  // the entry's soundType and soundTypePos say it already
    j.key(keys.more[k]);
    switch (f.type) {
      case MoreType::F32:
        if (f.count == 1) {
          j.value(v->floats[0]);
        } else {
          j.beginArray();
          for (std::size_t c = 0; c < f.count; ++c) j.value(v->floats[c]);
          j.endArray();
        }
        break;
      case MoreType::U32: j.value(v->number); break;
      case MoreType::Text: j.value(v->text, cp); break;
      case MoreType::Present: j.value(v->present); break;
    }
    if (f.type != MoreType::Present || v->present) {
      j.key(keys.morePos[k]);
      j.value(v->pos);
    }
  }
}

// One value under its key: a text converted to UTF-8, a value the entry
// lacks left out.
void writeField(JsonWriter& j, const JsonKey& key, std::string_view text, const CodePage& cp) {
  j.key(key);
  j.value(text, cp);
}
template <class T>
void writeField(JsonWriter& j, const JsonKey& key, const T& v, const CodePage&) {
  j.key(key);
  j.value(v);
}
template <class T>
void writeField(JsonWriter& j, const JsonKey& key, const std::optional<T>& v, const CodePage& cp) {
  if (v) writeField(j, key, *v, cp);
}

// Every value the entry has, in the table's order.
void writeEntry(JsonWriter& j, EntryView e, const std::optional<MoreSet>& more, const CodePage& cp) {
  const EntryKeys& keys = entryKeys();
  j.beginObject();
  visitEntryFields(e, [&](std::size_t k, const auto& v) { writeField(j, keys.fields[k], v, cp); });
  writeMoreValues(j, more, cp);
  j.endObject();
}

// The scene's figures and lists before its entries.
void writeHead(JsonWriter& j, const Bytes& image, const SceneIndex& idx, const CodePage& cp) {
  j.field("ModelLenPos", idx.ModelLenPos);
  j.field("GesamtLängeScriptPos", idx.GesamtLängeScriptPos);
  j.field("definitionSectionLen", idx.definitionSectionLen);
  j.field("scriptSectionLenPos", idx.scriptSectionLenPos);
  j.field("MerkePosGameInit", idx.MerkePosGameInit);
  j.field("openFileLen", idx.openFileLen);
  j.field("entryCount", idx.entryCount);
  writeMoreValues(j, readMoreValues(image, idx, -1), cp);  // the header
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
}

}  // namespace

// Writes the index as JSON to `out` as it goes, from the index itself: the
// writer's buffer goes out a block at a time, so the whole text is never
// held. Names are converted from the code page to UTF-8 as they are written;
// the default 1252 keeps every byte distinct. Throws when `out` cannot be
// written.
void writeIndexJson(std::FILE* out, const LoadedScene& scene, const CodePage& cp) {
  const SceneIndex& idx = scene.index;
  JsonWriter j(out);
  j.beginObject();
  writeHead(j, scene.image, idx, cp);
  j.key("entries");
  j.beginArray();
  for (std::size_t n = 0; n < idx.entries.size(); ++n)
    writeEntry(j, idx.entries[n], readMoreValues(scene.image, idx, static_cast<int>(n)), cp);
  j.endArray();
  j.endObject();
  j.end();
}

int runIndex(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--codepage"}, {});
  if (a.positional.size() != 1) throw UsageError("expected one SCENE");
  auto s = loadScene(a.positional[0], Access::Read, false);
  writeIndexJson(stdout, *s, codePageOption(a));
  for (const std::string& why : s->index.skipped) std::cerr << a.positional[0] << ": skipped " << why << "\n";
  if (s->index.problem) {
    std::cerr << a.positional[0] << ": " << *s->index.problem << "\n";
    return kFailed;
  }
  return kOk;
}

static CommandRegistration reg{{"index", "print the scene index as JSON",
                                "Usage: ostrakon-cli index [--codepage N] SCENE\n"
                                "Prints the index of SCENE as one JSON document: the section positions, the entries\n"
                                "with a script (\"List1\") and those without (\"List3\") by entry number, and under\n"
                                "\"entries\" one object per entry, in the scene's order, with every value it has.\n"
                                "Names are converted from code page N (default 1252) to UTF-8. A chunk that cannot\n"
                                "be read (a script chunk without a name and text position) is passed over: it is\n"
                                "listed under \"skipped\" and on stderr, and the entries behind it are read.\n"
                                "The scene header's values (fieldOfView, viewDistance, clippingPlanes) stand at\n"
                                "the top, a light's, sound's or human's further values (lightType, lightCone,\n"
                                "soundRadii, soundLoop, humanStrength, ...) in its entry, each with KEYPos, its\n"
                                "position; a value the file lacks is left out.\n"
                                "Exit status: 0 success, 1 file or content error or output that cannot be\n"
                                "written, 2 usage error.\n",
                                runIndex}};

}  // namespace okn::cli
