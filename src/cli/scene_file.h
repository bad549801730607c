#pragma once
// Reading and replacing the files of a CLI command, with the messages the
// window shows for the same failures.
#include <memory>
#include <string>

#include "platform/file_io.h"
#include "scene/bytes.h"
#include "scene/scene_index.h"

namespace okn::cli {

// Whether a command only reads the scene or changes it. A change holds the
// scene from its read to its commit, so that two commands on one scene take
// turns instead of losing one another's work.
enum class Access { Read, Change };

struct LoadedScene {
  std::string path;
  Bytes image;
  SceneIndex index;
  std::unique_ptr<LockedFile> held;  // with Access::Change
};

// A file held for a change, with its bytes as read; a failure to read it is
// reported as readInput does.
struct HeldFile {
  std::unique_ptr<LockedFile> file;
  Bytes bytes;
};
HeldFile holdFile(const std::string& path, const std::string& what);

// Throws with the rebuild's message when the file cannot be read. With
// `requireSound`, an index that stopped on malformed content is an error too.
LoadedScene loadScene(const std::string& path, Access access, bool requireSound = true);

// The whole file; a failure is "****** File used by another program ******"
// with the reason, or the plain reason when the file is missing.
Bytes readInput(const std::string& path);

// Replaces the scene it was loaded from (Access::Change); a failure is
// "****** Close File ******" with the reason.
void commitScene(LoadedScene& scene, const Bytes& image);

// The same for another file held for a change.
void commitHeld(LockedFile& file, const Bytes& content);

}  // namespace okn::cli
