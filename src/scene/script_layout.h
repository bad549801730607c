#pragma once
// Where a script chunk (0xAE51) keeps its name and text. Two layouts occur:
// the game's (01, u32 name length, the name, u32 text length, the text) and
// one with a zero-terminated name that starts at the first byte above "0"
// from the chunk's position + 8 (body offset 2). The text normally runs to the
// chunk's end; bytes after it do not hide the name and text position.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "scene/chunk.h"

namespace okn {

struct ScriptLayout {
  std::string_view name;   // points into the image
  std::size_t textLenOff;  // offset of the u32 text length
};

// nullopt when neither layout fits inside the chunk.
std::optional<ScriptLayout> scriptLayout(const Bytes& b, const ChunkRef& script);

// Whether a text stored in a definition's data chunk is found there again as
// the object's script: it starts with four bytes above 0x1F, or with CR LF.
bool startsLikeEmbeddedScript(const std::uint8_t* text, std::size_t len);

// Whether the stored text length ends the text exactly at the chunk's end.
bool scriptTextEndsChunk(const Bytes& b, const ChunkRef& script, const ScriptLayout& layout);

}  // namespace okn
