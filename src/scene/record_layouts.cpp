#include "scene/record_layouts.h"

#include <algorithm>

namespace okn {
namespace {

// The first field of the layout that shares f's recorded position: the
// position points at it. A field without a position is its own group.
const Field& anchorOf(const Layout& l, const Field& f) {
  if (f.position)
    for (const Field& g : l.fields)
      if (g.position == f.position) return g;
  return f;
}

// Where the group of f ends: the end of its last field.
std::size_t groupEnd(const Layout& l, const Field& f) {
  std::size_t end = f.offset + fieldWidth(f.type);
  if (f.position)
    for (const Field& g : l.fields)
      if (g.position == f.position) end = std::max(end, g.offset + fieldWidth(g.type));
  return end;
}

void readValue(const Bytes& b, std::size_t off, const Field& f, IndexEntry& e) {
  switch (f.type) {
    case FieldType::F32: e.*std::get<FloatMember>(f.value) = readF32(b, off); break;
    case FieldType::U8:
    case FieldType::U32LowByte: e.*std::get<ByteMember>(f.value) = readU8(b, off); break;
    case FieldType::I32: e.*std::get<IntMember>(f.value) = static_cast<std::int32_t>(readU32(b, off)); break;
  }
}

// Writes the field's value when `e` holds one.
void writeValue(Bytes& b, std::size_t off, const Field& f, const IndexEntry& e) {
  switch (f.type) {
    case FieldType::F32:
      if (auto v = e.*std::get<FloatMember>(f.value)) writeF32(b, off, *v);
      break;
    case FieldType::U8:
      if (auto v = e.*std::get<ByteMember>(f.value)) writeU8(b, off, *v);
      break;
    case FieldType::U32LowByte:
      if (auto v = e.*std::get<ByteMember>(f.value)) writeU32(b, off, *v);
      break;
    case FieldType::I32:
      if (auto v = e.*std::get<IntMember>(f.value)) writeU32(b, off, static_cast<std::uint32_t>(*v));
      break;
  }
}

void load(const Bytes& b, std::size_t body, const Layout& l, const Field& f, IndexEntry& e) {
  readValue(b, body + f.offset, f, e);
  if (f.position) e.*f.position = toPosition(body + anchorOf(l, f).offset);
}

}  // namespace

std::size_t layoutExtent(const Layout& l) {
  std::size_t end = 0;
  for (const Field& f : l.fields) end = std::max(end, f.offset + fieldWidth(f.type));
  return end;
}

bool loadChunk(const Bytes& b, const ChunkRef& c, const Layout& l, IndexEntry& e) {
  if (c.len < kHeader + layoutExtent(l)) return false;
  for (const Field& f : l.fields) load(b, c.body(), l, f, e);
  return true;
}

void loadFields(const Bytes& b, std::size_t body, std::size_t end, const Layout& l, IndexEntry& e) {
  for (const Field& f : l.fields)
    if (body <= end && groupEnd(l, f) <= end - body) load(b, body, l, f, e);
}

void storeFields(Bytes& b, const Layout& l, const IndexEntry& e) {
  for (const Field& f : l.fields) {
    if (!f.position || !(e.*f.position)) continue;
    writeValue(b, toOffset(*(e.*f.position)) + (f.offset - anchorOf(l, f).offset), f, e);
  }
}

void putFields(Bytes& b, std::size_t body, const Layout& l, const IndexEntry& e) {
  for (const Field& f : l.fields) writeValue(b, body + f.offset, f, e);
}

Bytes layoutBody(const Layout& l, const IndexEntry& e) {
  Bytes body(layoutExtent(l), 0);
  putFields(body, 0, l, e);
  return body;
}

}  // namespace okn
