#pragma once
// Runs ostrakon-cli and captures its output and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace okn::testing {

struct CliResult {
  int status = -1;
  std::string out;  // stdout and stderr together
};

// `runner`, when given, starts the program (e.g. under another user).
inline CliResult runCli(const std::string& args, const std::string& runner = "") {
  CliResult r;
  std::string cmd = (runner.empty() ? "" : runner + " ") + OSTRAKON_CLI + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace okn::testing
