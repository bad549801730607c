#include "platform/file_io.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/commit_fault.h"
#include "platform/file_lock_posix.h"

namespace okn {
namespace {

namespace fs = std::filesystem;

std::string reason() { return std::strerror(errno); }

// Sets errno as a failing system call would, when `step` is the one to fail.
// Faults{} meets none.
struct Faults {
  std::optional<CommitStep> fault;
  static Faults forThisCommit() { return {detail::faultForThisCommit()}; }
  bool at(CommitStep step) const {
    if (fault != step) return false;
    errno = EIO;
    return true;
  }
};

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// How long a command waits for another of ours that holds the same file.
constexpr auto kLockWait = std::chrono::seconds(20);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string folderOf(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool writeAllAt(int fd, const Bytes& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads `size` bytes from the start of `fd`; false on a short read.
bool readAllAt(int fd, Bytes& out, std::size_t size) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return true;
}

void syncFolder(const std::string& dir) {
  Fd d;
  d.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d.fd >= 0) ::fsync(d.fd);
}

// A scratch file created new beside its target, under a name no other file
// has (so never through a link, and never the target itself). It is removed
// again unless it was renamed into place.
class Scratch {
 public:
  Scratch(const std::string& target, const Faults& faults) : target_(target) {
    path_ = folderOf(target) + "/" + kScratchName + ".XXXXXX";
    if (faults.at(CommitStep::Open) || (fd_.fd = ::mkostemp(path_.data(), O_CLOEXEC)) < 0)
      throw failure("no scratch file can be created beside it");
  }
  ~Scratch() {
    if (!placed_) ::unlink(path_.c_str());
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  int fd() const { return fd_.fd; }
  // The descriptor, now the caller's to close.
  int takeFd() {
    int fd = fd_.fd;
    fd_.fd = -1;
    return fd;
  }
  // Leaves the file where it is; returns its path.
  const std::string& keep() {
    placed_ = true;
    return path_;
  }
  const std::string& path() const { return path_; }

  void write(const Bytes& content, const Faults& faults) {
    if (faults.at(CommitStep::Write) || !writeAllAt(fd_.fd, content)) throw failure("writing its scratch file failed");
  }
  void flush(const Faults& faults) {
    if (faults.at(CommitStep::Flush) || ::fsync(fd_.fd) != 0) throw failure("flushing its scratch file failed");
  }
  void setMode(mode_t mode) {
    if (::fchmod(fd_.fd, mode) != 0) throw failure("its scratch file cannot be given the file's mode");
  }
  // Renames the flushed scratch file over the target; returns its identity.
  FileIdentity renameOver(const Faults& faults) {
    if (faults.at(CommitStep::Rename) || ::rename(path_.c_str(), target_.c_str()) != 0)
      throw failure("the scratch file cannot take its place");
    placed_ = true;
    syncFolder(folderOf(target_));
    struct stat st {};
    ::fstat(fd_.fd, &st);
    return identityOf(st);
  }

 private:
  std::string target_, path_;
  Fd fd_;
  bool placed_ = false;

  // The target is named first: it is the file the user wanted saved.
  FileError failure(const std::string& what) const {
    return FileError("cannot save " + target_ + ": " + what + " (" + reason() + ")");
  }
};

FileError cannotOpen(const std::string& path, int err, const std::string& what) {
  if (err == EACCES || err == EPERM || err == EROFS)
    return FileError(path + ": the " + what + " is read-only; you may not write it, so nothing was written");
  return FileError(path + ": " + openFailureReason(err));
}

// Writes the file in place: first the old content goes to the scratch file
// and is flushed, so that a crash half-way leaves it whole there; a failed
// write puts the old content back. The scratch copy is removed at the end.
FileIdentity commitInPlace(int fd, const std::string& real, Scratch& backup, std::size_t oldSize,
                           const Bytes& content, const Faults& faults) {
  Bytes old;
  if (!readAllAt(fd, old, oldSize)) throw FileError("cannot read " + real + ": " + reason());
  backup.write(old, Faults{});
  backup.flush(Faults{});
  auto restore = [&](const std::string& what) {
    std::string msg = "cannot save " + real + ": " + what + " (" + reason() + ")";
    if (writeAllAt(fd, old) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && ::fsync(fd) == 0)
      msg += "; its old content was put back";
    else
      msg += "; its old content could not be put back and is kept in " + backup.keep();
    throw FileError(msg);
  };
  if (faults.at(CommitStep::Write) || !writeAllAt(fd, content) ||
      ::ftruncate(fd, static_cast<off_t>(content.size())) != 0)
    restore("writing it in place failed");
  if (faults.at(CommitStep::Flush) || ::fsync(fd) != 0) restore("flushing it to disk failed");
  if (faults.at(CommitStep::Rename)) restore("it could not be replaced");
  struct stat st {};
  ::fstat(fd, &st);
  return identityOf(st);
}

}  // namespace

std::string openFailureReason(int err) {
  switch (err) {
    case ENOENT:
      return std::string("it is missing (") + std::strerror(err) + ")";
    case EACCES:
    case EPERM:
      return "you may not open it (permission denied)";
    case EISDIR:
      return "it is a folder, not a file";
    default:
      return std::strerror(err);
  }
}

FileSnapshot readSnapshot(const std::string& path) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) throw FileError(path + ": " + openFailureReason(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) throw FileError("cannot read " + path + ": " + reason());
  if (!S_ISREG(st.st_mode)) throw FileError(path + " is not a regular file");
  FileSnapshot s;
  if (!readAllAt(f.fd, s.bytes, static_cast<std::size_t>(st.st_size)))
    throw FileError("cannot read " + path + ": " + reason());
  ::fstat(f.fd, &st);
  s.identity = identityOf(st);
  return s;
}

FileIdentity currentIdentity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw FileError("cannot open " + path + ": " + openFailureReason(errno));
  return identityOf(st);
}

LockedFile::LockedFile(const std::string& path, std::string what) : what_(std::move(what)) {
  std::error_code ec;
  real_ = fs::canonical(path, ec).string();
  if (ec) throw FileError(path + ": " + openFailureReason(ec.value()));
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    Fd f;
    f.fd = ::open(real_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (f.fd < 0) throw cannotOpen(real_, errno, what_);
    struct stat held {}, named {};
    if (::fstat(f.fd, &held) != 0) throw FileError("cannot read " + real_ + ": " + reason());
    if (!S_ISREG(held.st_mode)) throw FileError(real_ + " is not a regular file");
    // A file without any write bit was made read-only on purpose, even for root.
    if ((held.st_mode & 0222) == 0) throw cannotOpen(real_, EACCES, what_);
    filelock::Hold hold = filelock::tryTakeOwn(f.fd);
    if (hold == filelock::Hold::Foreign || (hold == filelock::Hold::Taken && filelock::heldByAnotherProgram(f.fd)))
      throw FileError(real_ + " is locked by another program; nothing was written");
    // The name may have gone to a new file while we waited: hold that one.
    if (hold == filelock::Hold::Taken && ::stat(real_.c_str(), &named) == 0 && sameFile(held, named)) {
      std::swap(fd_, f.fd);
      return;
    }
    if (std::chrono::steady_clock::now() > deadline)
      throw FileError(real_ + " is being saved by another command that does not finish; nothing was written");
    std::this_thread::sleep_for(kLockPoll);
  }
}

LockedFile::~LockedFile() {
  if (fd_ >= 0) ::close(fd_);
}

Bytes LockedFile::read() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw FileError("cannot read " + real_ + ": " + reason());
  Bytes out;
  if (!readAllAt(fd_, out, static_cast<std::size_t>(st.st_size)))
    throw FileError("cannot read " + real_ + ": " + reason());
  ::fstat(fd_, &st);
  read_ = identityOf(st);
  return out;
}

FileIdentity LockedFile::commit(const Bytes& content, std::optional<FileIdentity> expected) {
  Faults faults = Faults::forThisCommit();
  struct stat st {}, named {};
  if (::fstat(fd_, &st) != 0) throw FileError("cannot read " + real_ + ": " + reason());
  if (!expected) expected = read_;
  bool renamedAway = ::stat(real_.c_str(), &named) != 0 || !sameFile(st, named);
  if (renamedAway || (expected && *expected != identityOf(st)))
    throw FileChangedError(real_ + ": the " + what_ + " changed on disk since it was read; nothing was written");
  Scratch scratch(real_, faults);
  // Another owner or group than ours, which only root may give the scratch
  // file, and further names of the file (hard links) are kept by writing the
  // file in place; a rename would leave them with the old content.
  struct stat own {};
  ::fstat(scratch.fd(), &own);
  bool keepsOwner = (own.st_uid == st.st_uid && own.st_gid == st.st_gid) ||
                    ::fchown(scratch.fd(), st.st_uid, st.st_gid) == 0;
  FileIdentity now;
  if (keepsOwner && st.st_nlink <= 1) {
    scratch.write(content, faults);
    scratch.setMode(st.st_mode & 07777);
    scratch.flush(faults);
    // The new file is held before it takes the name, so that the hold goes
    // on over it: a command waiting for this one reads the new content.
    filelock::tryTakeOwn(scratch.fd());
    now = scratch.renameOver(faults);
    ::close(fd_);
    fd_ = scratch.takeFd();
  } else {
    now = commitInPlace(fd_, real_, scratch, static_cast<std::size_t>(st.st_size), content, faults);
  }
  read_ = now;
  return now;
}

FileIdentity commitFile(const std::string& path, const Bytes& content, std::optional<FileIdentity> expected) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
    placeFile(path, content);
    return currentIdentity(path);
  }
  LockedFile file(path);
  return file.commit(content, expected);
}

void placeFile(const std::string& path, const Bytes& content) {
  Faults faults = Faults::forThisCommit();
  struct stat st {};
  mode_t mode = 0644;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw FileError(path + ": a folder of that name is in the way");
    if (S_ISREG(st.st_mode)) mode = st.st_mode & 0777;
  }
  Scratch scratch(path, faults);
  scratch.write(content, faults);
  scratch.setMode(mode);
  scratch.flush(faults);
  scratch.renameOver(faults);
}

bool trialOpenForChange(const std::string& path) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (f.fd < 0) throw FileError("cannot open " + path + " for reading and writing: " + reason());
  return filelock::heldByAnotherProgram(f.fd);
}

bool isLockedByAnother(const std::string& path) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return f.fd >= 0 && filelock::heldByAnotherProgram(f.fd);
}

}  // namespace okn
