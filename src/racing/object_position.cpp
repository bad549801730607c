/*
 * Finds objects' position chunks by their names in a scene image. A name is first found as raw
 * text; then the bytes around the match are checked to be a name chunk followed by a position
 * chunk, and each failed check gives its own Lookup status. The TR scans walk the image once and
 * pass each match to the same checks that single lookups use, so all track objects are resolved
 * without one search per name.
 */
#include "racing/object_position.h"

#include "scene/ascii_case.h"
#include "scene/chunk.h"

namespace okn {
namespace {

std::uint8_t foldAscii(std::uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 32) : c; }

// Whether a position chunk (id, length 18, 12 bytes of body) starts at off.
Lookup positionChunkAt(const Bytes& image, std::size_t off) {
  // The checks go in order: the header fits, it carries the position id and length header + 12,
  // then the 12 body bytes fit. The off > size test keeps the subtraction from wrapping around.
  if (off > image.size() || image.size() - off < kHeader) return Lookup::CutShort;
  if (readU16(image, off) != id::Position || readU32(image, off + 2) != kHeader + 12) return Lookup::NoPosition;
  if (image.size() - off < kHeader + 12) return Lookup::CutShort;
  return Lookup::Found;
}

}  // namespace

std::optional<std::size_t> findText(const Bytes& image, std::string_view text, bool ignoreCase) {
  // Empty text gives no match rather than offset 0.
  if (text.empty() || text.size() > image.size()) return std::nullopt;
  std::string_view hay(reinterpret_cast<const char*>(image.data()), image.size());
  std::size_t p = ignoreCase ? findIgnoringAsciiCase(hay, text) : hay.find(text);
  return p == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(p);
}

namespace {

// Calls visit(j, p, name length) for every "TR" + decimal j below `count`
// that begins at p, in file order: the digits behind each "TR" name every
// number whose decimal form begins them.
template <class Visit>
void forEachTrackObjectMatch(const Bytes& image, std::size_t count, bool ignoreCase, Visit visit) {
  auto is = [ignoreCase](std::uint8_t c, std::uint8_t upper) { return ignoreCase ? foldAscii(c) == upper : c == upper; };
  // The bound p + 2 < size leaves at least one byte after "TR" for a digit.
  for (std::size_t p = 0; p + 2 < image.size(); ++p) {
    if (!is(image[p], 'T') || !is(image[p + 1], 'R')) continue;
    std::size_t value = 0;
    // With count 100, the text TR45 visits 4 and then 45 at the same p, with name lengths 3 and 4;
    // with count 40 it stops after 4, because 45 is out of range.
    for (std::size_t i = p + 2; i < image.size() && image[i] >= '0' && image[i] <= '9'; ++i) {
      value = value * 10 + (image[i] - '0');
      if (value >= count) break;  // longer digit runs only grow
      visit(value, p, i + 1 - p);
      if (i == p + 2 && image[i] == '0') break;  // no number but 0 is written with a leading zero
    }
  }
}

}  // namespace

std::vector<std::optional<std::size_t>> firstTrackObjectMatches(const Bytes& image, std::size_t count,
                                                                bool ignoreCase) {
  std::vector<std::optional<std::size_t>> first(count);
  forEachTrackObjectMatch(image, count, ignoreCase, [&first](std::size_t j, std::size_t p, std::size_t) {
    // Matches arrive in file order, so keeping only the first p for each j keeps the earliest.
    if (!first[j]) first[j] = p;
  });
  return first;
}

std::vector<PositionLookup> trackObjectsByWholeName(const Bytes& image, std::size_t count, bool ignoreCase) {
  std::vector<PositionLookup> found(count);
  forEachTrackObjectMatch(image, count, ignoreCase, [&](std::size_t j, std::size_t p, std::size_t nameLength) {
    PositionLookup& f = found[j];
    if (f.status != Lookup::Missing && f.status != Lookup::NotAName) return;  // a whole name was taken
    PositionLookup l = rightBehindNameAt(image, p, nameLength);
    // A match inside a longer name is passed over; the first one is kept for
    // the report when no whole name follows.
    if (f.status == Lookup::Missing || l.status != Lookup::NotAName) f = l;
  });
  return found;
}

PositionLookup locateByNameChunk(const Bytes& image, std::string_view name) {
  return nameChunkAt(image, findText(image, name));
}

PositionLookup nameChunkAt(const Bytes& image, std::optional<std::size_t> match) {
  PositionLookup r;
  if (!match) return r;
  std::size_t p = r.match = *match;
  // The name chunk's header of kHeader bytes must sit right before the text, with the id at its
  // start and the 32-bit length in its last 4 bytes.
  if (p < kHeader || readU16(image, p - kHeader) != id::Name) {
    r.status = Lookup::NotAName;
    return r;
  }
  std::uint32_t len = readU32(image, p - 4);
  // A length of kHeader or less would put the next chunk at or before the text itself.
  if (len < kHeader + 1) {
    r.status = Lookup::NotAName;
    return r;
  }
  // The next chunk begins where this one ends, counted from the start of its header.
  std::size_t next = p - kHeader + len;
  r.status = positionChunkAt(image, next);
  if (r.status == Lookup::Found) r.position = next + kHeader;
  return r;
}

PositionLookup locateRightBehindName(const Bytes& image, std::string_view name, bool ignoreCase) {
  return rightBehindNameAt(image, findText(image, name, ignoreCase), name.size());
}

PositionLookup rightBehindNameAt(const Bytes& image, std::optional<std::size_t> match, std::size_t nameLength) {
  PositionLookup r;
  if (!match) return r;
  std::size_t p = r.match = *match;
  // The length must be exactly header, name and one terminator byte, so a longer name with the
  // same beginning fails here as NotAName.
  if (p < kHeader || readU16(image, p - kHeader) != id::Name || readU32(image, p - 4) != kHeader + nameLength + 1) {
    r.status = Lookup::NotAName;
    return r;
  }
  std::size_t terminator = p + nameLength;
  // The position chunk starts right after the terminator, and x starts kHeader bytes after that.
  r.status = positionChunkAt(image, terminator + 1);
  if (r.status == Lookup::Found) r.position = terminator + 1 + kHeader;
  return r;
}

Vec3 readVec3(const Bytes& image, std::size_t off) {
  return {readF32(image, off), readF32(image, off + 4), readF32(image, off + 8)};
}

void writeVec3(Bytes& image, std::size_t off, const Vec3& v) {
  // The range of all 12 bytes is checked before the first of the three writes.
  requireRange(image, off, 12);
  writeF32(image, off, v.x);
  writeF32(image, off + 4, v.y);
  writeF32(image, off + 8, v.z);
}

std::string describeLookup(std::string_view name, Lookup status) {
  std::string n(name);
  switch (status) {
    case Lookup::Found: return n + " found";
    case Lookup::Missing: return n + " not found";
    case Lookup::NotAName: return n + " is only found inside other text, not as a name";
    case Lookup::NoPosition: return n + " is not followed by a position";
    case Lookup::CutShort: return n + ": the file ends inside its position";
  }
  // Reached only for a value outside the enum's named cases.
  return n;
}

}  // namespace okn
