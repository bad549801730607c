#pragma once
// The chunk layer of the scene file: 16-bit id, 32-bit length that counts the
// 6-byte header, then the body. Offsets here are 0-based; file positions in
// the index are 1-based (offset = position - 1).
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/bytes.h"

namespace okn {

namespace id {
constexpr std::uint16_t Name = 0x0010;
constexpr std::uint16_t Position = 0x0020;
constexpr std::uint16_t Rotation = 0x0022;
constexpr std::uint16_t LightColour = 0x0026;
constexpr std::uint16_t ThreeFloats = 0x002C;
constexpr std::uint16_t Scale = 0x002D;
constexpr std::uint16_t ModelFile = 0x2012;
constexpr std::uint16_t ObjectSection = 0x4000;
constexpr std::uint16_t Object = 0x4010;
constexpr std::uint16_t ObjectType = 0x4011;
constexpr std::uint16_t Parent = 0x4020;
constexpr std::uint16_t LightBlock = 0x4040;
constexpr std::uint16_t LightValue = 0x4041;
constexpr std::uint16_t LightPower = 0x4042;
constexpr std::uint16_t SoundBlock = 0x4060;
constexpr std::uint16_t SoundType = 0x4061;
constexpr std::uint16_t SoundVal1 = 0x4062;
constexpr std::uint16_t SoundPassed = 0x4063;
constexpr std::uint16_t SoundVal23 = 0x4064;
constexpr std::uint16_t SoundVal45 = 0x4068;
constexpr std::uint16_t SoundTail = 0xB800;
constexpr std::uint16_t DefinitionSection = 0xAE20;
constexpr std::uint16_t Definition = 0xAE21;
constexpr std::uint16_t DefinitionKind = 0xAE22;
constexpr std::uint16_t DefinitionName = 0xAE23;
constexpr std::uint16_t DefinitionData = 0xAE24;
constexpr std::uint16_t ScriptSection = 0xAE50;
constexpr std::uint16_t Script = 0xAE51;
// Further values: children of the root before the object section, of a
// light's and of a sound's block.
constexpr std::uint16_t FieldOfView = 0x3010;
constexpr std::uint16_t ViewDistance = 0x3011;
constexpr std::uint16_t ClippingPlanes = 0x3211;
constexpr std::uint16_t LightCone = 0x4043;
constexpr std::uint16_t LightRange = 0x4044;
constexpr std::uint16_t LightFlags = 0x4045;
constexpr std::uint16_t LightSector = 0x4046;
constexpr std::uint16_t SoundLoop = 0x4066;
constexpr std::uint16_t SoundSector = 0xB200;
}  // namespace id

constexpr std::size_t kHeader = 6;
// The root chunk's length field: every change of length adjusts it.
constexpr std::size_t kRootLenField = 2;

// A scene file that breaks the chunk rules; the message names the problem and
// its 1-based position.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ChunkRef {
  std::size_t off = 0;  // offset of the id
  std::uint16_t id = 0;
  std::uint32_t len = 0;  // as stored, header included
  std::size_t end() const { return off + len; }
  std::size_t body() const { return off + kHeader; }
  std::size_t lenField() const { return off + 2; }
};

// Reads the header at off and checks that the chunk lies inside [off, limit)
// and is at least a header long. Throws FormatError otherwise.
ChunkRef readChunk(const Bytes& b, std::size_t off, std::size_t limit);

// The section whose length field the index recorded at the 1-based `lenPos`,
// checked to carry `expected` and to lie inside the root. Throws FormatError
// naming `what` otherwise.
ChunkRef sectionAt(const Bytes& b, std::uint32_t lenPos, std::uint16_t expected, const char* what);

// The children of the body [from, to), stepped by their lengths. Throws
// FormatError at the first child whose length is below 6 or runs past `to`.
std::vector<ChunkRef> children(const Bytes& b, std::size_t from, std::size_t to);

// The same without throwing: false when a child's length is below 6 or runs
// past `to` (used where a body may be data rather than chunks).
bool tryChildren(const Bytes& b, std::size_t from, std::size_t to, std::vector<ChunkRef>& out);

// Whether the body [from, to) is whole chunks, each at least a header long,
// the last ending at `to`; nothing is kept.
bool parsesAsChunks(const Bytes& b, std::size_t from, std::size_t to);

// Steps through the children of the body [from, to) one at a time without
// throwing: next() is false at the end, and at a child whose length is below 6
// or runs past `to`, which malformed() then tells apart.
class ChildCursor {
 public:
  ChildCursor(const Bytes& b, std::size_t from, std::size_t to) : b_(b), p_(from), to_(std::min(to, b.size())) {}
  bool next(ChunkRef& c) {
    if (p_ >= to_) return false;
    if (to_ - p_ < kHeader) return fail();
    c = {p_, readU16(b_, p_), readU32(b_, p_ + 2)};
    if (c.len < kHeader || c.len > to_ - p_) return fail();
    p_ += c.len;
    return true;
  }
  // Steps over the children left; false when one of them is malformed.
  bool skipRest() {
    for (ChunkRef c; next(c);) {
    }
    return !malformed_;
  }
  bool malformed() const { return malformed_; }
  std::size_t at() const { return p_; }

 private:
  const Bytes& b_;
  std::size_t p_, to_;
  bool malformed_ = false;
  bool fail() {
    malformed_ = true;
    return false;
  }
};

// Visits the children one by one, so that what comes before a malformed
// child is seen before the FormatError is thrown.
template <class F>
void forEachChild(const Bytes& b, std::size_t from, std::size_t to, F&& visit) {
  for (std::size_t p = from; p < to;) {
    ChunkRef c = readChunk(b, p, to);
    visit(c);
    p = c.end();
  }
}

// Name chunk text: the length - 7 bytes after the header; a length above 50
// reads only the first 8 characters (the index's cap).
std::string readNameChunk(const Bytes& b, std::size_t off);

// Same cap rule, for a chunk already read; the view points into `b`.
std::string_view nameView(const Bytes& b, const ChunkRef& c);
inline std::string nameOf(const Bytes& b, const ChunkRef& c) { return std::string(nameView(b, c)); }

// 1-based file position helpers.
inline std::size_t toOffset(std::uint32_t position) { return position - 1; }
inline std::uint32_t toPosition(std::size_t offset) { return static_cast<std::uint32_t>(offset + 1); }
std::string atPosition(std::size_t offset);  // " at position N"

// Splicing: insert `data` at q, or remove n bytes at q, and add (or subtract)
// the size change to every u32 length field listed (offsets of the length
// fields of the chunks that enclose q, root included). Lengths that would
// leave the u32 range throw FormatError and leave the image unchanged.
void spliceInsert(Bytes& b, std::size_t q, std::span<const std::uint8_t> data,
                  std::span<const std::size_t> lengthFields);
void spliceRemove(Bytes& b, std::size_t q, std::size_t n, std::span<const std::size_t> lengthFields);

// The length fields of every chunk that encloses the byte range [q, q+n)
// walking from the root through the known container ids (root, sections,
// objects, definitions, scripts, light and sound blocks). Innermost last.
std::vector<std::size_t> enclosingLengthFields(const Bytes& b, std::size_t q, std::size_t n = 0);

// Builds a chunk: header with the right length around a body.
Bytes makeChunk(std::uint16_t id, std::span<const std::uint8_t> body);
Bytes makeNameChunk(std::uint16_t id, const std::string& text);

}  // namespace okn
