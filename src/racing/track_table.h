#pragma once
// The track table: which of the game's track objects (named "TR" + number)
// sit on each marker pair of a circuit, and where the row's race camera goes.
#include <array>
#include <cstdint>
#include <string>

namespace okn {

// Placeholder for "no object" in a track-table column.
inline constexpr std::int32_t kNoTrackObject = 999;
// Code of a row without a camera.
inline constexpr const char* kNoCamera = "99999";

struct TrackRow {
  std::int32_t outerA = 0, edgeA = 0, middle1 = 0, middle2 = 0, middleShifted = 0, edgeB = 0, outerB = 0;
  // "99999", or three digits (a track-object number), a side letter and a
  // height digit, such as "402L9".
  std::string camCode;
};

// Rows 0 to 109 belong to the marker pairs 0 to 109; row 110 stays empty.
inline constexpr int kTrackRows = 110;
using TrackPointTable = std::array<TrackRow, kTrackRows + 1>;

// (Re)writes rows 0 to 109 of the table with the game's circuit layout.
void FillTrackTable(TrackPointTable& table);

// "TR" + decimal number, as the game names its track objects.
std::string trackObjectName(std::int32_t number);

}  // namespace okn
