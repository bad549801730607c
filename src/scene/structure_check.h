#pragma once
// Verifies the chunk structure of a scene: the root length equals the file
// length, and every section, object, definition and script chunk is 6 plus
// the sum of its children.
#include <string>
#include <vector>

#include "scene/bytes.h"

namespace okn {

// One line per problem, each naming its 1-based position; empty when sound.
std::vector<std::string> checkStructure(const Bytes& image);

}  // namespace okn
