/*
 * Parses and edits a tree of chunks, each a two-byte id and a four-byte length that counts the
 * six-byte header too. readChunk checks one header against the end of its parent; children walks a
 * body chunk by chunk. To splice, enclosingLengthFields first gathers the length fields of every
 * chunk around the range, from the root down. spliceInsert or spliceRemove then takes that list,
 * checks each field and adjusts it by the change in size before moving any bytes. makeChunk and
 * makeNameChunk build new chunks to insert.
 */
#include "scene/chunk.h"

#include <algorithm>
#include <limits>

namespace okn {

// Positions are reported counting from one, so offset 0 reads "at position 1".
std::string atPosition(std::size_t offset) { return " at position " + std::to_string(offset + 1); }

static std::string hexId(std::uint16_t v) {
  static const char* digits = "0123456789ABCDEF";
  std::string s = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) s += digits[(v >> shift) & 0xF];
  return s;
}

// The limit is clipped to the image. Given off 10 and limit 20, a length of 12 runs past the
// parent, since only 10 bytes are left; a length of 6 is a chunk with an empty body.
ChunkRef readChunk(const Bytes& b, std::size_t off, std::size_t limit) {
  limit = std::min(limit, b.size());
  if (off > limit || limit - off < kHeader)
    throw FormatError("chunk header cut off" + atPosition(off));
  ChunkRef c{off, readU16(b, off), readU32(b, off + 2)};
  if (c.len < kHeader)
    throw FormatError("chunk " + hexId(c.id) + " has length " + std::to_string(c.len) + " (below 6)" + atPosition(off));
  if (c.len > limit - off)
    throw FormatError("chunk " + hexId(c.id) + " of length " + std::to_string(c.len) + " runs past its parent's end" +
                      atPosition(off));
  return c;
}

// Each chunk's end is where the next begins, and one that runs past `to` throws, so the list
// covers [from, to) exactly.
std::vector<ChunkRef> children(const Bytes& b, std::size_t from, std::size_t to) {
  std::vector<ChunkRef> out;
  for (std::size_t p = from; p < to;) {
    ChunkRef c = readChunk(b, p, to);
    out.push_back(c);
    p = c.end();
  }
  return out;
}

// lenPos marks a length field, so the chunk begins two bytes earlier, at its id. It is bounded by
// the root's recorded length, not the image size.
ChunkRef sectionAt(const Bytes& b, std::uint32_t lenPos, std::uint16_t expected, const char* what) {
  std::size_t off = toOffset(lenPos) - 2;
  ChunkRef s = readChunk(b, off, readU32(b, kRootLenField));
  if (s.id != expected) throw FormatError(std::string("no ") + what + " where the index recorded it" + atPosition(off));
  return s;
}

// Does not throw: a malformed body yields false, and `out` keeps the chunks read before the cursor
// stopped.
bool tryChildren(const Bytes& b, std::size_t from, std::size_t to, std::vector<ChunkRef>& out) {
  out.clear();
  ChildCursor kids(b, from, to);
  for (ChunkRef c; kids.next(c);) out.push_back(c);
  return !kids.malformed();
}

bool parsesAsChunks(const Bytes& b, std::size_t from, std::size_t to) { return ChildCursor(b, from, to).skipRest(); }

std::string_view nameView(const Bytes& b, const ChunkRef& c) {
  // Above 50 bytes the text is 8 long. Otherwise it is the length less the header and a
  // terminating byte, so 12 gives 5. It is never more than the body.
  std::size_t textLen = c.len > 50 ? 8 : (c.len >= 7 ? c.len - 7 : 0);
  textLen = std::min<std::size_t>(textLen, c.len - kHeader);
  requireRange(b, c.body(), textLen);
  return std::string_view(reinterpret_cast<const char*>(b.data() + c.body()), textLen);
}

std::string readNameChunk(const Bytes& b, std::size_t off) { return nameOf(b, readChunk(b, off, b.size())); }

// Every field is checked before any is written, so a failure leaves the image unchanged.
static void adjustLengths(Bytes& b, std::span<const std::size_t> fields, std::int64_t delta) {
  for (std::size_t f : fields) {
    std::int64_t v = static_cast<std::int64_t>(readU32(b, f)) + delta;
    if (v < static_cast<std::int64_t>(kHeader) || v > std::numeric_limits<std::uint32_t>::max())
      throw FormatError("length field would become " + std::to_string(v) + atPosition(f));
  }
  for (std::size_t f : fields) writeU32(b, f, static_cast<std::uint32_t>(readU32(b, f) + delta));
}

void spliceInsert(Bytes& b, std::size_t q, std::span<const std::uint8_t> data,
                  std::span<const std::size_t> lengthFields) {
  if (q > b.size()) throw OutOfBounds("insert" + atPosition(q) + " past the end");
  for (std::size_t f : lengthFields) requireRange(b, f, 4);
  // Check every field before changing anything, then adjust and insert.
  adjustLengths(b, lengthFields, static_cast<std::int64_t>(data.size()));
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(q), data.begin(), data.end());
}

void spliceRemove(Bytes& b, std::size_t q, std::size_t n, std::span<const std::size_t> lengthFields) {
  requireRange(b, q, n);
  for (std::size_t f : lengthFields) {
    requireRange(b, f, 4);
    // A field in the removed bytes would vanish with them, so it is rejected.
    if (f >= q && f < q + n) throw FormatError("length field inside the removed range" + atPosition(f));
  }
  adjustLengths(b, lengthFields, -static_cast<std::int64_t>(n));
  b.erase(b.begin() + static_cast<std::ptrdiff_t>(q), b.begin() + static_cast<std::ptrdiff_t>(q + n));
}

static bool isContainer(std::uint16_t chunkId) {
  switch (chunkId) {
    case id::ObjectSection:
    case id::Object:
    case id::DefinitionSection:
    case id::Definition:
    case id::ScriptSection:
    case id::LightBlock:
    case id::SoundBlock:
      return true;
    default:
      return false;
  }
}


// An empty range exactly at a chunk's end belongs to its parent, not the chunk. Below the root, it
// descends only into container ids whose bodies parse as chunks.
std::vector<std::size_t> enclosingLengthFields(const Bytes& b, std::size_t q, std::size_t n) {
  std::vector<std::size_t> out;
  ChunkRef cur = readChunk(b, 0, b.size());
  cur.len = std::min<std::size_t>(cur.len, b.size());
  auto encloses = [&](const ChunkRef& c) {
    return c.body() <= q && q + n <= c.end() && (n > 0 || q < c.end());
  };
  if (!encloses(cur)) return out;
  out.push_back(cur.lenField());
  bool descend = true;
  while (descend) {
    descend = false;
    bool isRoot = cur.off == 0;
    if (!isRoot && !(isContainer(cur.id) && parsesAsChunks(b, cur.body(), cur.end()))) break;
    for (const ChunkRef& c : children(b, cur.body(), cur.end())) {
      if (encloses(c)) {
        out.push_back(c.lenField());
        cur = c;
        descend = true;
        break;
      }
    }
  }
  return out;
}

// The length counts the header, so a body of 10 bytes is written as 16.
Bytes makeChunk(std::uint16_t chunkId, std::span<const std::uint8_t> body) {
  Bytes out;
  out.reserve(body.size() + kHeader);
  putU16(out, chunkId);
  putU32(out, static_cast<std::uint32_t>(body.size() + kHeader));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A zero byte ends the text, so the length is the text's size plus 7, which nameView undoes.
Bytes makeNameChunk(std::uint16_t chunkId, const std::string& text) {
  Bytes body(text.begin(), text.end());
  body.push_back(0);
  return makeChunk(chunkId, body);
}

}  // namespace okn
