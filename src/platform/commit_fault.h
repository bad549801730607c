#pragma once
// The commit fault that tests set (setCommitFault), as each system's commit
// asks for it.
#include <optional>

#include "platform/file_io.h"

namespace okn::detail {

// The step at which this commit is to fail, if any; counts the commit.
std::optional<CommitStep> faultForThisCommit();

}  // namespace okn::detail
