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

std::string reason() { return std::strerror(errno); }

std::string scratchPathFor(const std::string& path) {
  std::filesystem::path p(path);
  return (p.parent_path() / kScratchName).string();
}

bool injected(CommitStep step) {
  if (g_fault && *g_fault == step) {
    errno = EIO;
    return true;
  }
  return false;
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void setCommitFault(std::optional<CommitStep> step) { g_fault = step; }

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
  std::string scratch = scratchPathFor(path);
  struct stat st {};
  mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  Fd f;
  if (injected(CommitStep::Open) || (f.fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) < 0)
    throw FileError("cannot create " + scratch + ": " + reason());
  auto fail = [&](const std::string& what) {
    std::string msg = what + ": " + reason();
    ::close(f.fd);
    f.fd = -1;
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
  if (::close(f.fd) != 0) {
    f.fd = -1;
    std::string msg = "cannot close " + scratch + ": " + reason();
    ::unlink(scratch.c_str());
    throw FileError(msg);
  }
  f.fd = -1;
  if (injected(CommitStep::Rename) || ::rename(scratch.c_str(), path.c_str()) != 0) {
    std::string msg = "cannot replace " + path + ": " + reason();
    ::unlink(scratch.c_str());
    throw FileError(msg);
  }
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
