#include <unistd.h>

#include <csignal>

#include "platform/process.h"

namespace okn {

void prepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

std::vector<std::string> programArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

bool inputIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

}  // namespace okn
