#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_status.h"

namespace okn {
namespace {

// Asked as the user the program acts for (its file system user, which tests
// that stand in for another user change).
bool mayAccess(const std::string& path, int mode) { return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

}  // namespace

EntryKind entryKind(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? EntryKind::Missing : EntryKind::Unreachable;
  if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
  return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

bool mayWriteFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 && mayAccess(path, W_OK);
}

bool mayWriteFolder(const std::string& path) { return mayAccess(path, W_OK | X_OK); }

}  // namespace okn
