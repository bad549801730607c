#include "cli/scene_file.h"

#include <stdexcept>

#include "platform/file_io.h"

namespace okn::cli {

Bytes readInput(const std::string& path) {
  try {
    return readWholeFile(path);
  } catch (const FileError& e) {
    throw std::runtime_error(std::string("****** File used by another program ******\n") + e.what());
  }
}

void commitScene(const std::string& path, const Bytes& image) {
  try {
    commitFile(path, image);
  } catch (const FileError& e) {
    throw std::runtime_error(std::string("****** Close File ******\n") + e.what());
  }
}

LoadedScene loadScene(const std::string& path, bool requireSound) {
  LoadedScene s;
  s.path = path;
  s.image = readInput(path);
  s.index = buildIndex(s.image);
  if (requireSound && s.index.problem) throw std::runtime_error(path + ": " + *s.index.problem);
  return s;
}

}  // namespace okn::cli
