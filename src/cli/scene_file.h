#pragma once
// Reading and replacing the files of a CLI command, with the messages the
// window shows for the same failures.
#include <memory>
#include <string>

#include "platform/file_io.h"
#include "scene/bytes.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

namespace okn::cli {

// Whether a command only reads the scene or changes it. A change holds the
// scene from its read to its commit, so that two commands on one scene take
// turns instead of losing one another's work.
enum class Access { Read, Change };

// The scene a command works on, through the document the window uses too.
struct LoadedScene {
  LoadedScene(const std::string& path, Access access);
  LoadedScene(const LoadedScene&) = delete;
  LoadedScene& operator=(const LoadedScene&) = delete;

  SceneDocument document;
  const Bytes& image = document.bytes();
  const SceneIndex& index = document.index();
};

// Throws with the rebuild's message when the file cannot be read. With
// `requireSound`, an index that stopped on malformed content is an error too.
std::unique_ptr<LoadedScene> loadScene(const std::string& path, Access access, bool requireSound = true);

// A file held for a change, with its bytes as read; a failure to read it is
// reported as readInput does.
struct HeldFile {
  std::unique_ptr<LockedFile> file;
  Bytes bytes;
};
HeldFile holdFile(const std::string& path, const std::string& what);

// The whole file, or standard input for "-"; a failure is "****** File used
// by another program ******" with the reason, or the plain reason when the
// file is missing.
Bytes readInput(const std::string& path);

// Makes the edit through the scene's document (Access::Change); a failure is
// "****** Close File ******" with the reason, a refusal is passed on.
void commitEdit(LoadedScene& scene, const SceneEdit& edit);
// The same for a new image worked out already.
void commitScene(LoadedScene& scene, const Bytes& image);

// Replaces another file held for a change.
void commitHeld(LockedFile& file, const Bytes& content);

}  // namespace okn::cli
