#pragma once
#include <string>

#include "scene/bytes.h"

namespace okn::bench {
// The benchmark scene: 8000 objects, 2000 definitions with scripts, 300
// section scripts. Written once to `path` and returned.
const Bytes& largeScene();
std::string largeScenePath();
}  // namespace okn::bench
