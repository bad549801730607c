// ostrakon-cli script SCENE ENTRY [--save FILE]: shows or saves one script.
#include <iostream>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "scene/entry_lookup.h"
#include "scripts/script_save.h"

namespace okn::cli {
namespace {

// Writes the raw bytes with no code-page conversion and no added newline, so the stored text
// reaches stdout byte for byte.
void writeBytes(const Bytes& b) { std::cout.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size())); }

// saveScript decides the mode. For any mode other than Nothing, the scene is committed before a
// message is printed, so a failing commit throws before any success line.
int saveFrom(LoadedScene& s, int entry, const std::string& textFile) {
  ScriptSave saved = saveScript(s.image, s.index, entry, readInput(textFile));
  if (saved.mode != SaveMode::Nothing) commitScene(s, saved.image);
  // Nothing means the stored script is empty: the file is not written and the exit is 1.
  if (saved.mode == SaveMode::Nothing) {
    std::cerr << "nothing saved: the stored script of entry " << entry << " is empty\n";
    return kFailed;
  }
  // noDiffLength reports an in-place write. Otherwise diff is printed with its sign, with a "+"
  // added for zero and above: 7 prints "+7" and -3 prints "-3".
  if (saved.mode == SaveMode::noDiffLength)
    std::cout << "saved: " << saved.writtenText.size() << " bytes, written in place\n";
  else
    std::cout << "saved: " << saved.writtenText.size() << " bytes, " << (saved.diff >= 0 ? "+" : "") << saved.diff
              << " against the stored text; the rest of the scene moved\n";
  return kOk;
}

int runScript(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--save"}, {});
  if (a.positional.size() != 2) throw UsageError("expected SCENE and ENTRY");
  // Access is read-only unless --save is given, so a plain print never opens the scene for change.
  auto s = loadScene(a.positional[0], a.has("--save") ? Access::Change : Access::Read);
  int entry = resolveEntry(s->index, a.positional[1]);
  if (a.has("--save")) return saveFrom(*s, entry, a.value("--save"));
  writeBytes(storedScriptText(s->image, s->index, entry));
  return kOk;
}

CommandRegistration reg{{"script", "print or save the script of an entry",
                         "Usage: ostrakon-cli script SCENE ENTRY [--save FILE]\n"
                         "Writes the stored text bytes of ENTRY's script to stdout, unchanged.\n"
                         "With --save, stores FILE's bytes (standard input for \"-\") as the new text: in place\n"
                         "when the length is the same, otherwise moving the rest of the file and correcting\n"
                         "every enclosing length; an emptied script of the script section is stored as \"//\".\n"
                         "A stored script that is empty is not rewritten. The scene is replaced atomically;\n"
                         "on any failure it stays as it was.\n"
                         "ENTRY is an entry's number (0 for the first, as \"index\" lists them) or a name that\n"
                         "exactly one entry carries.\n"
                         "Exit status: 0 success, 1 file, content or lookup error, 2 usage error.\n",
                         runScript}};

}  // namespace
}  // namespace okn::cli
