// The demo mission's race circuit: an oval of marker pairs east of the town,
// the track objects its rows name parked in a depot beside it, three race
// cameras and a check file with an entry for every track object.
#include <cmath>
#include <numbers>
#include <set>

#include "demo_parts.h"
#include "fixtures/circuit_builder.h"
#include "racing/check_file.h"
#include "racing/track_table.h"

namespace okn::demo {
namespace {

using namespace okn::fixture;

constexpr int kMarkedRows = 13;  // the start pair and TrackPoint1 .. TrackPoint12
constexpr float kCentreX = 150, kCentreZ = 120, kRadiusX = 70, kRadiusZ = 45, kHalfWidth = 5;

Placement at(float x, float y, float z) {
  Placement p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// Pair n sits on the oval, side A inside, side B outside.
void markers(std::vector<Chunk>& objects) {
  for (int n = 0; n < kMarkedRows; ++n) {
    double t = 2 * std::numbers::pi * n / kMarkedRows;
    float cx = static_cast<float>(std::cos(t)), sz = static_cast<float>(std::sin(t));
    auto side = [&](float grow) {
      return at(std::round(kCentreX + (kRadiusX + grow) * cx), 0, std::round(kCentreZ + (kRadiusZ + grow) * sz));
    };
    objects.push_back(modelObject(markerName(n, 'A'), "flag.i3d", side(-kHalfWidth)));
    objects.push_back(modelObject(markerName(n, 'B'), "flag.i3d", side(kHalfWidth)));
  }
}

// Every track object the marked rows name, camera-code objects included.
std::set<std::int32_t> namedTrackObjects() {
  TrackPointTable table;
  FillTrackTable(table);
  std::set<std::int32_t> numbers;
  for (int r = 0; r < kMarkedRows; ++r) {
    const TrackRow& row = table[r];
    for (std::int32_t n : {row.outerA, row.edgeA, row.middle1, row.middle2, row.middleShifted, row.edgeB, row.outerB})
      if (n != kNoTrackObject) numbers.insert(n);
    if (row.camCode != kNoCamera) numbers.insert(std::stoi(row.camCode.substr(0, 3)));
  }
  return numbers;
}

Bytes checkFile() {
  Bytes b;
  putU32(b, 1);
  putU32(b, kCheckEntries);
  for (std::uint32_t j = 0; j < kCheckEntries; ++j) {
    for (int i = 0; i < 3; ++i) putF32(b, 0.0f);
    putF32(b, 6.0f);  // the rest of an entry is the game's; the editor keeps it as it is
    putU32(b, j);
    b.insert(b.end(), 10, 0);
  }
  return b;
}

void circuit(DemoParts& d) {
  markers(d.objects);
  int i = 0;
  for (std::int32_t n : namedTrackObjects()) {  // parked in rows of twelve south of the oval
    float x = 112 + 3.0f * static_cast<float>(i % 12), z = 40 + 3.0f * static_cast<float>(i / 12);
    d.objects.push_back(modelObject(trackObjectName(n), "tr_cone.i3d", at(x, 0, z)));
    ++i;
  }
  for (int c = 1; c <= 3; ++c)
    d.objects.push_back(modelObject("race_cam" + std::to_string(c), "camera.i3d", at(100 + 4.0f * c, 8, 30)));
  d.files.emplace_back("check.bin", checkFile());
}

Registration reg(70, circuit);

}  // namespace
}  // namespace okn::demo
