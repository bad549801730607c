#pragma once
// Whole-file reads and the safe commit of a changed file image. Paths are
// UTF-8 on every system.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "scene/bytes.h"

namespace okn {

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file is no longer in the state it was read in: another program wrote it.
struct FileChangedError : FileError {
  using FileError::FileError;
};

// What tells one state of a file from another: the file itself (device and
// inode; on Windows the volume's serial number and the file index), its size
// and its modification time (in nanoseconds; 100 ns steps on Windows).
struct FileIdentity {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = -1, mtimeNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A file's bytes and the identity of the state they were read from.
struct FileSnapshot {
  Bytes bytes;
  FileIdentity identity;
};

// The present state of the file behind `path`; throws FileError.
FileIdentity currentIdentity(const std::string& path);

// Reads the whole file; throws FileError with the system's reason.
Bytes readWholeFile(const std::string& path);
FileSnapshot readSnapshot(const std::string& path);

// The steps of a commit, for fault injection in tests.
enum class CommitStep { Open, Write, Flush, Rename };

// Scratch files are created new beside the target, each under a unique name
// that starts with this one.
inline constexpr const char* kScratchName = "ostrakonsc.save";

// The file behind a path (links resolved), opened for a change and held for
// it from the read to the commit: two of our own commands on one file wait
// for each other (a few seconds at most), a file another program holds
// locked is refused at once, and so is a file the user may not write.
class LockedFile {
 public:
  // `what` names the file in messages ("scene", "check file").
  explicit LockedFile(const std::string& path, std::string what = "file");
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // The real file's path.
  const std::string& path() const { return real_; }
  // The whole file as it is now; later commits expect this state.
  Bytes read();
  // Replaces the content, if the file is still in the state last read (or
  // `expected`). The file stays the same file to every name it has: owner,
  // group and mode are kept, a symbolic link stays a link, hard links all
  // see the change. On any failure the file is left byte for byte as it was,
  // no scratch file is left, and FileError is thrown. Returns the new state.
  FileIdentity commit(const Bytes& content, std::optional<FileIdentity> expected = std::nullopt);

 private:
  std::string real_, what_;
#ifdef _WIN32
  void* handle_ = nullptr;  // the system's file handle
  void* turn_ = nullptr;      // the semaphores our commands take turns by:
  void* realTurn_ = nullptr;  // its name's and, behind a link, the real file's
#else
  int fd_ = -1;
#endif
  std::optional<FileIdentity> read_;
};

// Replaces the file behind `path` with `content` (LockedFile::commit); a path
// that names no file yet is created as placeFile does. With `expected`, the
// file must still be in that state.
FileIdentity commitFile(const std::string& path, const Bytes& content,
                        std::optional<FileIdentity> expected = std::nullopt);

// Writes `content` as a new file under exactly this name, through a scratch
// file and a rename: a link at the name is replaced, never followed. A folder
// in the way is refused.
void placeFile(const std::string& path, const Bytes& content);

// Test hook: make commits fail at `step` (nullopt: never), once
// `commitsBefore` commits have gone through.
void setCommitFault(std::optional<CommitStep> step, int commitsBefore = 0);

// Whether another program holds a lock on the file (flock or fcntl; on
// Windows a byte-range lock, or an open that shares neither reading nor
// writing). Our own commands' hold on a file does not count.
bool isLockedByAnother(const std::string& path);

// Opens the file for reading and writing once, as a change will, and lets it
// go: throws FileError ("cannot open PATH for reading and writing: why") when
// it cannot be opened so. Returns whether another program holds it locked.
bool trialOpenForChange(const std::string& path);

// Why a file could not be opened, in a modder's words ("it is missing",
// "you may not read it"), from an errno value (on Windows: the system's
// error code).
std::string openFailureReason(int err);

}  // namespace okn
