#pragma once
// Deleting a placed object: its object chunk leaves the object section and,
// when the entry has definition data or a script, its definition chunk leaves
// the definition section.
#include <memory>
#include <optional>

#include "scene/bytes.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

namespace okn {

struct Deletion {
  Bytes image;                            // the new file content
  std::uint32_t objectLen = 0;            // L, bytes cut from the object section
  std::optional<std::uint32_t> definitionLen;  // D, when the definition went too
};

// Whether entry i's definition goes with its object: the entry carries a
// script, is of a kind that has definition data (27, 4, 5, 6, 35), or its
// name contains "lina"; and the index recorded a definition for it.
bool definitionGoesToo(EntryView e);

// The scene without entry i. Refuses ("Could not be deleted!", "Delete Model")
// for entries of the script section and for entries without an object chunk;
// throws FormatError when the recorded chunks do not lie where the index says.
// The result is cut to its root length.
Deletion deleteEntry(const Bytes& image, const SceneIndex& index, int i);

// Deleting entry i as an edit of the document ("Delete Salvatore"); the
// entry that follows the deleted one takes its place in the list.
std::unique_ptr<SceneEdit> deletionEdit(const SceneIndex& index, int i);

}  // namespace okn
