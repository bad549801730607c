#include <unistd.h>

#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/process.h"

namespace okn {

void prepareProcess() {
  std::signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
  // A scene image and its index are megabytes each, made anew on every open
  // and save: blocks of that size are mapped on their own, so that freeing
  // one gives its memory back to the system at once. Otherwise the C
  // library raises this limit after the first such block is freed, later
  // images come from the heap, and the memory of earlier ones stays with the
  // program.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

std::vector<std::string> programArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

bool inputIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

}  // namespace okn
