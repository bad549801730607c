#include <windows.h>

#include "platform/file_status.h"
#include "platform/wide.h"

namespace okn {

EntryKind entryKind(const std::string& path) {
  DWORD attributes = ::GetFileAttributesW(win::widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD err = ::GetLastError();
    return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? EntryKind::Missing : EntryKind::Unreachable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
  return (attributes & FILE_ATTRIBUTE_DEVICE) ? EntryKind::Other : EntryKind::File;
}

bool mayWriteFile(const std::string& path) {
  DWORD attributes = ::GetFileAttributesW(win::widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

// The read-only attribute of a folder does not keep files out of it; what
// the user may do there shows when a file is made.
bool mayWriteFolder(const std::string& path) {
  return ::GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace okn
