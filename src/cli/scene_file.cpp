/*
 * Turns the file failures of CLI commands into the messages the window shows: readInput, holdFile
 * and the LoadedScene constructor catch FileError and rethrow a std::runtime_error whose first
 * line names the trouble, unless the file is simply missing. Commits go through LockedFile or the
 * scene's SceneDocument, and a FileError there becomes the "Close File" message. Other exceptions
 * pass through unchanged.
 */
#include "cli/scene_file.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "platform/paths.h"

namespace okn::cli {
namespace {

bool missing(const std::string& path) {
  std::error_code ec;
  // The error_code form keeps the check from throwing: a path whose status cannot be read gets an
  // unknown status and counts as missing. A dangling symbolic link counts as present, because the
  // link itself is examined.
  return !std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(path), ec));
}

// A missing file is said to be missing, not to be in another program's use.
std::runtime_error readFailure(const std::string& path, const std::exception& e) {
  if (missing(path)) return std::runtime_error(e.what());
  return std::runtime_error(std::string("****** File used by another program ******\n") + e.what());
}

// A file that is there but cannot be held for a change cannot be saved.
std::runtime_error holdFailure(const std::string& path, const std::exception& e) {
  if (missing(path)) return std::runtime_error(e.what());
  return std::runtime_error(std::string("****** Close File ******\n") + e.what());
}

Bytes readStandardInput() {
  // Clearing the state first lets the read go ahead even if an earlier use of std::cin left eof or
  // fail set. The iterators read bytes unformatted to the end, and only badbit counts as failure,
  // so empty input gives empty bytes.
  std::cin.clear();
  Bytes in{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (std::cin.bad()) throw std::runtime_error("standard input cannot be read");
  return in;
}

}  // namespace

Bytes readInput(const std::string& path) {
  if (path == "-") return readStandardInput();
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

void commitEdit(LoadedScene& scene, const SceneEdit& edit) {
  try {
    scene.document.apply(edit, -1);
  } catch (const FileError& e) {
    throw std::runtime_error(std::string("****** Close File ******\n") + e.what());
  }
}

void commitScene(LoadedScene& scene, const Bytes& image) {
  // The edit ignores the scene's current bytes and index and returns the prepared image; the
  // captured reference stays valid because commitEdit finishes before this function returns.
  commitEdit(scene, *makeEdit("Change", [&image](const Bytes&, const SceneIndex&) { return EditResult{image, -1}; }));
}

HeldFile holdFile(const std::string& path, const std::string& what) {
  HeldFile h;
  // Holding and reading fail with different messages: a file that cannot be held gets the
  // close-file message, and one that cannot be read gets the read message.
  try {
    h.file = std::make_unique<LockedFile>(path, what);
  } catch (const FileError& e) {
    throw holdFailure(path, e);
  }
  try {
    h.bytes = h.file->read();
  } catch (const FileError& e) {
    throw readFailure(path, e);
  }
  return h;
}

LoadedScene::LoadedScene(const std::string& p, Access access) {
  try {
    document.open(p, {}, access == Access::Change);
  } catch (const FileError& e) {
    throw access == Access::Change ? holdFailure(p, e) : readFailure(p, e);
  }
}

std::unique_ptr<LoadedScene> loadScene(const std::string& path, Access access, bool requireSound) {
  auto s = std::make_unique<LoadedScene>(path, access);
  // The index's problem text, prefixed with the path, becomes the error; with requireSound false
  // the caller gets the scene as it was indexed.
  if (requireSound && s->index.problem) throw std::runtime_error(path + ": " + *s->index.problem);
  return s;
}

}  // namespace okn::cli
