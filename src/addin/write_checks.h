#pragma once
// The checks made on every file a package run will write, before the first
// write: what is in the way of a file or a folder, and whether a folder lies
// inside another once links are followed. Each answer is a reason in a
// modder's words, empty when nothing is in the way.
#include <string>

namespace okn::addin {

// Why the file `path` cannot be replaced or created (links followed).
std::string fileObstacle(const std::string& path);

// Why the folder `path` cannot be made, or files cannot be written into it.
std::string folderObstacle(const std::string& path);

// Whether `path` lies inside `folder` once existing links are followed.
bool liesInside(const std::string& path, const std::string& folder);

}  // namespace okn::addin
