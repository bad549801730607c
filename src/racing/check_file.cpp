/*
 * Checks a race's check file and copies track object positions from a scene into a copy of it.
 * puttrack first refuses an unsuitable check file, then finds every TR j as a whole name in one
 * pass over the scene and copies its 12 position bytes into entry j. Entries whose lookup fails
 * keep their old bytes and are recorded with the reason. skippedReport groups those records by
 * reason and writes consecutive entry numbers as ranges.
 */
#include "racing/check_file.h"

#include <algorithm>
#include <map>

#include "platform/refusal.h"
#include "racing/race_messages.h"
#include "racing/track_table.h"

namespace okn {
namespace {

// Runs of consecutive numbers become first and last joined by a dash: 0, 1, 2, 3, 5 gives the
// names of 0 and 3 with a dash, then the name of 5. Runs join only when the numbers ascend, as
// puttrack records them.
std::string ranges(const std::vector<std::uint32_t>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += trackObjectName(static_cast<std::int32_t>(numbers[i]));
    if (j > i) out += "-" + trackObjectName(static_cast<std::int32_t>(numbers[j]));
    i = j + 1;
  }
  return out;
}

const char* reasonText(Lookup why) {
  switch (why) {
    case Lookup::Missing: return "not found";
    case Lookup::NotAName: return "only found inside other text";
    case Lookup::NoPosition: return "not followed by a position";
    case Lookup::CutShort: return "the scene ends inside the position";
    case Lookup::Found: break;
  }
  return "";
}

}  // namespace

void checkCheckFile(const Bytes& check) {
  const std::string nothing = " Nothing was written.";
  // The first test is against the 8-byte start of the entries, so the count read at offset 4 below
  // always has its 4 bytes.
  if (check.size() < kCheckFirstEntry)
    throw Refusal(race::kWrongCheckFile, "",
                  "The destination file is only " + std::to_string(check.size()) +
                      " bytes long: a race's check.bin holds 552 entries." + nothing);
  if (std::uint32_t count = readU32(check, 4); count != kCheckEntries)
    throw Refusal(race::kWrongCheckFile, "",
                  "The destination file counts " + std::to_string(count) +
                      " entries (at offset 4); a race's check.bin holds 552." + nothing);
  // Only once the count is right is the full size of 16,568 bytes required.
  if (check.size() < kCheckMinSize)
    throw Refusal("**Sorry, check.bin is too short: its 552 entries need " + std::to_string(kCheckMinSize) +
                      " bytes, it has " + std::to_string(check.size()) + "! **",
                  "", "The file ends before its last entry; it may have been cut off when copied." + nothing);
}

PutTrackResult puttrack(const Bytes& scene, const Bytes& check, const ProgressFn& progress) {
  checkCheckFile(check);
  report(progress, 1, 0);
  PutTrackResult r;
  r.check = check;
  report(progress, 2, 0);
  std::vector<PositionLookup> found = trackObjectsByWholeName(scene, kCheckEntries, true);
  // found holds exactly one lookup per entry, so found[j] is in range for every j.
  for (std::uint32_t j = 0; j < kCheckEntries; ++j) {
    report(progress, static_cast<int>(j), static_cast<int>(j));
    const PositionLookup& l = found[j];
    if (l.status != Lookup::Found) {
      r.skipped.push_back({j, l.status});
      continue;
    }
    // Entry j starts at 8 + 30 j, e.g. entry 2 at 68; the position takes its first 12 bytes.
    std::size_t to = kCheckFirstEntry + kCheckEntrySize * j;
    // The 12 bytes go over as they stand, without a round trip through float.
    requireRange(scene, l.position, 12);
    requireRange(r.check, to, 12);
    std::copy_n(scene.begin() + static_cast<std::ptrdiff_t>(l.position), 12,
                r.check.begin() + static_cast<std::ptrdiff_t>(to));
    r.copied.push_back({j, readVec3(scene, l.position)});
  }
  return r;
}

std::string skippedReport(const std::vector<CheckSkip>& skipped) {
  std::map<Lookup, std::vector<std::uint32_t>> byReason;
  // The map orders reasons by their enum value, so the report lists Missing, NotAName, NoPosition,
  // then CutShort; Found never occurs because puttrack records only failed lookups.
  for (const CheckSkip& s : skipped) byReason[s.why].push_back(s.entry);
  std::string out;
  for (const auto& [why, numbers] : byReason) out += "\n" + std::string(reasonText(why)) + ": " + ranges(numbers);
  return out.empty() ? out : "Not copied into check.bin:" + out;
}

}  // namespace okn
