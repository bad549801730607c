#include "cli/scene_file.h"

#include <stdexcept>

#include "platform/file_io.h"

namespace okn::cli {

LoadedScene loadScene(const std::string& path, bool requireSound) {
  LoadedScene s;
  s.path = path;
  try {
    s.image = readWholeFile(path);
  } catch (const FileError& e) {
    throw std::runtime_error(std::string("****** File used by another program ******\n") + e.what());
  }
  s.index = buildIndex(s.image);
  if (requireSound && s.index.problem) throw std::runtime_error(path + ": " + *s.index.problem);
  return s;
}

}  // namespace okn::cli
