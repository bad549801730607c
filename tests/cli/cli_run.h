#pragma once
// Runs ostrakon-cli and captures its output and exit status.
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace okn::testing {

struct CliResult {
  int status = -1;
  std::string out;  // stdout and stderr together
};

// The program as the system's shell names it (cmd.exe takes no forward slashes).
inline std::string cliProgram() {
  std::string program = OSTRAKON_CLI;
#ifdef _WIN32
  std::replace(program.begin(), program.end(), '/', '\\');
#endif
  return program;
}

#ifdef _WIN32
inline FILE* startCommand(const std::string& cmd) { return ::_popen(cmd.c_str(), "rb"); }
inline int exitStatus(FILE* p) { return ::_pclose(p); }
#else
inline FILE* startCommand(const std::string& cmd) { return ::popen(cmd.c_str(), "r"); }
inline int exitStatus(FILE* p) {
  int st = ::pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}
#endif

// `runner`, when given, starts the program (e.g. under another user).
inline CliResult runCli(const std::string& args, const std::string& runner = "") {
  CliResult r;
  std::string cmd = (runner.empty() ? "" : runner + " ") + cliProgram() + " " + args + " 2>&1";
  FILE* p = startCommand(cmd);
  if (!p) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  r.status = exitStatus(p);
  return r;
}

}  // namespace okn::testing
