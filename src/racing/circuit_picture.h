#pragma once
// What the top view of a circuit shows: the marker pairs and the objects a
// transform moves, either where they stood before it or where it put them.
#include <string>
#include <vector>

#include "racing/track_points.h"

namespace okn {

struct CircuitItem {
  std::string name;
  TrackRole role = TrackRole::EdgeA;
  Vec3 at;
};

struct CircuitPicture {
  std::vector<MarkerPair> pairs;
  std::vector<CircuitItem> items;  // one per object, track objects and cameras
};

// Each moved object at its first "from" (before) or its last "to" (after).
CircuitPicture pictureBefore(const TransformResult& r);
CircuitPicture pictureAfter(const TransformResult& r);

}  // namespace okn
