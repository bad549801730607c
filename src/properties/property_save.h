#pragma once
// Saving the property panel: the checks of the save button in their order,
// with their prompts and titles, and the values written in place at the
// positions the index recorded. The file never changes its length.
#include <memory>

#include "properties/panel_fields.h"
#include "scene/bytes.h"
#include "scene/record_layouts.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

namespace okn::props {

// The rotation a light is always saved with.
using okn::kLightRotation;

// Whether entry i has values to save: an object entry (below the script
// section) with a transform block.
bool canSaveValues(const SceneIndex& index, int i);

struct SavedValues {
  Bytes image;      // the new file content, same length as before
  EntryValues entry; // entry i with the saved values
};

// Checks the fields and writes them for entry i. Throws Refusal (prompt,
// title) for the first failed check; nothing is written then. rotA, rotB and
// rotD come from the index (the sliders write them there); rotC from
// verticalDegrees. A value whose position the index did not record is not
// written; a rotation or size typed for an object without that chunk is refused.
SavedValues saveValues(const Bytes& image, const SceneIndex& index, int i, const PanelFields& f);

// Saving the fields for entry i as an edit of the document.
std::unique_ptr<SceneEdit> valuesEdit(const SceneIndex& index, int i, PanelFields f);

}  // namespace okn::props
