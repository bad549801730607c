#pragma once
// Filling the race's check file from the scene: the position of track object
// TR j is copied, byte for byte, into entry j. Pure function over the two
// images; the caller commits the new check file, the scene is only read.
#include <string>
#include <vector>

#include "racing/object_position.h"
#include "racing/track_points.h"
#include "scene/bytes.h"

namespace okn {

inline constexpr std::uint32_t kCheckEntries = 552;
inline constexpr std::size_t kCheckEntrySize = 30;
inline constexpr std::size_t kCheckFirstEntry = 8;
inline constexpr std::size_t kCheckMinSize = kCheckFirstEntry + kCheckEntries * kCheckEntrySize;  // 16,568
// The progress bar's maximum during a Put Track.
inline constexpr int kPutTrackProgressMax = 554;

struct CheckCopy {
  std::uint32_t entry = 0;
  Vec3 position;  // the copied bytes read as floats, for the log
};

struct CheckSkip {
  std::uint32_t entry = 0;
  Lookup why = Lookup::Missing;
};

struct PutTrackResult {
  Bytes check;                   // the new check file
  std::vector<CheckCopy> copied;
  std::vector<CheckSkip> skipped;  // never written from a failed search
};

// Refuses a check file whose entry count is not 552 ("wrong check.bin") or
// that is too short for its entries, before anything is written.
void checkCheckFile(const Bytes& check);

PutTrackResult puttrack(const Bytes& scene, const Bytes& check, const ProgressFn& progress = {});

// The skipped entries by reason, numbers as ranges: "not found: TR0-TR3, TR5".
// Empty when nothing was skipped.
std::string skippedReport(const std::vector<CheckSkip>& skipped);

}  // namespace okn
