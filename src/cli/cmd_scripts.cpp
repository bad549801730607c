// ostrakon-cli scripts SCENE [--export DIR | --import DIR]: the listing of
// every script, or every script as a file of its own and back.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "platform/codepage.h"
#include "scripts/script_files.h"
#include "scripts/script_listing.h"
#include "scripts/script_save.h"

namespace okn::cli {
namespace {

namespace fs = std::filesystem;

// Read-only. The whole listing is built as one string and written to stdout as raw bytes, without
// code-page conversion.
int printListing(const std::string& scene) {
  auto s = loadScene(scene, Access::Read);
  std::string listing = BuildScriptListing(s->image, s->index);
  std::cout.write(listing.data(), static_cast<std::streamsize>(listing.size()));
  return kOk;
}

// create_directories reports no error for a folder that already exists, so the is_directory test
// is what catches a plain file at that path.
void makeFolder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) throw std::runtime_error("cannot make the folder " + dir.string() + ": " +
                                                            (ec ? ec.message() : "a file of that name is in the way"));
}

int exportScripts(const std::string& scene, const fs::path& dir) {
  auto s = loadScene(scene, Access::Read);
  // Every text is read before the first file is written.
  std::vector<std::pair<fs::path, Bytes>> out;
  for (const ScriptFile& f : scriptFiles(s->index))
    out.emplace_back(dir / f.fileName, storedScriptText(s->image, s->index, f.entry));
  // The folder is made only after every text has been read, so a read error leaves the disk as it
  // was. The written paths go to stderr, leaving stdout empty.
  makeFolder(dir);
  for (const auto& [path, text] : out) {
    try {
      placeFile(path.string(), text);
    } catch (const FileError& e) {
      throw std::runtime_error(std::string("cannot write a script file: ") + e.what());
    }
    std::cerr << path.string() << "\n";
  }
  return kOk;
}

// Every "*.txt" file of the folder, by name.
ScriptFileTexts readScriptFiles(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) throw std::runtime_error("cannot read the folder " + dir.string() + ": " + ec.message());
  ScriptFileTexts files;
  for (const fs::directory_entry& e : it) {
    std::string name = e.path().filename().string();
    // Passes over names shorter than ".txt", names not ending in the lowercase ".txt" (so "A.TXT"
    // is skipped), and directories.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".txt") != 0 || e.is_directory(ec)) continue;
    try {
      files.emplace_back(name, readWholeFile(e.path().string()));
    } catch (const FileError& err) {
      throw std::runtime_error("cannot read " + e.path().string() + ": " + err.what());
    }
  }
  // The files are sorted so they reach scriptChanges in a fixed order, whatever order the folder
  // yields them in.
  std::sort(files.begin(), files.end());
  return files;
}

std::string byteChange(std::int64_t diff) {
  if (diff == 0) return "same length";
  // Gives the same wording as diff's length change: 7 gives "+7 bytes", -7 gives "-7 bytes", and 0
  // gives "same length".
  return (diff > 0 ? "+" : "") + std::to_string(diff) + " bytes";
}

int importScripts(const std::string& scene, const fs::path& dir, const CodePage& cp) {
  auto s = loadScene(scene, Access::Change);
  std::vector<ScriptChange> changes;
  // Every file is read and every change computed before anything is committed, and commitEdit
  // applies all changes as one edit. Any exception here prints its reason and returns 1 with the
  // scene unchanged.
  try {
    changes = scriptChanges(s->image, s->index, readScriptFiles(dir));
    if (!changes.empty()) commitEdit(*s, *scriptImportEdit(changes));
  } catch (const std::exception& e) {
    reportFailure(e);
    std::cerr << "nothing was imported; the scene is as it was\n";
    return kFailed;
  }
  // When no file differs from its stored text, no commit happens at all.
  if (changes.empty()) {
    std::cout << "nothing changed: every script file holds its script's stored text\n";
    return kOk;
  }
  for (const ScriptChange& c : changes)
    std::cout << cp.toUtf8(s->index.entries[static_cast<std::size_t>(c.entry)].name()) << ": " << byteChange(c.diff)
              << "\n";
  return kOk;
}

int runScripts(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {"--export", "--import", "--codepage"}, {});
  if (a.positional.size() != 1) throw UsageError("expected one SCENE");
  // The two directions exclude each other; with neither option, the listing is printed.
  if (a.has("--export") && a.has("--import")) throw UsageError("--export and --import exclude each other");
  // The code page is read in every mode, but only the import uses it, for the names it prints.
  const CodePage& cp = codePageOption(a);
  if (a.has("--export")) return exportScripts(a.positional[0], a.value("--export"));
  if (a.has("--import")) return importScripts(a.positional[0], a.value("--import"), cp);
  return printListing(a.positional[0]);
}

CommandRegistration reg{{"scripts", "print all scripts, or export them to files and import them back",
                         "Usage: ostrakon-cli scripts SCENE\n"
                         "       ostrakon-cli scripts SCENE --export DIR\n"
                         "       ostrakon-cli scripts [--codepage N] SCENE --import DIR\n"
                         "Without an option, prints every script of SCENE from entry 1 on, each under a banner\n"
                         "with its name, as the script overview shows them: code-page bytes with CR LF line ends.\n"
                         "--export DIR writes the stored text of every script, byte for byte, to DIR/NAME.txt\n"
                         "  (DIR is made when missing; files there are replaced). NAME is the entry's name with\n"
                         "  every character other than A-Z, a-z, 0-9, \"-\", \"_\" and \".\" replaced by \"_\"; a name\n"
                         "  already taken, in any letter case, gets \" (2)\", \" (3)\", ... in the scene's order.\n"
                         "  The files written are listed on stderr.\n"
                         "--import DIR reads the *.txt files of DIR back and saves every text that differs from\n"
                         "  the stored one, as \"script --save\" does, all in one change: a file that cannot be\n"
                         "  read, a file that belongs to no script or a save that fails changes nothing. A script\n"
                         "  without a file is left as it is. Prints each script changed with the change of its\n"
                         "  length (names from code page N, default 1252); with nothing changed it says so and\n"
                         "  writes nothing. An export followed by an import leaves the scene byte for byte.\n"
                         "Exit status: 0 success, 1 file, content or import error, 2 usage error.\n",
                         runScripts}};

}  // namespace
}  // namespace okn::cli
