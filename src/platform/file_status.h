#pragma once
// What a path names and whether the program may write there, asked of the
// system before a change is started. Paths are UTF-8.
#include <string>

namespace okn {

enum class EntryKind {
  Missing,      // nothing of that name
  Unreachable,  // a folder on the way cannot be searched, or is a file
  Folder,
  File,         // a plain file
  Other,        // a device, a pipe ...
};

// What the path names, links followed.
EntryKind entryKind(const std::string& path);

// Whether the user the program acts for may change the file: a file without
// any write bit (on Windows: with the read-only attribute) may not, whoever
// asks.
bool mayWriteFile(const std::string& path);

// Whether that user may make and remove files in the folder.
bool mayWriteFolder(const std::string& path);

}  // namespace okn
