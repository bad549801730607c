/*
 * Derives folders from a scene path: its mission directory, a named subfolder, and the game root,
 * found by walking upward to a folder named "missions". Either slash counts as a separator.
 */
#include "addin/mission_paths.h"

#include <filesystem>

#include "platform/paths.h"
#include "scene/ascii_case.h"

namespace okn::addin {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string missionDir(const std::string& scenePath) {
  std::string path = scenePath;
  // A leading slash or backslash, or a colon second, counts as absolute; anything else is resolved
  // against the working directory.
  bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
  if (!absolute) path = utf8Of(std::filesystem::current_path() / pathFromUtf8(path));
  // The separator is kept, so file names append directly.
  std::size_t last = path.find_last_of("/\\");
  return path.substr(0, last + 1);
}

std::string subDir(const std::string& dir, const std::string& name) {
  char sep = !dir.empty() && isSeparator(dir.back()) ? dir.back() : '/';
  return dir + name + sep;
}

std::optional<std::string> gameFolder(const std::string& dir) {
  // Walk the folder names from the mission upwards.
  std::size_t end = dir.size();
  while (end > 0 && isSeparator(dir[end - 1])) --end;
  while (end > 0) {
    std::size_t start = end;
    while (start > 0 && !isSeparator(dir[start - 1])) --start;
    // Compared ignoring ASCII case; "C:/game/Missions/m1/" yields "C:/game/".
    if (equalsIgnoringAsciiCase(std::string_view(dir).substr(start, end - start), "missions"))
      return dir.substr(0, start);
    end = start;
    while (end > 0 && isSeparator(dir[end - 1])) --end;
  }
  return std::nullopt;
}

}  // namespace okn::addin
