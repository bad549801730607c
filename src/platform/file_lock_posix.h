#pragma once
// Locks on a file opened for a change. Our own commands take a write lock on
// one byte far past any real content (an open-file-description lock), so two
// of them on one file wait for each other, while a lock that another program
// holds (flock, or fcntl on the content) is told apart and refused.
namespace okn::filelock {

enum class Hold {
  Taken,    // this descriptor holds our lock now (or the file system has none)
  Ours,     // another of our commands holds it: wait
  Foreign,  // another program's lock is in the way
};

// Tries once to take our lock on `fd` (open for writing).
Hold tryTakeOwn(int fd);

// Whether another program holds a lock on the file open as `fd`.
bool heldByAnotherProgram(int fd);

}  // namespace okn::filelock
