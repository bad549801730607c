/*
 * Reads the StartPointA and StartPointB markers from a scene image, then walks the track table row
 * by row and writes each row's track objects into a copy of the image. Positions come from the
 * row's marker pair. cratetrack drives the rows. Walk finds all of a row's objects before any
 * write, logs each move and places the row's camera. placeRow is pure geometry: edges sit on the
 * markers, middle objects sit between them, outer objects sit 2 units beyond them, and a coded
 * object sits above one side. A failed lookup ends the walk with the earlier rows kept and a
 * reason in stop.
 */
#include "racing/track_points.h"

#include <cmath>

#include "platform/refusal.h"
#include "racing/race_messages.h"

namespace okn {
namespace {

// markerName(3, 'A') gives "TrackPoint3A".
std::string markerName(int n, char side) { return "TrackPoint" + std::to_string(n) + side; }

std::string stopText(const std::string& why, int row) {
  // The stop row is never written, so a stop at row 5 reads "rows 0 to 4 placed" and a stop at row
  // 0 reads "nothing placed".
  std::string placed = row == 0 ? "nothing placed" : "rows 0 to " + std::to_string(row - 1) + " placed";
  return "**Sorry, " + why + "! The walk stopped at row " + std::to_string(row) + ", " + placed + " **";
}

// The start markers sit right behind their name; anything else is refused
// before a byte is read or written.
Vec3 readStartMarker(const Bytes& source, const char* name, const char* missingText) {
  PositionLookup l = locateRightBehindName(source, name, false);
  const std::string nothing = "The marker pair StartPointA / StartPointB begins the circuit; nothing was written.";
  // Missing gets the caller's own text. Any other status that is not Found gets a generic refusal
  // built by describeLookup. Both throw before the walk starts.
  if (l.status == Lookup::Missing)
    throw Refusal(missingText, "", "The source file holds no object named " + std::string(name) + ". " + nothing);
  if (l.status != Lookup::Found)
    throw Refusal("**Sorry, " + describeLookup(name, l.status) + "! **", "", nothing);
  return readVec3(source, l.position);
}

// Writes one row. Every name of the row is located before the first write, so
// a row whose object is missing leaves the image as the rows before made it.
class Walk {
 public:
  // Lookups always read source_ and writes go to result_.image, which starts as a whole copy of
  // the source. The first match of each track-object number is found once, here.
  Walk(const Bytes& source, const TrackPointTable& table)
      : source_(source), table_(table), trackObjects_(firstTrackObjectMatches(source, kNoTrackObject)) {
    result_.image = source;
  }

  bool place(int row, const Vec3& a, const Vec3& b) {
    std::vector<RowPlacement> plan = placeRow(row, table_[row], a, b);
    std::vector<std::size_t> at;
    for (const RowPlacement& p : plan) {
      std::string name = trackObjectName(p.number);
      // Numbers 0 to 998 use the match found in the constructor. Any other number, the 999
      // placeholder included, is searched by name.
      PositionLookup l = p.number >= 0 && p.number < kNoTrackObject ? nameChunkAt(source_, trackObjects_[p.number])
                                                                     : locateByNameChunk(source_, name);
      // One unfound name ends the row before any write. The false result also ends cratetrack's
      // loop.
      if (l.status != Lookup::Found) return stop(describeLookup(name, l.status), row);
      at.push_back(l.position);
    }
    // The second pass writes in plan order, so moves keeps the order of the writes.
    for (std::size_t i = 0; i < plan.size(); ++i)
      move(row, plan[i].role, trackObjectName(plan[i].number), at[i], plan[i].at);
    result_.pairs.push_back({row, a, b});
    // With a camera code, the plan's last entry is the Coded one, so the camera takes the coded
    // object's raised position.
    if (table_[row].camCode != kNoCamera) placeCamera(row, plan.back().at);
    return true;
  }

  // Returns false so that place can end with return stop(...).
  bool stop(const std::string& why, int row) {
    result_.stop = stopText(why, row);
    return false;
  }

  // Moves the result out, so the Walk is spent after this call.
  TransformResult take() { return std::move(result_); }

 private:
  void move(int row, TrackRole role, const std::string& name, std::size_t off, const Vec3& to) {
    // from is read from the image, not the source, so it shows any earlier write of this walk at
    // that offset.
    result_.moves.push_back({row, role, name, readVec3(result_.image, off), to});
    writeVec3(result_.image, off, to);
  }

  // The camera counter grows with every coded row, found or not.
  void placeCamera(int row, const Vec3& at) {
    // camera_ starts at 1, so the first coded row looks for race_cam1, the next for race_cam2.
    std::string name = "race_cam" + std::to_string(camera_++);
    PositionLookup l = locateByNameChunk(source_, name);
    if (l.status == Lookup::Found)
      move(row, TrackRole::Camera, name, l.position, at);
    else
      result_.skippedCameras.push_back(describeLookup(name, l.status));
  }

  const Bytes& source_;
  const TrackPointTable& table_;
  std::vector<std::optional<std::size_t>> trackObjects_;  // first match of each "TR" + number
  TransformResult result_;
  int camera_ = 1;
};

}  // namespace

// Gives the label each role carries in the log. The empty string is reached only for a value
// outside the enum.
const char* roleName(TrackRole r) {
  switch (r) {
    case TrackRole::EdgeA: return "edgeA";
    case TrackRole::EdgeB: return "edgeB";
    case TrackRole::Middle1: return "middle1";
    case TrackRole::Middle2: return "middle2";
    case TrackRole::MiddleShifted: return "middleShifted";
    case TrackRole::OuterA: return "outerA";
    case TrackRole::OuterB: return "outerB";
    case TrackRole::Coded: return "camCode";
    case TrackRole::Camera: return "camera";
  }
  return "";
}

// Example: a=(10,0,4) and b=(-6,0,4) give dX=(10-6)/2=2, dZ=0 and alongX. Middle1 and Middle2 sit
// at (8,0,4), and MiddleShifted at (9,0,4). On a later row, OuterA x=12 and OuterB x=-8. On row 0,
// OuterA x=8 and OuterB x=-8.
std::vector<RowPlacement> placeRow(int row, const TrackRow& r, const Vec3& a, const Vec3& b) {
  std::vector<RowPlacement> out = {{TrackRole::EdgeA, r.edgeA, a}, {TrackRole::EdgeB, r.edgeB, b}};
  // Half the difference of the magnitudes, not of the values.
  float dX = std::fabs(std::fabs(a.x) - std::fabs(b.x)) / 2.0f;
  float dZ = std::fabs(std::fabs(a.z) - std::fabs(b.z)) / 2.0f;
  bool alongX = dX > dZ;  // a tie goes to z
  // Row 0 always gets middle objects. Other rows get them only when the middle1 column is filled,
  // and middle2 and middleShifted follow it.
  if (row == 0 || r.middle1 != kNoTrackObject) {
    Vec3 m{b.x < a.x ? a.x - dX : a.x + dX, b.y, b.z < a.z ? a.z - dZ : a.z + dZ};
    out.push_back({TrackRole::Middle1, r.middle1, m});
    out.push_back({TrackRole::Middle2, r.middle2, m});
    (alongX ? m.x : m.z) += 1.0f;
    out.push_back({TrackRole::MiddleShifted, r.middleShifted, m});
  }
  // Only the outerA column decides, and outerB is placed along with it.
  if (r.outerA != kNoTrackObject) {
    Vec3 oa = a, ob = b;
    float& ao = alongX ? oa.x : oa.z;
    float& bo = alongX ? ob.x : ob.z;
    float av = ao, bv = bo;
    if (row == 0) {  // side A toward zero, side B away from it
      ao = av < 0 ? av + 2.0f : av - 2.0f;
      bo = bv < 0 ? bv - 2.0f : bv + 2.0f;
    } else {  // each side away from the other
      ao = bv <= av ? av + 2.0f : av - 2.0f;
      bo = av <= bv ? bv + 2.0f : bv - 2.0f;
    }
    out.push_back({TrackRole::OuterA, r.outerA, oa});
    out.push_back({TrackRole::OuterB, r.outerB, ob});
  }
  if (r.camCode != kNoCamera) {
    // For "402L9": the 'L' picks side a, the number is 402 and the height is 9, so the object goes
    // to (a.x, a.y+9, a.z). Without an 'L', side b is used. std::stoi throws when the first
    // characters are not a number.
    const Vec3& side = r.camCode.find('L') != std::string::npos ? a : b;
    std::int32_t number = std::stoi(r.camCode.substr(0, 3));
    float height = static_cast<float>(r.camCode.back() - '0');
    out.push_back({TrackRole::Coded, number, {side.x, side.y + height, side.z}});
  }
  return out;
}

// Progress values 1 and 2 cover the two start markers, and cratetrack goes on from 3.
TransformResult CreateTrack1(const Bytes& source, const TrackPointTable& table, const ProgressFn& progress) {
  report(progress, 1, 0);
  Vec3 a = readStartMarker(source, "StartPointA", race::kStartAMissing);
  report(progress, 2, 0);
  Vec3 b = readStartMarker(source, "StartPointB", race::kStartBMissing);
  return cratetrack(source, table, a, b, progress);
}

TransformResult cratetrack(const Bytes& source, const TrackPointTable& table, const Vec3& startA,
                           const Vec3& startB, const ProgressFn& progress) {
  Walk walk(source, table);
  // Row n reports value n+3 and counter n+1, so row 109 reports 112, still within
  // kTransformProgressMax of 113.
  report(progress, 3, 1);
  if (!walk.place(0, startA, startB)) return walk.take();
  for (int n = 1; n < kTrackRows; ++n) {
    report(progress, n + 3, n + 1);
    PositionLookup a = locateByNameChunk(source, markerName(n, 'A'));
    // Only a Missing side A ends the walk with stop left nullopt. Any other status is recorded as
    // a stop at row n.
    if (a.status == Lookup::Missing) break;  // the markers ran out: the normal end
    if (a.status != Lookup::Found) {
      walk.stop(describeLookup(markerName(n, 'A'), a.status), n);
      break;
    }
    // Side B must be found. Any other status stops the walk, unlike side A.
    PositionLookup b = locateByNameChunk(source, markerName(n, 'B'));
    if (b.status != Lookup::Found) {
      walk.stop(describeLookup(markerName(n, 'B'), b.status), n);
      break;
    }
    if (!walk.place(n, readVec3(source, a.position), readVec3(source, b.position))) break;
  }
  return walk.take();
}

}  // namespace okn
