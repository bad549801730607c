#pragma once
// What changed between two scenes, entry by entry: entries are told apart by
// name, and entries of the same name are paired in the order they stand.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/field_value.h"
#include "scene/bytes.h"
#include "scene/scene_index.h"

namespace okn::cli {

struct SceneSide {
  const Bytes& image;
  const SceneIndex& index;
};

struct EntryDifference {
  enum class Type { Added, Removed, ValueChanged, ScriptChanged };
  Type type = Type::Added;
  int oldEntry = -1, newEntry = -1;  // -1 on the side the entry is not on
  std::string name;                  // code-page bytes
  std::string kind;                  // Added, Removed: "human", "light", "script", ...
  std::string_view field;            // ValueChanged: the value's name ("posX")
  FieldValue oldValue, newValue;     // ValueChanged
  std::int64_t oldLength = 0, newLength = 0;  // ScriptChanged: the text lengths (0 without a script)
};

// Removed entries first, in the old scene's order; then the new scene's
// entries in its order, each added one or each value and script changed.
// Throws FormatError when a script's text cannot be read.
std::vector<EntryDifference> diffScenes(SceneSide before, SceneSide after);

// What kind of entry it is, in a word.
std::string entryKindWord(const SceneIndex& index, int entry);

}  // namespace okn::cli
