#include "scene/more_values.h"

#include <algorithm>
#include <vector>

#include "scene/chunk.h"
#include "scene/scene_index.h"

namespace okn {
namespace {

// Collects the values of one entry.
class SetBuilder {
 public:
  const MoreValue* operator[](std::size_t k) const {
    for (const MoreSlot& s : slots_)
      if (s.field == k) return &s.value;
    return nullptr;
  }
  void put(std::size_t k, MoreValue v) { slots_.push_back({k, std::move(v)}); }
  // The values collected, when there are any.
  std::optional<MoreSet> finish() {
    if (slots_.empty()) return std::nullopt;
    return MoreSet(std::move(slots_));
  }

 private:
  std::vector<MoreSlot> slots_;
};

// Reads field k from the bytes [data, end) into `set` unless the set holds
// it already (the first chunk of an id counts). A body too short for the
// value leaves it absent.
void readValue(const Bytes& b, std::size_t k, std::size_t data, std::size_t end, SetBuilder& set) {
  const MoreField& f = kMoreFields[k];
  if (set[k] || data > end) return;
  std::size_t at = data + f.offset;
  if (at > end || end - at < moreWidth(f)) return;
  MoreValue v;
  v.pos = toPosition(at);
  switch (f.type) {
    case MoreType::F32:
      for (std::size_t c = 0; c < f.count; ++c) v.floats[c] = readF32(b, at + 4 * c);
      break;
    case MoreType::U32: v.number = readU32(b, at); break;
    case MoreType::Text: {
      auto first = b.begin() + static_cast<std::ptrdiff_t>(at);
      auto last = std::find(first, b.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{0});
      v.text.assign(first, last);
      break;
    }
    case MoreType::Present:
      v.present = true;
      v.pos = toPosition(data - kHeader);  // the chunk itself
      break;
  }
  set.put(k, std::move(v));
}

// Reads every field of `group` whose chunk `c` is.
void readChunkValues(const Bytes& b, const ChunkRef& c, MoreGroup group, SetBuilder& set) {
  // Most chunks of an object hold none: they are passed over at once.
  static const std::array<bool, 256> someFieldsChunkEndsIn = [] {
    std::array<bool, 256> a{};
    for (const MoreField& f : kMoreFields) a[f.chunk & 0xFF] = true;
    return a;
  }();
  if (!someFieldsChunkEndsIn[c.id & 0xFF]) return;
  for (std::size_t k = 0; k < kMoreFieldCount; ++k)
    if (kMoreFields[k].group == group && kMoreFields[k].chunk == c.id) readValue(b, k, c.body(), c.end(), set);
}

std::size_t fieldIndex(std::string_view key) { return *moreFieldOf(key); }

// A light's or sound's values stand in the object or in its block (0x4040,
// 0x4060: the sound block begins with the file's name chunk); the loop is
// put before the radii, or before the first sound value when they lack.
class ObjectReader {
 public:
  ObjectReader(const Bytes& b, MoreGroup group, SetBuilder& set) : b_(b), group_(group), set_(set) {}

  void walk(const std::vector<ChunkRef>& chunks) {
    for (const ChunkRef& c : chunks) {
      std::uint16_t block = group_ == MoreGroup::Light ? id::LightBlock : id::SoundBlock;
      std::vector<ChunkRef> inner;
      if (c.id == block && tryChildren(b_, c.body(), c.end(), inner)) {
        walk(inner);
        continue;
      }
      readChunkValues(b_, c, group_, set_);
      if (group_ == MoreGroup::Sound && isSoundValue(c.id) && !firstValue_) firstValue_ = c.off;
      if (group_ == MoreGroup::Sound && c.id == id::SoundVal45 && !radii_) radii_ = c.off;
    }
  }

  // A sound that carries values but no loop chunk: the loop is off, and
  // turning it on puts the chunk before the radii (or the first value).
  void finishLoop() {
    std::size_t loop = fieldIndex("soundLoop");
    std::optional<std::size_t> before = radii_ ? radii_ : firstValue_;
    if (group_ != MoreGroup::Sound || set_[loop] || !before) return;
    MoreValue v;
    v.pos = toPosition(*before);
    set_.put(loop, std::move(v));
  }

 private:
  static bool isSoundValue(std::uint16_t chunk) {
    return chunk == id::SoundType || chunk == id::SoundVal1 || chunk == id::SoundVal45 ||
           chunk == id::SoundTail;
  }
  const Bytes& b_;
  MoreGroup group_;
  SetBuilder& set_;
  std::optional<std::size_t> firstValue_, radii_;
};

// The chunk at a recorded position, when its header lies inside the file and
// its id is `expected`.
std::optional<ChunkRef> chunkAt(const Bytes& b, std::uint32_t position, std::uint16_t expected) {
  std::size_t off = toOffset(position);
  if (off >= b.size() || b.size() - off < kHeader) return std::nullopt;
  std::uint32_t len = readU32(b, off + 2);
  if (len < kHeader || len > b.size() - off) return std::nullopt;
  ChunkRef c{off, readU16(b, off), len};
  if (c.id != expected) return std::nullopt;
  return c;
}

// The group of values entry e may carry, told from the object's type chunk
// (a light, a sound) or the definition kind (a human) without reading more.
std::optional<MoreGroup> groupOf(const Bytes& b, EntryView e) {
  if (e.objectKind() == 27 && e.scriptChunkPos()) return MoreGroup::Human;
  if (!e.entryChunkPos() || e.noDataFlag()) return std::nullopt;
  auto obj = chunkAt(b, *e.entryChunkPos(), id::Object);
  if (!obj || obj->len < 2 * kHeader + 1) return std::nullopt;
  auto type = chunkAt(b, toPosition(obj->body()), id::ObjectType);
  if (!type || type->len <= kHeader || type->end() > obj->end()) return std::nullopt;
  std::uint8_t t = b[type->body()];
  return t == 2 ? std::optional(MoreGroup::Light) : t == 4 ? std::optional(MoreGroup::Sound) : std::nullopt;
}

void readObject(const Bytes& b, EntryView e, MoreGroup group, std::vector<ChunkRef>& kids, SetBuilder& set) {
  auto obj = chunkAt(b, *e.entryChunkPos(), id::Object);
  if (!obj || !tryChildren(b, obj->body(), obj->end(), kids)) return;
  ObjectReader reader(b, group, set);
  reader.walk(kids);
  reader.finishLoop();
}

void readHuman(const Bytes& b, EntryView e, std::vector<ChunkRef>& kids, SetBuilder& set) {
  auto def = chunkAt(b, *e.scriptChunkPos(), id::Definition);
  if (!def || !tryChildren(b, def->body(), def->end(), kids)) return;
  for (const ChunkRef& c : kids)
    if (c.id == id::DefinitionData) {
      readChunkValues(b, c, MoreGroup::Human, set);
      return;
    }
}

// The root's children up to the object section; a malformed one ends the walk.
void readHeader(const Bytes& b, SetBuilder& set) {
  if (b.size() < kHeader) return;
  std::size_t end = std::min<std::size_t>(readU32(b, kRootLenField), b.size());
  for (std::size_t p = kHeader; p < end && end - p >= kHeader;) {
    ChunkRef c{p, readU16(b, p), readU32(b, p + 2)};
    if (c.len < kHeader || c.len > end - p || c.id == id::ObjectSection) return;
    readChunkValues(b, c, MoreGroup::Header, set);
    p = c.end();
  }
}

}  // namespace

std::optional<std::size_t> moreFieldOf(std::string_view key) {
  for (std::size_t k = 0; k < kMoreFieldCount; ++k)
    if (kMoreFields[k].key == key) return k;
  return std::nullopt;
}

std::optional<MoreSet> readMoreValues(const Bytes& image, const SceneIndex& index, int i) {
  SetBuilder set;
  if (i == -1) {
    readHeader(image, set);
    return set.finish();
  }
  if (i < 0 || i >= static_cast<int>(index.entries.size()) || index.openFileLen != image.size()) return std::nullopt;
  EntryView e = index.entries[static_cast<std::size_t>(i)];
  std::optional<MoreGroup> group = groupOf(image, e);
  if (!group) return std::nullopt;  // most entries: nothing to read
  std::vector<ChunkRef> kids;
  if (*group == MoreGroup::Human)
    readHuman(image, e, kids, set);
  else
    readObject(image, e, *group, kids, set);
  return set.finish();
}

}  // namespace okn
