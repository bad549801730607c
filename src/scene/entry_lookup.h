#pragma once
// The ENTRY argument of every command: a List2 number, or a name that
// matches exactly one entry.
#include <string>

#include "scene/scene_index.h"

namespace okn {

struct LookupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws LookupError for a number out of range, an unknown name, or a name
// that several entries carry (the message lists their numbers).
int resolveEntry(const SceneIndex& index, const std::string& entry);

}  // namespace okn
