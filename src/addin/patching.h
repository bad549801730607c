#pragma once
// Byte patches of a mission file: a key is looked up in the content as it was
// read, and the entry's data is written over the content from the key's first
// byte on. The file's length never changes.
#include <optional>
#include <string>

#include "addin/package.h"

namespace okn::addin {

// Offset of the key's first occurrence in `content` (byte for byte), or
// nullopt. An empty key is found at offset 0.
std::optional<std::size_t> findKey(const Bytes& content, const Bytes& key);

// Writes the entry's data at `at` in `target`. A patch that would run past
// the end of the file is refused with a Refusal naming the file, so that the
// file keeps its length.
void writePatch(Bytes& target, std::size_t at, const PatchEntry& entry, const std::string& fileName);

}  // namespace okn::addin
