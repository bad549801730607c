#include "cli/scene_file.h"

#include <filesystem>
#include <stdexcept>

namespace okn::cli {
namespace {

// A missing file is said to be missing, not to be in another program's use.
std::runtime_error readFailure(const std::string& path, const std::exception& e) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::runtime_error(e.what());
  return std::runtime_error(std::string("****** File used by another program ******\n") + e.what());
}

}  // namespace

Bytes readInput(const std::string& path) {
  try {
    return readWholeFile(path);
  } catch (const FileError& e) {
    throw readFailure(path, e);
  }
}

void commitHeld(LockedFile& file, const Bytes& content) {
  try {
    file.commit(content);
  } catch (const FileError& e) {
    throw std::runtime_error(std::string("****** Close File ******\n") + e.what());
  }
}

void commitScene(LoadedScene& scene, const Bytes& image) {
  if (!scene.held) throw std::logic_error("the scene was loaded only for reading");
  commitHeld(*scene.held, image);
}

HeldFile holdFile(const std::string& path, const std::string& what) {
  HeldFile h;
  try {
    h.file = std::make_unique<LockedFile>(path, what);
  } catch (const FileError& e) {
    // A file that is there but cannot be held for the change cannot be saved.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) throw std::runtime_error(e.what());
    throw std::runtime_error(std::string("****** Close File ******\n") + e.what());
  }
  try {
    h.bytes = h.file->read();
  } catch (const FileError& e) {
    throw readFailure(path, e);
  }
  return h;
}

LoadedScene loadScene(const std::string& path, Access access, bool requireSound) {
  LoadedScene s;
  s.path = path;
  if (access == Access::Change) {
    HeldFile h = holdFile(path, "scene");
    s.held = std::move(h.file);
    s.image = std::move(h.bytes);
  } else {
    s.image = readInput(path);
  }
  s.index = buildIndex(s.image);
  if (requireSound && s.index.problem) throw std::runtime_error(path + ": " + *s.index.problem);
  return s;
}

}  // namespace okn::cli
