#pragma once
// The values of an index entry by what carries them: the placement of an
// object, a light, a sound, and the data of its definition. The index keeps
// each group in a table of its own (only the entries that have such values
// take room in it); EntryValues puts them together with the name and the
// chunk positions, for the writers, the property save and the insert request.
// A value the file does not hold stays empty.
#include <cstdint>
#include <optional>
#include <string>

namespace okn {

// Position, rotation and scale of an object, with where each chunk's body
// was found: usually 18 and 40 bytes behind the position, but an object may
// lack them or order them otherwise.
struct PlacementValues {
  std::optional<std::uint32_t> positionDataPos;
  std::optional<float> posX, posY, posZ;
  std::optional<std::uint32_t> rotationDataPos, scaleDataPos;
  std::optional<float> rotB, rotC, rotA, rotD;  // file order
  std::optional<float> scaleX, scaleY, scaleZ;
};

struct LightValues {
  std::optional<float> lightR, lightG, lightB, lightPower;
  std::optional<std::uint32_t> lightColourPos, lightPowerPos;
  std::optional<std::int32_t> lightValue;
};

// The sound's numbers; its file name is a name of its own.
struct SoundValues {
  std::optional<std::uint32_t> soundFilePos;
  std::optional<std::int32_t> soundType;
  std::optional<float> soundVal1, soundVal2, soundVal3, soundVal4, soundVal5;
  std::optional<std::uint32_t> soundTypePos, soundVal1Pos, soundVal2Pos, soundVal3Pos, soundVal4Pos, soundVal5Pos;
};

// What the definition data of a thing, a person or a door holds.
struct DefinitionValues {
  std::optional<std::uint8_t> entryMaterial;
  std::optional<float> weight;
  std::optional<std::uint32_t> weightPos;
  std::optional<std::uint8_t> thingSound;
  std::optional<std::uint32_t> thingSoundPos;
  std::optional<std::uint8_t> humanBehaviour;
  std::optional<std::uint32_t> humanBehaviourPos;
  std::optional<std::uint8_t> humanSex;
  std::optional<float> humanAggression;
  std::optional<std::uint32_t> humanAggressionPos;
};

// Every value of one entry, as plain fields. Positions are 1-based.
struct EntryValues : PlacementValues, LightValues, SoundValues, DefinitionValues {
  std::string name;      // List2 item text
  bool checked = false;  // the entry carries a script

  std::optional<std::uint32_t> entryChunkPos;  // 0x4010 object chunk
  bool noDataFlag = false;
  std::uint8_t objectKind = 255;

  std::optional<std::string> modelName;  // only when the object's rest holds ".i3d"
  std::optional<std::string> soundFile;

  std::optional<std::uint32_t> scriptChunkPos;  // 0xAE21 definition or 0xAE51 script
  std::optional<std::uint32_t> objectChunkPos;  // 0xAE24 data chunk holding a script
  std::optional<std::uint32_t> scriptTextPos;   // u32 text length before the text
};

}  // namespace okn
