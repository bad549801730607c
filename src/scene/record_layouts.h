#pragma once
// The layouts of the records whose values the editor reads and writes: each
// record once, as a table of fields (domain name, offset in the record's
// body, type, and the index entry's value and position it fills). The index
// loads them, the property save stores them back at the recorded positions,
// and the insert writer puts them into the chunks and templates it builds, so
// an offset is written down in one place only.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "scene/bytes.h"
#include "scene/chunk.h"
#include "scene/scene_index.h"

namespace okn {

enum class FieldType {
  U8,
  U32LowByte,  // a u32 the index keeps as its low byte; written as all four bytes
  I32,
  F32,
};

using FloatMember = std::optional<float> IndexEntry::*;
using ByteMember = std::optional<std::uint8_t> IndexEntry::*;
using IntMember = std::optional<std::int32_t> IndexEntry::*;
using PositionMember = std::optional<std::uint32_t> IndexEntry::*;

struct Field {
  std::string_view name;  // the index entry's name for the value
  std::size_t offset;     // from the first byte of the record's body
  FieldType type;
  std::variant<FloatMember, ByteMember, IntMember> value;
  // Where the index records the field's file position; fields that share one
  // are recorded together, at the position of the first of them. nullptr: the
  // field is read only.
  PositionMember position = nullptr;
};

constexpr Field f32Field(std::string_view name, std::size_t offset, FloatMember v, PositionMember p) {
  return {name, offset, FieldType::F32, v, p};
}
constexpr Field u8Field(std::string_view name, std::size_t offset, ByteMember v, PositionMember p) {
  return {name, offset, FieldType::U8, v, p};
}
constexpr Field u32ByteField(std::string_view name, std::size_t offset, ByteMember v, PositionMember p) {
  return {name, offset, FieldType::U32LowByte, v, p};
}
constexpr Field i32Field(std::string_view name, std::size_t offset, IntMember v, PositionMember p) {
  return {name, offset, FieldType::I32, v, p};
}

constexpr std::size_t fieldWidth(FieldType t) { return t == FieldType::U8 ? 1 : 4; }

inline constexpr std::size_t kMaxFields = 4;

// A table of fields with what reading it needs worked out once: how far the
// body must reach, and for each field where its group's recorded position
// points and where the group ends.
struct Layout {
  std::string_view name;
  std::span<const Field> fields;
  std::size_t extent = 0;  // the end of the last field
  std::array<std::size_t, kMaxFields> groupStart{}, groupEnd{};

  template <std::size_t N>
  consteval Layout(std::string_view layoutName, const Field (&table)[N]) : name(layoutName), fields(table) {
    static_assert(N <= kMaxFields);
    for (std::size_t k = 0; k < N; ++k) {
      const Field& f = table[k];
      auto shares = [&f](const Field& g) { return &g == &f || (f.position && g.position == f.position); };
      groupStart[k] = std::find_if(table, table + N, shares)->offset;
      for (const Field& g : table)
        if (shares(g)) groupEnd[k] = std::max(groupEnd[k], g.offset + fieldWidth(g.type));
      extent = std::max(extent, f.offset + fieldWidth(f.type));
    }
  }
};

// ---- transform chunks of an object: position 0x0020, rotation 0x0022, scale 0x002D ----
inline constexpr Field kPositionFields[] = {
    f32Field("posX", 0, &IndexEntry::posX, &IndexEntry::positionDataPos),
    f32Field("posY", 4, &IndexEntry::posY, &IndexEntry::positionDataPos),
    f32Field("posZ", 8, &IndexEntry::posZ, &IndexEntry::positionDataPos),
};
// The rotation floats in file order.
inline constexpr Field kRotationFields[] = {
    f32Field("rotB", 0, &IndexEntry::rotB, &IndexEntry::rotationDataPos),
    f32Field("rotC", 4, &IndexEntry::rotC, &IndexEntry::rotationDataPos),
    f32Field("rotA", 8, &IndexEntry::rotA, &IndexEntry::rotationDataPos),
    f32Field("rotD", 12, &IndexEntry::rotD, &IndexEntry::rotationDataPos),
};
inline constexpr Field kScaleFields[] = {
    f32Field("scaleX", 0, &IndexEntry::scaleX, &IndexEntry::scaleDataPos),
    f32Field("scaleY", 4, &IndexEntry::scaleY, &IndexEntry::scaleDataPos),
    f32Field("scaleZ", 8, &IndexEntry::scaleZ, &IndexEntry::scaleDataPos),
};
inline constexpr Layout kPosition{"position", kPositionFields};
inline constexpr Layout kRotation{"rotation", kRotationFields};
inline constexpr Layout kScale{"scale", kScaleFields};

// The rotation body every light is written with, whatever its fields say.
inline constexpr std::uint8_t kLightRotation[16] = {0xC5, 0xC5, 0x33, 0x3F, 0x70, 0x31, 0x36, 0xBF,
                                                    0x2A, 0xBC, 0x98, 0x3C, 0xC4, 0x27, 0x5A, 0xBB};

// ---- light chunks: colour 0x0026, brightness 0x4042, light value 0x4041 ----
inline constexpr Field kLightColourFields[] = {
    f32Field("lightR", 0, &IndexEntry::lightR, &IndexEntry::lightColourPos),
    f32Field("lightG", 4, &IndexEntry::lightG, &IndexEntry::lightColourPos),
    f32Field("lightB", 8, &IndexEntry::lightB, &IndexEntry::lightColourPos),
};
inline constexpr Field kLightPowerFields[] = {
    f32Field("lightPower", 0, &IndexEntry::lightPower, &IndexEntry::lightPowerPos),
};
inline constexpr Field kLightValueFields[] = {
    i32Field("lightValue", 0, &IndexEntry::lightValue, nullptr),
};
inline constexpr Layout kLightColour{"light colour", kLightColourFields};
inline constexpr Layout kLightPower{"light brightness", kLightPowerFields};
inline constexpr Layout kLightValue{"light value", kLightValueFields};

// ---- sound chunks: 0x4061, 0x4062, 0x4064, 0x4068 (8 further bytes behind its two values) ----
inline constexpr Field kSoundTypeFields[] = {
    i32Field("soundType", 0, &IndexEntry::soundType, &IndexEntry::soundTypePos),
};
inline constexpr Field kSoundVal1Fields[] = {
    f32Field("soundVal1", 0, &IndexEntry::soundVal1, &IndexEntry::soundVal1Pos),
};
inline constexpr Field kSoundVal23Fields[] = {
    f32Field("soundVal2", 0, &IndexEntry::soundVal2, &IndexEntry::soundVal2Pos),
    f32Field("soundVal3", 4, &IndexEntry::soundVal3, &IndexEntry::soundVal3Pos),
};
inline constexpr Field kSoundVal45Fields[] = {
    f32Field("soundVal4", 0, &IndexEntry::soundVal4, &IndexEntry::soundVal4Pos),
    f32Field("soundVal5", 4, &IndexEntry::soundVal5, &IndexEntry::soundVal5Pos),
};
inline constexpr Layout kSoundType{"sound type", kSoundTypeFields};
inline constexpr Layout kSoundVal1{"sound value 1", kSoundVal1Fields};
inline constexpr Layout kSoundVal23{"sound values 2 and 3", kSoundVal23Fields};
inline constexpr Layout kSoundVal45{"sound values 4 and 5", kSoundVal45Fields};

// ---- definition data (body of 0xAE24) of a thing (kind 35) and a person (kind 27) ----
inline constexpr Field kThingDataFields[] = {
    f32Field("weight", 10, &IndexEntry::weight, &IndexEntry::weightPos),
    u32ByteField("thingSound", 22, &IndexEntry::thingSound, &IndexEntry::thingSoundPos),
};
// The behaviour and the model number share one recorded position.
inline constexpr Field kHumanDataFields[] = {
    u8Field("humanBehaviour", 1, &IndexEntry::humanBehaviour, &IndexEntry::humanBehaviourPos),
    u8Field("humanSex", 5, &IndexEntry::humanSex, &IndexEntry::humanBehaviourPos),
    f32Field("humanAggression", 41, &IndexEntry::humanAggression, &IndexEntry::humanAggressionPos),
    f32Field("weight", 65, &IndexEntry::weight, &IndexEntry::weightPos),
};
inline constexpr Layout kThingData{"thing data", kThingDataFields};
inline constexpr Layout kHumanData{"human data", kHumanDataFields};

// Loads field k of a record whose body starts at `body`, with its group's
// file position. Always inlined: with the layout and k known while
// compiling, the field's type, offset and members fold into plain loads,
// which keeps the index as fast as reads written out by hand.
[[gnu::always_inline]] inline void loadField(const Bytes& b, std::size_t body, const Layout& l, std::size_t k,
                                             IndexEntry& e) {
  const Field& f = l.fields[k];
  std::size_t off = body + f.offset;
  switch (f.type) {
    case FieldType::F32: e.*std::get<FloatMember>(f.value) = readF32(b, off); break;
    case FieldType::U8:
    case FieldType::U32LowByte: e.*std::get<ByteMember>(f.value) = readU8(b, off); break;
    case FieldType::I32: e.*std::get<IntMember>(f.value) = static_cast<std::int32_t>(readU32(b, off)); break;
  }
  if (f.position) e.*f.position = toPosition(body + l.groupStart[k]);
}

// Loads every field of chunk c's body into `e`, with its file position, when
// the body reaches the layout's extent; false (and `e` untouched) otherwise.
template <const Layout& L>
bool loadChunk(const Bytes& b, const ChunkRef& c, IndexEntry& e) {
  if (c.len < kHeader + L.extent) return false;
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    (loadField(b, c.body(), L, K, e), ...);
  }(std::make_index_sequence<L.fields.size()>());
  return true;
}

// Loads definition data field by field: each group of fields that share a
// position is loaded when the body [body, end) holds the whole group.
inline void loadFields(const Bytes& b, std::size_t body, std::size_t end, const Layout& l, IndexEntry& e) {
  for (std::size_t k = 0; k < l.fields.size(); ++k)
    if (body <= end && l.groupEnd[k] <= end - body) loadField(b, body, l, k, e);
}

// Writes every field whose value and position `e` holds at that position.
void storeFields(Bytes& b, const Layout& l, const IndexEntry& e);

// Writes every field whose value `e` holds at body + its offset.
void putFields(Bytes& b, std::size_t body, const Layout& l, const IndexEntry& e);

// A new body of the layout's size, zero where no field of `e` is written.
Bytes layoutBody(const Layout& l, const IndexEntry& e);

}  // namespace okn
