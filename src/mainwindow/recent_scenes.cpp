/*
 * Keeps the recent list newest first without duplicates: every copy of the path is erased, it is
 * inserted at the front, and the list is trimmed to the limit. An empty path leaves the list as it
 * was.
 */
#include "mainwindow/recent_scenes.h"

#include <algorithm>

namespace okn {

void rememberScene(std::vector<std::string>& recent, const std::string& path, std::size_t limit) {
  if (path.empty()) return;
  std::erase(recent, path);
  recent.insert(recent.begin(), path);
  if (recent.size() > limit) recent.resize(limit);
}

}  // namespace okn
