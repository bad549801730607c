#pragma once
// Writing a script text back into the scene. The text record is a u32 length
// followed by the text bytes; it is the last content of its script chunk
// (0xAE51) or, for an object, of its definition's data chunk (0xAE24).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/bytes.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

namespace okn {

enum class SaveMode {
  Nothing,          // the stored script is empty: nothing is written
  noDiffLength,     // same length: the text bytes are overwritten in place
  DiffLengthLarge,  // the length changed: the tail moves, enclosing lengths change
};

struct ScriptSave {
  SaveMode mode = SaveMode::Nothing;
  Bytes image;          // the whole new file content
  Bytes writtenText;    // the text as stored ("//" for an emptied section script)
  std::int64_t diff = 0;  // new length - stored length
};

// Builds the file content with `text` as the new script of `entry`. Throws
// FormatError when the entry's text record or its enclosing chunks do not
// match the image, and Refusal when the entry carries no script; the image
// itself is never changed.
ScriptSave saveScript(const Bytes& image, const SceneIndex& index, int entry, const Bytes& text);


// The stored text bytes of a script-bearing entry, read within their bounds.
Bytes storedScriptText(const Bytes& image, const SceneIndex& index, int entry);
// The same bytes where they stand in `image`.
std::string_view storedScriptBytes(const Bytes& image, const SceneIndex& index, int entry);

// Saving `text` as entry's script as an edit of the document.
std::unique_ptr<SceneEdit> scriptSaveEdit(const SceneIndex& index, int entry, Bytes text);

}  // namespace okn
