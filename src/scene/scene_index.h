#pragma once
// The scene index: the entries of the open scene (placed objects, then the
// scripts of the script section) with the file positions and values every
// command reads or rewrites. Positions are 1-based file positions.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/bytes.h"
#include "scene/more_values.h"

namespace okn {

struct IndexEntry {
  std::string name;      // List2 item text
  bool checked = false;  // the entry carries a script

  std::optional<std::uint32_t> entryChunkPos;  // 0x4010 object chunk
  bool noDataFlag = false;
  std::uint8_t objectKind = 255;

  std::optional<std::uint32_t> positionDataPos;
  std::optional<float> posX, posY, posZ;
  // Where the rotation and scale data were found: usually 18 and 40 bytes
  // behind the position, but an object may lack them or order them otherwise.
  std::optional<std::uint32_t> rotationDataPos, scaleDataPos;
  std::optional<float> rotB, rotC, rotA, rotD;  // file order
  std::optional<float> scaleX, scaleY, scaleZ;
  std::optional<std::string> modelName;  // only when the object's rest holds ".i3d"

  std::optional<float> lightR, lightG, lightB, lightPower;
  std::optional<std::uint32_t> lightColourPos, lightPowerPos;
  std::optional<std::int32_t> lightValue;

  std::optional<std::string> soundFile;
  std::optional<std::uint32_t> soundFilePos;
  std::optional<std::int32_t> soundType;
  std::optional<float> soundVal1, soundVal2, soundVal3, soundVal4, soundVal5;
  std::optional<std::uint32_t> soundTypePos, soundVal1Pos, soundVal2Pos, soundVal3Pos, soundVal4Pos, soundVal5Pos;

  std::optional<std::uint32_t> scriptChunkPos;  // 0xAE21 definition or 0xAE51 script
  std::optional<std::uint32_t> objectChunkPos;  // 0xAE24 data chunk holding a script
  std::optional<std::uint32_t> scriptTextPos;   // u32 text length before the text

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

struct SceneIndex {
  std::uint32_t openFileLen = 0;
  std::optional<std::uint32_t> ModelLenPos;
  std::optional<std::uint32_t> GesamtLängeScriptPos;
  std::optional<std::uint32_t> definitionSectionLen;
  std::optional<std::uint32_t> scriptSectionLenPos;
  int MerkePosGameInit = 0;
  int entryCount = 0;

  std::vector<IndexEntry> entries;  // List2
  std::vector<int> scriptListMap;   // List1 item k -> List2 number
  std::vector<int> thingListMap;    // List3 item k -> List2 number

  // Set when the scan ended early on a malformed file; the entries hold what
  // was filled up to then.
  std::optional<std::string> problem;
  // Chunks the scan could not read and passed over, each with its position;
  // the scan went on behind them.
  std::vector<std::string> skipped;

  MoreValues more;  // header, light, sound and human values beside the entries

  bool isSectionEntry(int i) const { return i >= MerkePosGameInit; }
};

// Progress of a scan: the step counter (0 to 51 shown) and the name last read.
struct IndexProgress {
  std::function<void(int progressStep)> step;
  std::function<void(std::string_view name, int definitionsRead)> nameRead;
};

// The List2 text the index makes of a name stored in a name chunk: a name
// of 44 characters or more (chunk length above 50) is cut to 8 characters.
std::string_view listedName(std::string_view name);

// The part of a definition name the index also matches against the list:
// the text before its first ".", or nullopt when it has none.
std::optional<std::string_view> definitionStem(std::string_view definitionName);

// Builds the index from a whole-file image. Never throws for malformed
// content: the scan stops and `problem` says where.
SceneIndex buildIndex(const Bytes& image, const IndexProgress& progress = {});

}  // namespace okn
