/*
 * Writes an entry's values into bytes by a layout's field table. storeFields writes each field at
 * its group's recorded file position, putFields writes at a body offset, and layoutBody fills a
 * zeroed body of the layout's extent through putFields. A field without a value leaves its bytes
 * as they were.
 */
#include "scene/record_layouts.h"

namespace okn {
namespace {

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
      // The byte widens to a u32, so the upper three bytes are written as zero.
      if (auto v = e.*std::get<ByteMember>(f.value)) writeU32(b, off, *v);
      break;
    case FieldType::I32:
      if (auto v = e.*std::get<IntMember>(f.value)) writeU32(b, off, static_cast<std::uint32_t>(*v));
      break;
  }
}

}  // namespace

void storeFields(Bytes& b, const Layout& l, const IndexEntry& e) {
  for (std::size_t k = 0; k < l.fields.size(); ++k) {
    const Field& f = l.fields[k];
    if (!f.position || !(e.*f.position)) continue;
    // The group's recorded position plus the field's distance from the group's first field: offset
    // 5 in a group starting at 1 lands 4 bytes past that position.
    writeValue(b, toOffset(*(e.*f.position)) + (f.offset - l.groupStart[k]), f, e);
  }
}

void putFields(Bytes& b, std::size_t body, const Layout& l, const IndexEntry& e) {
  for (const Field& f : l.fields) writeValue(b, body + f.offset, f, e);
}

Bytes layoutBody(const Layout& l, const IndexEntry& e) {
  Bytes body(l.extent, 0);
  putFields(body, 0, l, e);
  return body;
}

}  // namespace okn
