#include "addin/mission_paths.h"

#include <filesystem>

namespace okn::addin {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::size_t findIgnoringCase(const std::string& text, const std::string& needle) {
  if (needle.size() > text.size()) return std::string::npos;
  for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && lower(text[i + k]) == lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string::npos;
}

std::string missionDir(const std::string& scenePath) {
  std::string path = scenePath;
  bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
  if (!absolute) path = (std::filesystem::current_path() / path).string();
  std::size_t last = path.find_last_of("/\\");
  return path.substr(0, last + 1);
}

std::string subDir(const std::string& dir, const std::string& name) {
  char sep = !dir.empty() && isSeparator(dir.back()) ? dir.back() : '/';
  return dir + name + sep;
}

std::optional<std::string> gameRoot(const std::string& dir, const std::string& word) {
  std::size_t at = findIgnoringCase(dir, word);
  if (at == std::string::npos) return std::nullopt;
  return dir.substr(0, at);
}

}  // namespace okn::addin
