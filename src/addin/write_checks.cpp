#include "addin/write_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace okn::addin {
namespace {

namespace fs = std::filesystem;

std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// Asked as the user the program acts for (its file system user, which tests
// that stand in for another user change).
bool mayWrite(const std::string& path, int mode) { return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

}  // namespace

std::string folderObstacle(const std::string& path) {
  std::string dir = withoutTrailingSeparator(path);
  struct stat st {};
  // A folder still to be made is made in the nearest one that exists.
  while (::stat(dir.c_str(), &st) != 0) {
    if (errno != ENOENT) return "the folder " + dir + " cannot be reached";
    std::string parent = fs::path(dir).parent_path().string();
    if (parent.empty() || parent == dir) return "the folder " + dir + " cannot be reached";
    dir = parent;
  }
  if (!S_ISDIR(st.st_mode)) return "a file is in the way of the folder " + dir;
  if (!mayWrite(dir, W_OK | X_OK)) return "you may not write into the folder " + dir;
  return "";
}

std::string fileObstacle(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "a folder of that name is in the way";
    if (!S_ISREG(st.st_mode)) return "it is not a plain file";
    if ((st.st_mode & 0222) == 0 || !mayWrite(path, W_OK)) return "it is read-only";
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    if (!ec) return folderObstacle(real.parent_path().string());
  }
  return folderObstacle(fs::path(path).parent_path().string());
}

bool liesInside(const std::string& path, const std::string& folder) {
  std::error_code ec1, ec2;
  fs::path p = fs::weakly_canonical(withoutTrailingSeparator(path), ec1);
  fs::path f = fs::weakly_canonical(withoutTrailingSeparator(folder), ec2);
  if (ec1 || ec2) return false;
  fs::path rel = p.lexically_relative(f);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace okn::addin
