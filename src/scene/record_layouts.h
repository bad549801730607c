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
#include <type_traits>
#include <utility>
#include <variant>

#include "scene/bytes.h"
#include "scene/chunk.h"
#include "scene/entry_values.h"

namespace okn {

enum class FieldType {
  U8,
  U32LowByte,  // a u32 the index keeps as its low byte; written as all four bytes
  I32,
  F32,
};

// A field of a record whose values the record type R holds (PlacementValues,
// LightValues, SoundValues or DefinitionValues).
template <class R>
struct Field {
  using FloatMember = std::optional<float> R::*;
  using ByteMember = std::optional<std::uint8_t> R::*;
  using IntMember = std::optional<std::int32_t> R::*;
  using PositionMember = std::optional<std::uint32_t> R::*;

  std::string_view name;  // the index entry's name for the value
  std::size_t offset;     // from the first byte of the record's body
  FieldType type;
  std::variant<FloatMember, ByteMember, IntMember> value;
  // Where the index records the field's file position; fields that share one
  // are recorded together, at the position of the first of them. nullptr: the
  // field is read only.
  PositionMember position = nullptr;
};

template <class R>
using PositionOf = std::type_identity_t<std::optional<std::uint32_t> R::*>;

template <class R>
constexpr Field<R> f32Field(std::string_view name, std::size_t offset, std::optional<float> R::*v, PositionOf<R> p) {
  return {name, offset, FieldType::F32, v, p};
}
template <class R>
constexpr Field<R> u8Field(std::string_view name, std::size_t offset, std::optional<std::uint8_t> R::*v,
                           PositionOf<R> p) {
  return {name, offset, FieldType::U8, v, p};
}
template <class R>
constexpr Field<R> u32ByteField(std::string_view name, std::size_t offset, std::optional<std::uint8_t> R::*v,
                                PositionOf<R> p) {
  return {name, offset, FieldType::U32LowByte, v, p};
}
template <class R>
constexpr Field<R> i32Field(std::string_view name, std::size_t offset, std::optional<std::int32_t> R::*v,
                            PositionOf<R> p) {
  return {name, offset, FieldType::I32, v, p};
}

constexpr std::size_t fieldWidth(FieldType t) { return t == FieldType::U8 ? 1 : 4; }

inline constexpr std::size_t kMaxFields = 4;

// A table of fields with what reading it needs worked out once: how far the
// body must reach, and for each field where its group's recorded position
// points and where the group ends.
template <class R>
struct Layout {
  using Record = R;
  std::string_view name;
  std::span<const Field<R>> fields;
  std::size_t extent = 0;  // the end of the last field
  std::array<std::size_t, kMaxFields> groupStart{}, groupEnd{};

  template <std::size_t N>
  consteval Layout(std::string_view layoutName, const Field<R> (&table)[N]) : name(layoutName), fields(table) {
    static_assert(N <= kMaxFields);
    for (std::size_t k = 0; k < N; ++k) {
      const Field<R>& f = table[k];
      auto shares = [&f](const Field<R>& g) { return &g == &f || (f.position && g.position == f.position); };
      groupStart[k] = std::find_if(table, table + N, shares)->offset;
      for (const Field<R>& g : table)
        if (shares(g)) groupEnd[k] = std::max(groupEnd[k], g.offset + fieldWidth(g.type));
      extent = std::max(extent, f.offset + fieldWidth(f.type));
    }
  }
};

// ---- transform chunks of an object: position 0x0020, rotation 0x0022, scale 0x002D ----
inline constexpr Field<PlacementValues> kPositionFields[] = {
    f32Field("posX", 0, &PlacementValues::posX, &PlacementValues::positionDataPos),
    f32Field("posY", 4, &PlacementValues::posY, &PlacementValues::positionDataPos),
    f32Field("posZ", 8, &PlacementValues::posZ, &PlacementValues::positionDataPos),
};
// The rotation floats in file order.
inline constexpr Field<PlacementValues> kRotationFields[] = {
    f32Field("rotB", 0, &PlacementValues::rotB, &PlacementValues::rotationDataPos),
    f32Field("rotC", 4, &PlacementValues::rotC, &PlacementValues::rotationDataPos),
    f32Field("rotA", 8, &PlacementValues::rotA, &PlacementValues::rotationDataPos),
    f32Field("rotD", 12, &PlacementValues::rotD, &PlacementValues::rotationDataPos),
};
inline constexpr Field<PlacementValues> kScaleFields[] = {
    f32Field("scaleX", 0, &PlacementValues::scaleX, &PlacementValues::scaleDataPos),
    f32Field("scaleY", 4, &PlacementValues::scaleY, &PlacementValues::scaleDataPos),
    f32Field("scaleZ", 8, &PlacementValues::scaleZ, &PlacementValues::scaleDataPos),
};
inline constexpr Layout<PlacementValues> kPosition{"position", kPositionFields};
inline constexpr Layout<PlacementValues> kRotation{"rotation", kRotationFields};
inline constexpr Layout<PlacementValues> kScale{"scale", kScaleFields};

// The rotation body every light is written with, whatever its fields say.
inline constexpr std::uint8_t kLightRotation[16] = {0xC5, 0xC5, 0x33, 0x3F, 0x70, 0x31, 0x36, 0xBF,
                                                    0x2A, 0xBC, 0x98, 0x3C, 0xC4, 0x27, 0x5A, 0xBB};

// ---- light chunks: colour 0x0026, brightness 0x4042, light value 0x4041 ----
inline constexpr Field<LightValues> kLightColourFields[] = {
    f32Field("lightR", 0, &LightValues::lightR, &LightValues::lightColourPos),
    f32Field("lightG", 4, &LightValues::lightG, &LightValues::lightColourPos),
    f32Field("lightB", 8, &LightValues::lightB, &LightValues::lightColourPos),
};
inline constexpr Field<LightValues> kLightPowerFields[] = {
    f32Field("lightPower", 0, &LightValues::lightPower, &LightValues::lightPowerPos),
};
inline constexpr Field<LightValues> kLightValueFields[] = {
    i32Field("lightValue", 0, &LightValues::lightValue, nullptr),
};
inline constexpr Layout<LightValues> kLightColour{"light colour", kLightColourFields};
inline constexpr Layout<LightValues> kLightPower{"light brightness", kLightPowerFields};
inline constexpr Layout<LightValues> kLightValue{"light value", kLightValueFields};

// ---- sound chunks: 0x4061, 0x4062, 0x4064, 0x4068 (8 further bytes behind its two values) ----
inline constexpr Field<SoundValues> kSoundTypeFields[] = {
    i32Field("soundType", 0, &SoundValues::soundType, &SoundValues::soundTypePos),
};
inline constexpr Field<SoundValues> kSoundVal1Fields[] = {
    f32Field("soundVal1", 0, &SoundValues::soundVal1, &SoundValues::soundVal1Pos),
};
inline constexpr Field<SoundValues> kSoundVal23Fields[] = {
    f32Field("soundVal2", 0, &SoundValues::soundVal2, &SoundValues::soundVal2Pos),
    f32Field("soundVal3", 4, &SoundValues::soundVal3, &SoundValues::soundVal3Pos),
};
inline constexpr Field<SoundValues> kSoundVal45Fields[] = {
    f32Field("soundVal4", 0, &SoundValues::soundVal4, &SoundValues::soundVal4Pos),
    f32Field("soundVal5", 4, &SoundValues::soundVal5, &SoundValues::soundVal5Pos),
};
inline constexpr Layout<SoundValues> kSoundType{"sound type", kSoundTypeFields};
inline constexpr Layout<SoundValues> kSoundVal1{"sound value 1", kSoundVal1Fields};
inline constexpr Layout<SoundValues> kSoundVal23{"sound values 2 and 3", kSoundVal23Fields};
inline constexpr Layout<SoundValues> kSoundVal45{"sound values 4 and 5", kSoundVal45Fields};

// ---- definition data (body of 0xAE24) of a thing (kind 35) and a person (kind 27) ----
inline constexpr Field<DefinitionValues> kThingDataFields[] = {
    f32Field("weight", 10, &DefinitionValues::weight, &DefinitionValues::weightPos),
    u32ByteField("thingSound", 22, &DefinitionValues::thingSound, &DefinitionValues::thingSoundPos),
};
// The behaviour and the model number share one recorded position.
inline constexpr Field<DefinitionValues> kHumanDataFields[] = {
    u8Field("humanBehaviour", 1, &DefinitionValues::humanBehaviour, &DefinitionValues::humanBehaviourPos),
    u8Field("humanSex", 5, &DefinitionValues::humanSex, &DefinitionValues::humanBehaviourPos),
    f32Field("humanAggression", 41, &DefinitionValues::humanAggression, &DefinitionValues::humanAggressionPos),
    f32Field("weight", 65, &DefinitionValues::weight, &DefinitionValues::weightPos),
};
inline constexpr Layout<DefinitionValues> kThingData{"thing data", kThingDataFields};
inline constexpr Layout<DefinitionValues> kHumanData{"human data", kHumanDataFields};

// Loads field k of a record whose body starts at `body`, with its group's
// file position. Always inlined: with the layout and k known while
// compiling, the field's type, offset and members fold into plain loads,
// which keeps the index as fast as reads written out by hand.
template <class R>
[[gnu::always_inline]] inline void loadField(const Bytes& b, std::size_t body, const Layout<R>& l, std::size_t k,
                                             R& r) {
  const Field<R>& f = l.fields[k];
  std::size_t off = body + f.offset;
  switch (f.type) {
    case FieldType::F32: r.*std::get<typename Field<R>::FloatMember>(f.value) = readF32(b, off); break;
    case FieldType::U8:
    case FieldType::U32LowByte: r.*std::get<typename Field<R>::ByteMember>(f.value) = readU8(b, off); break;
    case FieldType::I32:
      r.*std::get<typename Field<R>::IntMember>(f.value) = static_cast<std::int32_t>(readU32(b, off));
      break;
  }
  if (f.position) r.*f.position = toPosition(body + l.groupStart[k]);
}

// Loads every field of chunk c's body into `r`, with its file position, when
// the body reaches the layout's extent; false (and `r` untouched) otherwise.
template <const auto& L>
bool loadChunk(const Bytes& b, const ChunkRef& c, typename std::remove_cvref_t<decltype(L)>::Record& r) {
  if (c.len < kHeader + L.extent) return false;
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    (loadField(b, c.body(), L, K, r), ...);
  }(std::make_index_sequence<L.fields.size()>());
  return true;
}

// Loads definition data field by field: each group of fields that share a
// position is loaded when the body [body, end) holds the whole group.
template <class R>
void loadFields(const Bytes& b, std::size_t body, std::size_t end, const Layout<R>& l, std::type_identity_t<R>& r) {
  for (std::size_t k = 0; k < l.fields.size(); ++k)
    if (body <= end && l.groupEnd[k] <= end - body) loadField(b, body, l, k, r);
}

namespace detail {
// Writes the field's value when `r` holds one.
template <class R>
void writeValue(Bytes& b, std::size_t off, const Field<R>& f, const R& r) {
  switch (f.type) {
    case FieldType::F32:
      if (auto v = r.*std::get<typename Field<R>::FloatMember>(f.value)) writeF32(b, off, *v);
      break;
    case FieldType::U8:
      if (auto v = r.*std::get<typename Field<R>::ByteMember>(f.value)) writeU8(b, off, *v);
      break;
    case FieldType::U32LowByte:
      if (auto v = r.*std::get<typename Field<R>::ByteMember>(f.value)) writeU32(b, off, *v);
      break;
    case FieldType::I32:
      if (auto v = r.*std::get<typename Field<R>::IntMember>(f.value)) writeU32(b, off, static_cast<std::uint32_t>(*v));
      break;
  }
}
}  // namespace detail

// Writes every field whose value and position `r` holds at that position.
template <class R>
void storeFields(Bytes& b, const Layout<R>& l, const std::type_identity_t<R>& r) {
  for (std::size_t k = 0; k < l.fields.size(); ++k) {
    const Field<R>& f = l.fields[k];
    if (!f.position || !(r.*f.position)) continue;
    detail::writeValue(b, toOffset(*(r.*f.position)) + (f.offset - l.groupStart[k]), f, r);
  }
}

// Writes every field whose value `r` holds at body + its offset.
template <class R>
void putFields(Bytes& b, std::size_t body, const Layout<R>& l, const std::type_identity_t<R>& r) {
  for (const Field<R>& f : l.fields) detail::writeValue(b, body + f.offset, f, r);
}

// A new body of the layout's size, zero where no field of `r` is written.
template <class R>
Bytes layoutBody(const Layout<R>& l, const std::type_identity_t<R>& r) {
  Bytes body(l.extent, 0);
  putFields(body, 0, l, r);
  return body;
}

}  // namespace okn
