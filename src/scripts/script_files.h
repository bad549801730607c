#pragma once
// Scripts as files of their own, for modders who keep them in version
// control and edit them in their own editors: one file per entry that
// carries a script, named for the entry, and the texts of such files saved
// back into the scene in one change.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/bytes.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

namespace okn {

struct ScriptFile {
  int entry = 0;
  std::string fileName;  // "Mission01_Main.txt"
};

// The entry's name with every byte that is not an ASCII letter or digit,
// "-", "_" or "." replaced by "_".
std::string scriptFileStem(std::string_view entryName);

// The file of every entry that carries a script, in entry order. A name
// already taken (in any letter case, as Windows sees file names) gets " (2)",
// " (3)", ... before ".txt"; a stem never holds a space, so these never
// meet another stem.
std::vector<ScriptFile> scriptFiles(const SceneIndex& index);

// A script whose file holds another text than the one stored.
struct ScriptChange {
  int entry = 0;
  Bytes text;              // the file's bytes
  std::int64_t diff = 0;   // length of the text as it is stored, less the old length
};

// The files as read: name within the folder, bytes.
using ScriptFileTexts = std::vector<std::pair<std::string, Bytes>>;

// The changes the files make, in entry order; a file whose text would be
// stored as it stands now (the same bytes, or an empty section script that
// is kept as "//") changes nothing. Throws Refusal for a file that is no
// script's file and for a changed text of a stored script that is empty
// (never rewritten), FormatError when a script cannot be saved: before
// anything is changed.
std::vector<ScriptChange> scriptChanges(const Bytes& image, const SceneIndex& index, const ScriptFileTexts& files);

// All the changes as one edit of the scene.
std::unique_ptr<SceneEdit> scriptImportEdit(std::vector<ScriptChange> changes);

}  // namespace okn
