#pragma once
// Why a command on a file failed, in words a modder understands: the body of
// the command's fixed message box ("****** Close File ******" says nothing
// of its own).
#include <exception>
#include <string>

#include "platform/refusal.h"
#include "scene/bytes.h"

namespace okn {

// The reason for `e` raised while working on the file at `path`: a missing
// file, one that another program holds locked or changed since it was read
// (FileChangedError), a file that could not be read or written, or a scene
// that does not hold what was expected. `outcome` ("Nothing was written.")
// follows the reason.
std::string failureReason(const std::string& path, const std::exception& e, const std::string& outcome);

// The body of a refused input's box: the refusal's own reason, else what its
// title names (a field to check, or the rule itself), then `outcome`.
std::string refusalReason(const Refusal& r, const std::string& outcome);

}  // namespace okn
