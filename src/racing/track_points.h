#pragma once
// Placing the game's track objects and race cameras on the marker pairs of a
// circuit. Pure functions over the scene image: they return the new image and
// a log of what moved; the caller commits the image.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "racing/object_position.h"
#include "racing/track_table.h"
#include "scene/bytes.h"

namespace okn {

enum class TrackRole { EdgeA, EdgeB, Middle1, Middle2, MiddleShifted, OuterA, OuterB, Coded, Camera };
const char* roleName(TrackRole r);

struct TrackMove {
  int row = 0;
  TrackRole role = TrackRole::EdgeA;
  std::string name;
  Vec3 from, to;
};

struct MarkerPair {
  int row = 0;
  Vec3 a, b;
};

struct TransformResult {
  Bytes image;                      // the scene with the placed rows
  std::vector<MarkerPair> pairs;    // the marker pairs of the placed rows
  std::vector<TrackMove> moves;     // in the order they were written
  std::vector<std::string> skippedCameras;  // "race_cam3 not found", ...
  // Why the walk stopped before the markers ran out; the rows before it are
  // placed. nullopt when the walk ended normally ("done").
  std::optional<std::string> stop;
  int rowsPlaced() const { return static_cast<int>(pairs.size()); }
};

// Progress of a running operation: the progress bar's value and the counter
// box (0 leaves the box as it is). The window yields to its message loop here.
using ProgressFn = std::function<void(int value, int counter)>;

// Calls `progress` when there is one.
inline void report(const ProgressFn& progress, int value, int counter) {
  if (progress) progress(value, counter);
}

// The progress bar's maximum during a transform.
inline constexpr int kTransformProgressMax = 113;

// Reads the start pair (refuses with the start-marker messages when it is
// missing) and runs the walk over the table.
TransformResult CreateTrack1(const Bytes& source, const TrackPointTable& table, const ProgressFn& progress = {});

// The walk: row 0 on the start pair, then one row per "TrackPoint" n "A"/"B"
// pair until the first missing side A or row 109.
TransformResult cratetrack(const Bytes& source, const TrackPointTable& table, const Vec3& startA,
                           const Vec3& startB, const ProgressFn& progress = {});

// The positions one row gives its objects, in write order, by track-object
// number (the camera code's object included, the camera itself not).
struct RowPlacement {
  TrackRole role;
  std::int32_t number;
  Vec3 at;
};
std::vector<RowPlacement> placeRow(int row, const TrackRow& r, const Vec3& a, const Vec3& b);

}  // namespace okn
