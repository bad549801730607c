#pragma once
// Whole-file reads and the atomic commit of a changed file image.
#include <optional>
#include <stdexcept>
#include <string>

#include "scene/bytes.h"

namespace okn {

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the whole file; throws FileError with the system's reason.
Bytes readWholeFile(const std::string& path);

// The steps of a commit, for fault injection in tests.
enum class CommitStep { Open, Write, Flush, Rename };

// Name of the scratch file written beside the target.
inline constexpr const char* kScratchName = "ostrakonsc.save";

// Writes `content` to the scratch file beside `path`, flushes it to disk and
// renames it over `path`, keeping the file mode. A commit into the same
// folder by another program is waited for (a few seconds at most); a `path`
// that another program holds locked is not replaced. On any failure the
// scratch file is removed, `path` is left byte-for-byte as it was, and
// FileError is thrown.
void commitFile(const std::string& path, const Bytes& content);

// Test hook: make commits fail at `step` (nullopt: never), once
// `commitsBefore` commits have gone through.
void setCommitFault(std::optional<CommitStep> step, int commitsBefore = 0);

// Whether another process holds a lock on the file (flock or fcntl).
bool isLockedByAnother(const std::string& path);

}  // namespace okn
