/*
 * Finds where a script chunk keeps its name and its u32 text length by trying the game's
 * length-prefixed layout first and the zero-terminated layout only when that fails. Every bound is
 * tested by subtracting from the bytes left in the chunk, so a huge stored length cannot wrap the
 * sum.
 */
#include "scene/script_layout.h"

namespace okn {
namespace {

std::string_view textAt(const Bytes& b, std::size_t from, std::size_t n) {
  return std::string_view(reinterpret_cast<const char*>(&b[from]), n);
}

std::optional<ScriptLayout> gameLayout(const Bytes& b, const ChunkRef& s) {
  std::size_t body = s.body(), end = s.end();
  // Nine bytes is the smallest game layout: the 01 marker, the u32 name length and the u32 text
  // length, with an empty name and text.
  if (end - body < 9 || b[body] != 1) return std::nullopt;
  std::uint32_t nameLen = readU32(b, body + 1);
  // end - body - 9 is the room left for the name once the marker and both length fields are
  // counted.
  if (nameLen > end - body - 9) return std::nullopt;
  std::size_t lenOff = body + 5 + nameLen;
  // Bytes after the text are allowed; a text running past the chunk is not.
  if (readU32(b, lenOff) > end - lenOff - 4) return std::nullopt;
  return ScriptLayout{textAt(b, body + 5, nameLen), lenOff};
}

std::optional<ScriptLayout> zeroTerminatedLayout(const Bytes& b, const ChunkRef& s) {
  std::size_t end = s.end();
  // The name is searched from the chunk's position + 8: body offset 2.
  std::size_t start = s.body() + 2;
  while (start < end && b[start] <= 0x30) ++start;
  std::size_t zero = start;
  while (zero < end && b[zero] != 0) ++zero;
  // The zero byte must lie inside the chunk with four bytes after it for the text length.
  if (zero >= end || end - zero - 1 < 4) return std::nullopt;
  if (readU32(b, zero + 1) > end - zero - 5) return std::nullopt;
  return ScriptLayout{textAt(b, start, zero - start), zero + 1};
}

}  // namespace

std::optional<ScriptLayout> scriptLayout(const Bytes& b, const ChunkRef& script) {
  if (auto game = gameLayout(b, script)) return game;
  return zeroTerminatedLayout(b, script);
}

bool scriptTextEndsChunk(const Bytes& b, const ChunkRef& script, const ScriptLayout& layout) {
  // Stricter than scriptLayout, which also accepts bytes after the text.
  return readU32(b, layout.textLenOff) == script.end() - layout.textLenOff - 4;
}

bool startsLikeEmbeddedScript(const std::uint8_t* text, std::size_t len) {
  const bool printable = len >= 4 && text[0] > 0x1F && text[1] > 0x1F && text[2] > 0x1F && text[3] > 0x1F;
  const bool crlf = len >= 2 && text[0] == '\r' && text[1] == '\n';
  return printable || crlf;
}

}  // namespace okn
