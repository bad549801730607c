/*
 * Answers, before anything is written, what stands in the way of a file or folder a package run
 * will write, and whether one path lies inside another. fileObstacle inspects the entry itself,
 * then asks folderObstacle about the folder that would hold it. folderObstacle climbs to the
 * nearest existing ancestor, where missing folders would be made.
 */
#include "addin/write_checks.h"

#include <filesystem>

#include "platform/file_status.h"
#include "platform/paths.h"

namespace okn::addin {
namespace {

namespace fs = std::filesystem;

// A lone separator is kept, so the root stays the root; "a/b//" becomes "a/b".
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

std::string parentOf(const std::string& path) { return utf8Of(pathFromUtf8(path).parent_path()); }

}  // namespace

std::string folderObstacle(const std::string& path) {
  std::string dir = withoutTrailingSeparator(path);
  EntryKind kind;
  // A folder still to be made is made in the nearest one that exists.
  while ((kind = entryKind(dir)) == EntryKind::Missing) {
    std::string parent = parentOf(dir);
    if (parent.empty() || parent == dir) return "the folder " + dir + " cannot be reached";
    dir = parent;
  }
  if (kind == EntryKind::Unreachable) return "the folder " + dir + " cannot be reached";
  if (kind != EntryKind::Folder) return "a file is in the way of the folder " + dir;
  if (!mayWriteFolder(dir)) return "you may not write into the folder " + dir;
  return "";
}

std::string fileObstacle(const std::string& path) {
  switch (entryKind(path)) {
    case EntryKind::Folder:
      return "a folder of that name is in the way";
    case EntryKind::Other:
      return "it is not a plain file";
    case EntryKind::File: {
      if (!mayWriteFile(path)) return "it is read-only";
      std::error_code ec;
      fs::path real = fs::canonical(pathFromUtf8(path), ec);
      // canonical follows links, so the folder actually holding the file is checked. If it fails,
      // the path's own parent is checked below.
      if (!ec) return folderObstacle(utf8Of(real.parent_path()));
      break;
    }
    case EntryKind::Missing:
    case EntryKind::Unreachable:
      break;
  }
  return folderObstacle(parentOf(path));
}

bool liesInside(const std::string& path, const std::string& folder) {
  std::error_code ec1, ec2;
  fs::path p = fs::weakly_canonical(pathFromUtf8(withoutTrailingSeparator(path)), ec1);
  fs::path f = fs::weakly_canonical(pathFromUtf8(withoutTrailingSeparator(folder)), ec2);
  if (ec1 || ec2) return false;
  fs::path rel = p.lexically_relative(f);
  // An empty result means no relation, e.g. different roots, and a leading ".." means outside.
  // Equal paths give ".", which counts as inside.
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace okn::addin
