#pragma once
// Values the index keeps beside its entries: the scene header (field of
// view, view distance, clipping planes), a light's type, cone, range, flags
// and sector, a sound's type, volume, radii, pitch, loop and sector, and a
// human's abilities. Each field is described once in kMoreFields (where it
// lives, its type, its rule); the reader, the save and ostrakon-cli all work
// from that table. A value the file does not carry is absent, never zero.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/bytes.h"
#include "scene/chunk.h"

namespace okn {

struct SceneIndex;

enum class MoreGroup : std::uint8_t { Header, Light, Sound, Human };

enum class MoreType : std::uint8_t {
  F32,      // `count` floats in a row
  U32,      // one unsigned 32-bit number
  Text,     // a zero-terminated text (its length is the chunk's: not editable in place)
  Present,  // a chunk without data: there or not (a sound's loop)
};

enum class MoreUnit : std::uint8_t {
  None,
  Radians,  // stored in radians, shown in degrees
  Hex,      // a set of flags, shown in hexadecimal
};

enum class MoreRule : std::uint8_t {
  Finite,       // any finite number
  NotNegative,  // a radius or distance: 0 or more
  Listed,       // one of `choices`, or the number the file holds already
  Whole,        // any unsigned 32-bit number
  None,         // not checked (a text, a check box)
};

struct MoreChoice {
  const char* text;
  std::uint32_t value;
};

struct MoreField {
  std::string_view key;    // the name ostrakon-cli prints and takes
  std::string_view label;  // the caption beside the value
  MoreGroup group;
  std::uint16_t chunk;     // the chunk that holds the value
  std::size_t offset;      // offset in that chunk's body (human definition data)
  MoreType type;
  std::size_t count;       // number of floats (F32)
  MoreUnit unit;
  MoreRule rule;
  std::span<const MoreChoice> choices = {};
};

inline constexpr MoreChoice kLightTypes[] = {{"Point", 1},   {"Spot", 2},          {"Directional", 3},
                                             {"Ambient", 4}, {"Fog", 5},           {"Point ambient", 6},
                                             {"Layered fog", 8}};
inline constexpr MoreChoice kSoundTypes[] = {{"Point", 1}, {"Ambient", 3}};

// clang-format off
inline constexpr MoreField kMoreFields[] = {
    // Children of the root chunk before the object section.
    {"fieldOfView", "Field of view", MoreGroup::Header, id::FieldOfView, 0, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"viewDistance", "View distance", MoreGroup::Header, id::ViewDistance, 0, MoreType::F32, 1, MoreUnit::None, MoreRule::NotNegative},
    {"clippingPlanes", "Clipping planes (near, far)", MoreGroup::Header, id::ClippingPlanes, 0, MoreType::F32, 2, MoreUnit::None, MoreRule::NotNegative},
    // A light object, in the object or in its 0x4040 block.
    {"lightType", "Light type", MoreGroup::Light, id::LightValue, 0, MoreType::U32, 1, MoreUnit::None, MoreRule::Listed, kLightTypes},
    {"lightCone", "Cone (inner, outer angle)", MoreGroup::Light, id::LightCone, 0, MoreType::F32, 2, MoreUnit::Radians, MoreRule::Finite},
    {"lightRange", "Range (near, far radius)", MoreGroup::Light, id::LightRange, 0, MoreType::F32, 2, MoreUnit::None, MoreRule::NotNegative},
    {"lightFlags", "Flags", MoreGroup::Light, id::LightFlags, 0, MoreType::U32, 1, MoreUnit::Hex, MoreRule::Whole},
    {"lightSector", "Sector", MoreGroup::Light, id::LightSector, 0, MoreType::Text, 0, MoreUnit::None, MoreRule::None},
    // A sound object, in the object or in its 0x4060 block.
    {"soundType", "Sound type", MoreGroup::Sound, id::SoundType, 0, MoreType::U32, 1, MoreUnit::None, MoreRule::Listed, kSoundTypes},
    {"soundVolume", "Volume", MoreGroup::Sound, id::SoundVal1, 0, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"soundRadii", "Radius inner, outer; falloff inner, outer", MoreGroup::Sound, id::SoundVal45, 0, MoreType::F32, 4, MoreUnit::None, MoreRule::NotNegative},
    {"soundPitch", "Pitch", MoreGroup::Sound, id::SoundTail, 0, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"soundLoop", "Loop", MoreGroup::Sound, id::SoundLoop, 0, MoreType::Present, 0, MoreUnit::None, MoreRule::None},
    {"soundSector", "Sector", MoreGroup::Sound, id::SoundSector, 0, MoreType::Text, 0, MoreUnit::None, MoreRule::None},
    // A human definition's data chunk, by offset.
    {"humanStrength", "Strength", MoreGroup::Human, id::DefinitionData, 9, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanEnergy", "Energy (health)", MoreGroup::Human, id::DefinitionData, 13, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanLimbEnergy", "Limb energy: left hand, right hand, left leg, right leg", MoreGroup::Human, id::DefinitionData, 17, MoreType::F32, 4, MoreUnit::None, MoreRule::Finite},
    {"humanBehaviour2", "Behaviour 2", MoreGroup::Human, id::DefinitionData, 33, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanSpeed", "Speed", MoreGroup::Human, id::DefinitionData, 37, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanIntelligence", "Intelligence", MoreGroup::Human, id::DefinitionData, 45, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanShooting", "Shooting", MoreGroup::Human, id::DefinitionData, 49, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanSight", "Sight", MoreGroup::Human, id::DefinitionData, 53, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanHearing", "Hearing", MoreGroup::Human, id::DefinitionData, 57, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanDriving", "Driving", MoreGroup::Human, id::DefinitionData, 61, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
    {"humanReactions", "Reactions", MoreGroup::Human, id::DefinitionData, 69, MoreType::F32, 1, MoreUnit::None, MoreRule::Finite},
};
// clang-format on
inline constexpr std::size_t kMoreFieldCount = std::size(kMoreFields);

// Bytes a field takes in its chunk's body.
constexpr std::size_t moreWidth(const MoreField& f) {
  return f.type == MoreType::F32 ? 4 * f.count : f.type == MoreType::U32 ? 4 : 0;
}

// The field of a key, or nullopt.
std::optional<std::size_t> moreFieldOf(std::string_view key);

struct MoreValue {
  // 1-based file position of the value's first byte; for a loop, the 0x4066
  // chunk's when present, otherwise the chunk before which one is put.
  std::uint32_t pos = 0;
  std::array<float, 4> floats{};
  std::uint32_t number = 0;
  std::string text;  // as stored, in the scene's code page
  bool present = false;
};

struct MoreSlot {
  std::size_t field;  // in kMoreFields
  MoreValue value;
};

// The values of one entry (or of the header) by field of kMoreFields; a
// field the file has no value for has none here.
class MoreSet {
 public:
  MoreSet() = default;
  explicit MoreSet(std::vector<MoreSlot> values) : values_(std::move(values)) {}
  // The value of field k, or nullptr.
  const MoreValue* operator[](std::size_t k) const {
    for (const MoreSlot& s : values_)
      if (s.field == k) return &s.value;
    return nullptr;
  }
  bool empty() const { return values_.empty(); }

 private:
  std::vector<MoreSlot> values_;
};

// The values of entry i (-1: the scene header's), read from the image the
// index was built from, or nullopt when it carries none. They are read on
// demand, from the chunks the index located (the root's children before the
// object section, a light's or sound's object chunk, a human's definition),
// walking them by their lengths: a malformed chunk ends the walk of its
// container, and nothing is read past a checked bound.
std::optional<MoreSet> readMoreValues(const Bytes& image, const SceneIndex& index, int i);

}  // namespace okn
