#pragma once
// The insert writer: checks the dialog's fields, builds the new object chunk
// and (for most kinds) its definition chunk, and splices them in at the end
// of the object section and of the definition section.
#include <memory>
#include <optional>

#include "insertion/insert_request.h"
#include "scene/bytes.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

namespace okn {

// The name that brings the "VincP1" objects and "VincP2" definitions along.
inline constexpr const char* kVincenzoName = "VincenzoOKN";

// Whether a kind gets a definition chunk ("other" only without "no script").
bool writesDefinition(const InsertRequest& r);

// The ten field checks in their order; throws the first failing one as a
// Refusal (prompt, title). `codePage` is the scene's, for the name compare
// that ignores letter case.
void validateInsert(const InsertRequest& r, const SceneIndex& index, int codePage = 1252);

// The chunks the writer splices in, for a request that passed validateInsert.
Bytes buildObjectChunk(const InsertRequest& r);
Bytes buildDefinitionChunk(const InsertRequest& r);

struct Insertion {
  Bytes image;                                 // the new file content
  std::uint32_t objectLen = 0;                 // bytes added to the object section
  std::optional<std::uint32_t> definitionLen;  // bytes added to the definition section
};

// Validates, then returns the scene with the new object. Refuses a scene the
// index could not read to its end, one without an object section, and, for
// kinds with a definition, one without a definition section.
Insertion insertObject(const Bytes& image, const SceneIndex& index, const InsertRequest& r, int codePage = 1252);

// Inserting as an edit of the document ("Insert Taxi"); the new object's
// entry, which follows the last object entry, is shown next.
std::unique_ptr<SceneEdit> insertEdit(InsertRequest r, int codePage = 1252);

}  // namespace okn
