#pragma once
// Finding an object's position by its name, the way the circuit operations
// do: the first match of the name's characters anywhere in the file, taken to
// be the body of a name chunk that a position chunk follows. Every assumption
// is checked before a byte is read, so a match that is not such a name is
// reported instead of read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/bytes.h"

namespace okn {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

enum class Lookup {
  Found,
  Missing,     // the name is nowhere in the file
  NotAName,    // the first match is not the start of a name chunk's text
  NoPosition,  // the name chunk is not followed by a position chunk
  CutShort,    // the file ends before the position's 12 bytes
};

struct PositionLookup {
  Lookup status = Lookup::Missing;
  std::size_t match = 0;     // offset of the first match
  std::size_t position = 0;  // offset of x (valid when Found)
};

// First occurrence of `text` in the image; ASCII letters compare without case
// when `ignoreCase`.
std::optional<std::size_t> findText(const Bytes& image, std::string_view text, bool ignoreCase = false);

// The first occurrence of "TR" + decimal j for every j below `count`, found
// in one pass: the digits behind each "TR" name every number whose decimal
// form begins them. The same offsets as findText gives for each name.
std::vector<std::optional<std::size_t>> firstTrackObjectMatches(const Bytes& image, std::size_t count,
                                                                bool ignoreCase = false);

// For every j below `count`, the first "TR" + decimal j that is a whole name
// (the body of a name chunk, name and terminator, x right behind it), found
// in one pass. Matches inside longer names (TR4 in TR401) are passed over;
// when no whole name exists the first match's status (NotAName) or Missing
// is given.
std::vector<PositionLookup> trackObjectsByWholeName(const Bytes& image, std::size_t count,
                                                    bool ignoreCase = false);

// The track-point rule: the name chunk begins 6 bytes before the match, its
// length says where the next chunk (the position) begins.
PositionLookup locateByNameChunk(const Bytes& image, std::string_view name);
PositionLookup nameChunkAt(const Bytes& image, std::optional<std::size_t> match);

// The start markers' rule: the position stands right behind the name, its
// terminator and a 6-byte chunk header (x at match + name length + 7).
PositionLookup locateRightBehindName(const Bytes& image, std::string_view name, bool ignoreCase);
PositionLookup rightBehindNameAt(const Bytes& image, std::optional<std::size_t> match, std::size_t nameLength);

Vec3 readVec3(const Bytes& image, std::size_t off);
void writeVec3(Bytes& image, std::size_t off, const Vec3& v);

// "TR455 not found", "TR455 is not followed by a position", ...
std::string describeLookup(std::string_view name, Lookup status);

}  // namespace okn
