// ostrakon-cli diff OLD NEW: what changed between two scenes, by entry name.
#include <iostream>

#include "cli/command.h"
#include "cli/json.h"
#include "cli/scene_diff.h"
#include "cli/scene_file.h"
#include "platform/codepage.h"

namespace okn::cli {
namespace {

using Type = EntryDifference::Type;

// Gives the signed byte change for script lines. Old 120 and new 127 give "+7 bytes", 127 to 120
// gives "-7 bytes" (to_string supplies the minus), and equal lengths give "same length".
std::string lengthChange(std::int64_t oldLength, std::int64_t newLength) {
  std::int64_t d = newLength - oldLength;
  if (d == 0) return "same length";
  return (d > 0 ? "+" : "") + std::to_string(d) + " bytes";
}

// "+ Taxi (car)", "~ Salvatore: posX 1 -> 9", "~ Paulie: script changed (+7 bytes)"
std::string line(const EntryDifference& d, const CodePage& cp) {
  // Names are held in the scene's code page and are converted to UTF-8 only for output.
  std::string name = cp.toUtf8(d.name);
  switch (d.type) {
    case Type::Added: return "+ " + name + " (" + d.kind + ")";
    case Type::Removed: return "- " + name + " (" + d.kind + ")";
    case Type::ValueChanged:
      return "~ " + name + ": " + std::string(d.field) + " " + showValue(d.oldValue, cp) + " -> " +
             showValue(d.newValue, cp);
    case Type::ScriptChanged: return "~ " + name + ": script changed (" + lengthChange(d.oldLength, d.newLength) + ")";
  }
  // Reached only when d.type matches none of the four cases, which yields an empty line.
  return "";
}

void writeDifference(JsonWriter& j, const EntryDifference& d, const CodePage& cp) {
  // Indexed by the enum's integer value, so Type must run added, removed, value, script from 0 to
  // 3. A reordered or extra enumerator would pick the wrong word or read past the array.
  static constexpr const char* kChange[] = {"added", "removed", "value", "script"};
  j.beginObject();
  j.field("change", kChange[static_cast<int>(d.type)]);
  j.key("name");
  j.value(d.name, cp);
  // Entry numbers below zero are left out of the JSON object rather than written as negative
  // numbers.
  if (d.oldEntry >= 0) j.field("oldEntry", d.oldEntry);
  if (d.newEntry >= 0) j.field("newEntry", d.newEntry);
  if (d.type == Type::Added || d.type == Type::Removed) j.field("kind", std::string_view(d.kind));
  if (d.type == Type::ValueChanged) {
    j.field("field", d.field);
    j.key("old");
    writeJson(j, d.oldValue, cp);
    j.key("new");
    writeJson(j, d.newValue, cp);
  }
  if (d.type == Type::ScriptChanged) {
    j.field("oldLength", d.oldLength);
    j.field("newLength", d.newLength);
  }
  j.endObject();
}

void print(const std::vector<EntryDifference>& diffs, bool json, const CodePage& cp) {
  if (!json) {
    for (const EntryDifference& d : diffs) std::cout << line(d, cp) << "\n";
    return;
  }
  std::string out;
  JsonWriter j(out);
  j.beginObject();
  // "same" is true exactly when the list is empty, the same test that gives exit 0 in runDiff.
  j.field("same", diffs.empty());
  j.key("changes");
  j.beginArray();
  for (const EntryDifference& d : diffs) writeDifference(j, d, cp);
  j.endArray();
  j.endObject();
  // out is printed only after flush, so any text the writer still holds is in the string first.
  j.flush();
  std::cout << out << "\n";
}

// The differences, or nullopt with the reason on stderr when a scene cannot
// be read: diff's exit 2, as for a wrong command line.
std::optional<std::vector<EntryDifference>> compare(const std::string& oldPath, const std::string& newPath) {
  // Both scenes load read-only. Any exception from loading or comparing is reported and becomes
  // nullopt, which runDiff turns into exit 2. A scene that cannot be read therefore stays apart
  // from the exit 1 for scenes that differ.
  try {
    auto before = loadScene(oldPath, Access::Read);
    auto after = loadScene(newPath, Access::Read);
    return diffScenes({before->image, before->index}, {after->image, after->index});
  } catch (const std::exception& e) {
    reportFailure(e);
    return std::nullopt;
  }
}

int runDiff(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--codepage"}, {"--json"});
  if (a.positional.size() != 2) throw UsageError("expected OLD and NEW");
  // The code page is taken from the options before either scene is read.
  const CodePage& cp = codePageOption(a);
  auto diffs = compare(a.positional[0], a.positional[1]);
  // compare has already printed the reason on stderr, so only the exit status is left to give.
  if (!diffs) return kUsage;
  print(*diffs, a.has("--json"), cp);
  // Gives exit 0 when no entry differs and 1 otherwise, for text and JSON output alike.
  return diffs->empty() ? kOk : kFailed;
}

CommandRegistration reg{{"diff", "show what changed between two scenes, by entry name",
                         "Usage: ostrakon-cli diff [--json] [--codepage N] OLD NEW\n"
                         "Compares the index and the scripts of two scenes, entry by entry. Entries are told\n"
                         "apart by name; entries of the same name are paired in the order they stand. Prints\n"
                         "  - NAME (kind)                    an entry only in OLD\n"
                         "  + NAME (kind)                    an entry only in NEW\n"
                         "  ~ NAME: FIELD OLD -> NEW         a value that changed (position, rotation, size,\n"
                         "                                   colour, power, sound, human values, weight, ...)\n"
                         "  ~ NAME: script changed (+N bytes), (-N bytes) or (same length)\n"
                         "the entries only in OLD first, then NEW's entries in its order. Where in the file a\n"
                         "value lies is not compared. FIELD is the value's name as \"index\" prints it; names\n"
                         "are converted from code page N (default 1252) to UTF-8.\n"
                         "  --json   the same as one JSON document: \"same\" and a list of \"changes\"\n"
                         "Exit status: 0 the scenes index the same, 1 they differ, 2 usage error or a scene\n"
                         "that cannot be read (as diff has it).\n",
                         runDiff}};

}  // namespace
}  // namespace okn::cli
