#pragma once
// Every value of an index entry by its name, in the order `index` prints
// them: the one place that knows how each is read from an entry. The
// index's JSON and the scene diff both go through it.
#include <cstddef>
#include <span>
#include <string_view>

#include "cli/field_value.h"
#include "scene/scene_index.h"

namespace okn::cli {

// What a field holds: a value of the scene, or where in the file a value
// lies (which moves whenever something before it changes length).
enum class FieldRole { Value, FilePosition };

// One row per value: its name, its role and how it is read from the entry
// `e`. A value read another way than by the accessor of its name says so:
//   X(posX, Value, e.position().x)
#define OKN_ENTRY_FIELDS(X)                                   \
  X(name, Value, e.name())                                    \
  X(checked, Value, e.checked())                              \
  X(entryChunkPos, FilePosition, e.entryChunkPos())           \
  X(noDataFlag, Value, e.noDataFlag())                        \
  X(objectKind, Value, e.objectKind())                        \
  X(positionDataPos, FilePosition, e.positionDataPos())       \
  X(posX, Value, e.posX())                                    \
  X(posY, Value, e.posY())                                    \
  X(posZ, Value, e.posZ())                                    \
  X(rotationDataPos, FilePosition, e.rotationDataPos())       \
  X(rotB, Value, e.rotB())                                    \
  X(rotC, Value, e.rotC())                                    \
  X(rotA, Value, e.rotA())                                    \
  X(rotD, Value, e.rotD())                                    \
  X(scaleDataPos, FilePosition, e.scaleDataPos())             \
  X(scaleX, Value, e.scaleX())                                \
  X(scaleY, Value, e.scaleY())                                \
  X(scaleZ, Value, e.scaleZ())                                \
  X(modelName, Value, e.modelName())                          \
  X(lightR, Value, e.lightR())                                \
  X(lightG, Value, e.lightG())                                \
  X(lightB, Value, e.lightB())                                \
  X(lightPower, Value, e.lightPower())                        \
  X(lightColourPos, FilePosition, e.lightColourPos())         \
  X(lightPowerPos, FilePosition, e.lightPowerPos())           \
  X(lightValue, Value, e.lightValue())                        \
  X(soundFile, Value, e.soundFile())                          \
  X(soundFilePos, FilePosition, e.soundFilePos())             \
  X(soundType, Value, e.soundType())                          \
  X(soundTypePos, FilePosition, e.soundTypePos())             \
  X(soundVal1, Value, e.soundVal1())                          \
  X(soundVal1Pos, FilePosition, e.soundVal1Pos())             \
  X(soundVal2, Value, e.soundVal2())                          \
  X(soundVal2Pos, FilePosition, e.soundVal2Pos())             \
  X(soundVal3, Value, e.soundVal3())                          \
  X(soundVal3Pos, FilePosition, e.soundVal3Pos())             \
  X(soundVal4, Value, e.soundVal4())                          \
  X(soundVal4Pos, FilePosition, e.soundVal4Pos())             \
  X(soundVal5, Value, e.soundVal5())                          \
  X(soundVal5Pos, FilePosition, e.soundVal5Pos())             \
  X(scriptChunkPos, FilePosition, e.scriptChunkPos())         \
  X(objectChunkPos, FilePosition, e.objectChunkPos())         \
  X(scriptTextPos, FilePosition, e.scriptTextPos())           \
  X(entryMaterial, Value, e.entryMaterial())                  \
  X(weight, Value, e.weight())                                \
  X(weightPos, FilePosition, e.weightPos())                   \
  X(thingSound, Value, e.thingSound())                        \
  X(thingSoundPos, FilePosition, e.thingSoundPos())           \
  X(humanBehaviour, Value, e.humanBehaviour())                \
  X(humanBehaviourPos, FilePosition, e.humanBehaviourPos())   \
  X(humanSex, Value, e.humanSex())                            \
  X(humanAggression, Value, e.humanAggression())              \
  X(humanAggressionPos, FilePosition, e.humanAggressionPos())

struct EntryField {
  std::string_view name;
  FieldRole role;
  FieldValue (*read)(EntryView);
};

std::span<const EntryField> entryFields();

// Calls visit(k, value) with each value of the entry in the order of
// entryFields(), as its accessor returns it (an optional where an entry may
// lack it), with no call through the table: for a caller that goes through
// every entry.
template <class Visit>
void visitEntryFields(EntryView e, Visit&& visit) {
  std::size_t k = 0;
#define OKN_VISIT_FIELD(field, role, read) visit(k++, read);
  OKN_ENTRY_FIELDS(OKN_VISIT_FIELD)
#undef OKN_VISIT_FIELD
}

}  // namespace okn::cli
