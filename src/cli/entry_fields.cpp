#include "cli/entry_fields.h"

#include <array>
#include <optional>
#include <type_traits>

namespace okn::cli {
namespace {

FieldView of(bool v) { return v; }
FieldView of(std::string_view v) { return v; }
FieldView of(float v) { return v; }
template <class I>
  requires std::is_integral_v<I>
FieldView of(I v) {
  return static_cast<std::int64_t>(v);
}
template <class T>
FieldView of(const std::optional<T>& v) {
  return v ? of(*v) : FieldView{};
}

constexpr FieldRole V = FieldRole::Value, P = FieldRole::FilePosition;

// One row per value, read by the accessor of the same name. A value read
// another way gets a row of its own:
//   EntryField{"posX", V, [](EntryView e) { return of(e.position().x); }}
#define OKN_FIELD(field, role) EntryField{#field, role, [](EntryView e) { return of(e.field()); }}

const std::array kFields{
    OKN_FIELD(name, V),
    OKN_FIELD(checked, V),
    OKN_FIELD(entryChunkPos, P),
    OKN_FIELD(noDataFlag, V),
    OKN_FIELD(objectKind, V),
    OKN_FIELD(positionDataPos, P),
    OKN_FIELD(posX, V),
    OKN_FIELD(posY, V),
    OKN_FIELD(posZ, V),
    OKN_FIELD(rotationDataPos, P),
    OKN_FIELD(rotB, V),
    OKN_FIELD(rotC, V),
    OKN_FIELD(rotA, V),
    OKN_FIELD(rotD, V),
    OKN_FIELD(scaleDataPos, P),
    OKN_FIELD(scaleX, V),
    OKN_FIELD(scaleY, V),
    OKN_FIELD(scaleZ, V),
    OKN_FIELD(modelName, V),
    OKN_FIELD(lightR, V),
    OKN_FIELD(lightG, V),
    OKN_FIELD(lightB, V),
    OKN_FIELD(lightPower, V),
    OKN_FIELD(lightColourPos, P),
    OKN_FIELD(lightPowerPos, P),
    OKN_FIELD(lightValue, V),
    OKN_FIELD(soundFile, V),
    OKN_FIELD(soundFilePos, P),
    OKN_FIELD(soundType, V),
    OKN_FIELD(soundTypePos, P),
    OKN_FIELD(soundVal1, V),
    OKN_FIELD(soundVal1Pos, P),
    OKN_FIELD(soundVal2, V),
    OKN_FIELD(soundVal2Pos, P),
    OKN_FIELD(soundVal3, V),
    OKN_FIELD(soundVal3Pos, P),
    OKN_FIELD(soundVal4, V),
    OKN_FIELD(soundVal4Pos, P),
    OKN_FIELD(soundVal5, V),
    OKN_FIELD(soundVal5Pos, P),
    OKN_FIELD(scriptChunkPos, P),
    OKN_FIELD(objectChunkPos, P),
    OKN_FIELD(scriptTextPos, P),
    OKN_FIELD(entryMaterial, V),
    OKN_FIELD(weight, V),
    OKN_FIELD(weightPos, P),
    OKN_FIELD(thingSound, V),
    OKN_FIELD(thingSoundPos, P),
    OKN_FIELD(humanBehaviour, V),
    OKN_FIELD(humanBehaviourPos, P),
    OKN_FIELD(humanSex, V),
    OKN_FIELD(humanAggression, V),
    OKN_FIELD(humanAggressionPos, P),
};

#undef OKN_FIELD

}  // namespace

std::span<const EntryField> entryFields() { return kFields; }

}  // namespace okn::cli
