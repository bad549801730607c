// What every system's file access shares; the system calls live in
// file_io_posix.cpp and file_io_win.cpp.
#include "platform/file_io.h"

#include "platform/commit_fault.h"

namespace okn {
namespace {

std::optional<CommitStep> g_fault;
int g_commitsBeforeFault = 0;

}  // namespace

std::optional<CommitStep> detail::faultForThisCommit() {
  if (!g_fault) return std::nullopt;
  if (g_commitsBeforeFault > 0) {
    --g_commitsBeforeFault;
    return std::nullopt;
  }
  return g_fault;
}

void setCommitFault(std::optional<CommitStep> step, int commitsBefore) {
  g_fault = step;
  g_commitsBeforeFault = commitsBefore;
}

Bytes readWholeFile(const std::string& path) { return readSnapshot(path).bytes; }

}  // namespace okn
