/*
 * Maps the entries that carry a script to file names and turns file texts back into script
 * changes. scriptFiles numbers clashing stems by their ASCII-folded form, in entry order.
 * scriptChanges finds each file's entry through that list and drops texts that would be stored
 * unchanged. It trial-saves the rest against the unchanged image, so any refusal comes before an
 * edit exists. scriptImportEdit then rewrites all the texts in one edit, from the last text
 * position to the first.
 */
#include "scripts/script_files.h"

#include <algorithm>
#include <map>

#include "platform/refusal.h"
#include "scene/ascii_case.h"
#include "scene/closest_match.h"
#include "scripts/script_save.h"

namespace okn {
namespace {

bool keptInFileName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

std::string foldedAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

// The entry whose file is `fileName`; throws Refusal naming the closest file.
int entryOfFile(const std::vector<ScriptFile>& known, const std::string& fileName) {
  // File names are compared exactly, in their letter case.
  for (const ScriptFile& f : known)
    if (f.fileName == fileName) return f.entry;
  std::vector<std::string> names;
  for (const ScriptFile& f : known) names.push_back(f.fileName);
  throw Refusal("\"" + fileName + "\" is the file of no script in the scene" + didYouMean(fileName, names), "");
}

}  // namespace

std::string scriptFileStem(std::string_view entryName) {
  std::string stem(entryName);
  for (char& c : stem)
    if (!keptInFileName(c)) c = '_';
  return stem;
}

std::vector<ScriptFile> scriptFiles(const SceneIndex& index) {
  std::vector<ScriptFile> files;
  std::map<std::string, int> uses;  // folded stem -> files named for it so far
  for (int i = 0; i < static_cast<int>(index.entries.size()); ++i) {
    // Only entries whose checked() holds get a file, and their numbering ignores the others.
    if (!index.entries[static_cast<std::size_t>(i)].checked()) continue;
    std::string stem = scriptFileStem(std::string(index.entries[static_cast<std::size_t>(i)].name()));
    // Example: stems "A" and "a" fold to the same key, so the first gives "A.txt" and the second
    // "a (2).txt".
    int n = ++uses[foldedAscii(stem)];
    files.push_back({i, stem + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".txt"});
  }
  return files;
}

std::vector<ScriptChange> scriptChanges(const Bytes& image, const SceneIndex& index, const ScriptFileTexts& files) {
  const std::vector<ScriptFile> known = scriptFiles(index);
  std::vector<ScriptChange> changes;
  for (const auto& [fileName, text] : files) {
    int entry = entryOfFile(known, fileName);
    Bytes stored = storedScriptText(image, index, entry);
    // Equal bytes need no trial save.
    if (text == stored) continue;
    // The trial save works on the unchanged image; its diff is kept with the change.
    ScriptSave saved = saveScript(image, index, entry, text);
    if (saved.mode == SaveMode::Nothing)
      throw Refusal("The stored script of \"" + std::string(index.entries[static_cast<std::size_t>(entry)].name()) +
                        "\" is empty and is never rewritten",
                    "", "\"" + fileName + "\" holds a text for it.");
    // A text that would be stored as the bytes already there, such as an empty section script kept
    // as "//", is dropped.
    if (saved.writtenText == stored) continue;
    changes.push_back({entry, text, saved.diff});
  }
  // The files may come in any order; the result follows entry order.
  std::sort(changes.begin(), changes.end(),
            [](const ScriptChange& a, const ScriptChange& b) { return a.entry < b.entry; });
  return changes;
}

std::unique_ptr<SceneEdit> scriptImportEdit(std::vector<ScriptChange> changes) {
  return makeEdit("Import Scripts", [changes = std::move(changes)](const Bytes& image, const SceneIndex& index) {
    // The last text in the file is saved first: a save moves only what lies
    // behind its text, so the positions the index holds for the texts before
    // it stay right, and so do the length fields that enclose them.
    std::vector<const ScriptChange*> order;
    for (const ScriptChange& c : changes) order.push_back(&c);
    // An entry without a text position sorts as position 0, so it is saved last.
    auto textPos = [&index](const ScriptChange* c) {
      return index.entries[static_cast<std::size_t>(c->entry)].scriptTextPos().value_or(0);
    };
    // stable_sort keeps entry order among equal positions.
    std::stable_sort(order.begin(), order.end(),
                     [&](const ScriptChange* a, const ScriptChange* b) { return textPos(a) > textPos(b); });
    Bytes next = image;
    for (const ScriptChange* c : order) {
      // The original index is used on the partly rewritten image; this holds because every earlier
      // save lay behind this text.
      ScriptSave saved = saveScript(next, index, c->entry, c->text);
      // A save with mode Nothing leaves the image as it was.
      if (saved.mode != SaveMode::Nothing) next = std::move(saved.image);
    }
    return EditResult{std::move(next), -1};
  });
}

}  // namespace okn
