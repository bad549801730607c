/*
 * Builds the user-facing reason for a failed file command or a refused input and appends the
 * outcome sentence. failureReason checks the file's state before the exception's type, so a
 * missing or locked file wins over whatever the exception says. refusalReason prefers the
 * refusal's own reason and otherwise recognises a few fixed prompts and titles.
 */
#include "mainwindow/failure_reason.h"

#include <filesystem>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "scene/chunk.h"

namespace okn {
namespace {

std::string withOutcome(std::string reason, const std::string& outcome) {
  // An empty outcome adds nothing, not even a space.
  return outcome.empty() ? reason : reason + " " + outcome;
}

}  // namespace

std::string failureReason(const std::string& path, const std::exception& e, const std::string& outcome) {
  std::error_code ec;
  // The error_code form does not throw. If the path cannot be probed, exists returns false and the
  // file is reported missing.
  if (!path.empty() && !std::filesystem::exists(pathFromUtf8(path), ec))
    return withOutcome("The file " + path + " is missing: it was moved, renamed or deleted.", outcome);
  // An empty path skips both file checks and goes straight to the exception's type.
  if (!path.empty() && isLockedByAnother(path))
    return withOutcome("Another program holds " + path + " locked. Close it there and try again.", outcome);
  // The commit found the file no longer the one read (it knows without reading it again).
  if (dynamic_cast<const FileChangedError*>(&e))
    return withOutcome("Another program changed " + path +
                           " after Ostrakon read it. Load the scene again (File, Load) and repeat the change.",
                       outcome);
  if (dynamic_cast<const FileError*>(&e))
    return withOutcome("The file could not be read or written (" + std::string(e.what()) + ").", outcome);
  if (dynamic_cast<const FormatError*>(&e))
    return withOutcome("The scene does not hold what Ostrakon expects there (" + std::string(e.what()) + ").",
                       outcome);
  // Any other exception is shown with its own text.
  return withOutcome(e.what(), outcome);
}

std::string refusalReason(const Refusal& r, const std::string& outcome) {
  if (!r.reason.empty()) return withOutcome(r.reason, outcome);
  // The prompt must match this text exactly.
  if (r.prompt == "Fill all fields") return withOutcome("Every position and size field needs a value.", outcome);
  if (r.title == "Name already known")
    return withOutcome("The scene already has an entry of that name: choose another name.", outcome);
  // An input check: the title names the field, the prompt its rule.
  bool fieldCheck = r.prompt.rfind("Put ", 0) == 0 || r.prompt.rfind("Value ", 0) == 0;
  // For example, title "Weight" with prompt "Put a number" gives Check the field "Weight".
  if (fieldCheck && !r.title.empty()) return withOutcome("Check the field \"" + r.title + "\".", outcome);
  return withOutcome(r.title.empty() ? std::string() : r.title + ".", outcome);
}

}  // namespace okn
