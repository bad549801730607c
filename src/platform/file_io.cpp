#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace okn {
namespace {

std::optional<CommitStep> g_fault;
int g_commitsBeforeFault = 0;

std::string reason() { return std::strerror(errno); }

std::string scratchPathFor(const std::string& path) {
  std::filesystem::path p(path);
  return (p.parent_path() / kScratchName).string();
}

// The fault this commit is to meet, if any.
std::optional<CommitStep> faultForThisCommit() {
  if (!g_fault) return std::nullopt;
  if (g_commitsBeforeFault > 0) {
    --g_commitsBeforeFault;
    return std::nullopt;
  }
  return g_fault;
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// How long a commit waits for another one into the same folder to finish.
constexpr int kScratchWaitSteps = 500;  // of 10 ms

// Opens the scratch file and takes it for this commit. Two programs saving
// into one folder share the scratch name, so the file is locked while it is
// written and renamed; a lock taken on a file that has meanwhile been renamed
// away (it is now the other program's scene) is let go and the name opened
// again. Returns -1 with errno set on failure.
int takeScratch(const std::string& scratch) {
  for (int attempt = 0; attempt < kScratchWaitSteps; ++attempt) {
    int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno == EWOULDBLOCK) {
      ::close(fd);
      ::usleep(10000);
      continue;
    }
    // A file system without locks is written as it is.
    struct stat held {}, named {};
    if (!locked || (::fstat(fd, &held) == 0 && ::stat(scratch.c_str(), &named) == 0 &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino)) {
      if (::ftruncate(fd, 0) == 0) return fd;
      int err = errno;
      ::unlink(scratch.c_str());
      ::close(fd);
      errno = err;
      return -1;
    }
    ::close(fd);
  }
  errno = EBUSY;
  return -1;
}

}  // namespace

void setCommitFault(std::optional<CommitStep> step, int commitsBefore) {
  g_fault = step;
  g_commitsBeforeFault = commitsBefore;
}

Bytes readWholeFile(const std::string& path) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) throw FileError("cannot open " + path + ": " + reason());
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) throw FileError("cannot read " + path + ": " + reason());
  if (!S_ISREG(st.st_mode)) throw FileError(path + " is not a regular file");
  Bytes out(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(f.fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError("cannot read " + path + ": " + reason());
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return out;
}

void commitFile(const std::string& path, const Bytes& content) {
  const std::optional<CommitStep> fault = faultForThisCommit();
  auto injected = [&fault](CommitStep step) {
    if (fault != step) return false;
    errno = EIO;
    return true;
  };
  // Another program holding the file may be writing it too.
  if (isLockedByAnother(path)) throw FileError("cannot replace " + path + ": it is locked by another program");
  std::string scratch = scratchPathFor(path);
  struct stat st {};
  mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  Fd f;
  if (injected(CommitStep::Open) || (f.fd = takeScratch(scratch)) < 0)
    throw FileError("cannot create " + scratch + ": " + reason());
  // The scratch file is removed while it is still locked, so that no other
  // commit takes the name in between.
  auto fail = [&](const std::string& what) {
    std::string msg = what + ": " + reason();
    ::unlink(scratch.c_str());
    throw FileError(msg);
  };
  std::size_t done = 0;
  while (done < content.size()) {
    if (injected(CommitStep::Write)) fail("cannot write " + scratch);
    ssize_t n = ::write(f.fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("cannot write " + scratch);
    done += static_cast<std::size_t>(n);
  }
  if (content.empty() && injected(CommitStep::Write)) fail("cannot write " + scratch);
  if (::fchmod(f.fd, mode) != 0) fail("cannot set the mode of " + scratch);
  if (injected(CommitStep::Flush) || ::fsync(f.fd) != 0) fail("cannot flush " + scratch);
  if (injected(CommitStep::Rename) || ::rename(scratch.c_str(), path.c_str()) != 0)
    fail("cannot replace " + path);
  // Make the rename itself durable.
  std::string dir = std::filesystem::path(path).parent_path().string();
  Fd d;
  d.fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d.fd >= 0) ::fsync(d.fd);
}

bool isLockedByAnother(const std::string& path) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (f.fd < 0) f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) return false;
  if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) return true;
  ::flock(f.fd, LOCK_UN);
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(f.fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK) return true;
  return false;
}

}  // namespace okn
