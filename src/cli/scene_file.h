#pragma once
// Loading a scene for a CLI command: the whole file and its index.
#include <string>

#include "scene/bytes.h"
#include "scene/scene_index.h"

namespace okn::cli {

struct LoadedScene {
  std::string path;
  Bytes image;
  SceneIndex index;
};

// Throws with the rebuild's message when the file cannot be read. With
// `requireSound`, an index that stopped on malformed content is an error too.
LoadedScene loadScene(const std::string& path, bool requireSound = true);

}  // namespace okn::cli
