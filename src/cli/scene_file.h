#pragma once
// Reading and replacing the files of a CLI command, with the messages the
// window shows for the same failures.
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

// The whole file; a failure is "****** File used by another program ******"
// with the reason.
Bytes readInput(const std::string& path);

// Replaces the scene atomically; a failure is "****** Close File ******" with
// the reason.
void commitScene(const std::string& path, const Bytes& image);

}  // namespace okn::cli
