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
#include "scene/entry_table.h"

namespace okn {

struct SceneIndex {
  std::uint32_t openFileLen = 0;
  std::optional<std::uint32_t> ModelLenPos;
  std::optional<std::uint32_t> GesamtLängeScriptPos;
  std::optional<std::uint32_t> definitionSectionLen;
  std::optional<std::uint32_t> scriptSectionLenPos;
  int MerkePosGameInit = 0;
  int entryCount = 0;

  EntryTable entries;              // List2
  std::vector<int> scriptListMap;   // List1 item k -> List2 number
  std::vector<int> thingListMap;    // List3 item k -> List2 number

  // Set when the scan ended early on a malformed file; the entries hold what
  // was filled up to then.
  std::optional<std::string> problem;
  // Chunks the scan could not read and passed over, each with its position;
  // the scan went on behind them.
  std::vector<std::string> skipped;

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
