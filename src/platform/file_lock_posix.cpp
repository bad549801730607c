#include "platform/file_lock_posix.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace okn::filelock {
namespace {

// The byte our commands lock: far past the end of any scene.
constexpr off_t kOwnByte = off_t{1} << 62;

struct flock range(short type, off_t start, off_t len) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = len;
  return fl;
}

}  // namespace

Hold tryTakeOwn(int fd) {
  struct flock take = range(F_WRLCK, kOwnByte, 1);
  if (::fcntl(fd, F_OFD_SETLK, &take) == 0) return Hold::Taken;
  // A file system without such locks: there is nothing to wait for.
  if (errno != EAGAIN && errno != EACCES) return Hold::Taken;
  struct flock probe = range(F_WRLCK, kOwnByte, 1);
  if (::fcntl(fd, F_OFD_GETLK, &probe) != 0) return Hold::Foreign;
  if (probe.l_type == F_UNLCK) return Hold::Ours;  // let go meanwhile: try again
  // Ours is exactly that byte, held through an open file description (no pid);
  // a whole-file lock of another program covers it too.
  bool ours = probe.l_pid == -1 && probe.l_start == kOwnByte && probe.l_len == 1;
  return ours ? Hold::Ours : Hold::Foreign;
}

bool heldByAnotherProgram(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  ::flock(fd, LOCK_UN);
  struct flock probe = range(F_WRLCK, 0, kOwnByte);
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

}  // namespace okn::filelock
