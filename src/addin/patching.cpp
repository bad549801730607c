/*
 * Finds a patch key in a file's bytes and overwrites the bytes from there with the entry's data,
 * refusing any write that would pass the end, so the file's length stays the same.
 */
#include "addin/patching.h"

#include <algorithm>

#include "platform/refusal.h"

namespace okn::addin {

// std::search returns content.begin() for an empty key, so an empty key yields 0 even in empty
// content.
std::optional<std::size_t> findKey(const Bytes& content, const Bytes& key) {
  auto it = std::search(content.begin(), content.end(), key.begin(), key.end());
  if (it == content.end() && !key.empty()) return std::nullopt;
  return static_cast<std::size_t>(it - content.begin());
}

void writePatch(Bytes& target, std::size_t at, const PatchEntry& entry, const std::string& fileName) {
  // The write is checked against the bytes left after at, so the check cannot overflow; e.g. 10
  // bytes, at 8, 3 data bytes is refused before any byte changes.
  if (at > target.size() || entry.data.size() > target.size() - at)
    throw Refusal("The ADDin patch at offset " + std::to_string(entry.offset) + " of the package would write " +
                      std::to_string(entry.data.size()) + " bytes at offset " + std::to_string(at) + " past the end of " +
                      fileName + " (" + std::to_string(target.size()) + " bytes); nothing was changed.",
                  fileName);
  std::copy(entry.data.begin(), entry.data.end(), target.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace okn::addin
