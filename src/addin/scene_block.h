#pragma once
// Splicing a package's scene block into the scene image: the object data at
// the end of the object section, the definition data at the end of the
// definition section, with the section and root lengths grown to match.
#include "addin/package.h"
#include "scene/scene_index.h"

namespace okn::addin {

// Offset just behind the object section, read from the image at the index's
// ModelLenPos. Throws Refusal when the scene has no sound object section.
std::size_t objectSectionEnd(const Bytes& image, const SceneIndex& index);

// Whether `blockName` occurs in the image from `from` on, ignoring case.
bool blockPresent(const Bytes& image, std::size_t from, const std::string& blockName);

// The image with the block's data spliced in. The definition section is found
// at its own recorded position (moved by the inserted object data when it lies
// behind the object section), not assumed to follow the object section.
// Throws Refusal when a section is missing or does not hold its id.
Bytes insertSceneBlock(Bytes image, const SceneIndex& index, const SceneBlock& block);

}  // namespace okn::addin
