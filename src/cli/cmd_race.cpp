// ostrakon-cli race transform SCENE | race puttrack SCENE CHECK: the circuit
// operations, printing what they moved or copied.
#include <cstdio>
#include <iostream>

#include "cli/command.h"
#include "cli/scene_file.h"
#include "platform/file_io.h"
#include "racing/check_file.h"
#include "racing/race_messages.h"
#include "racing/track_points.h"

namespace okn::cli {
namespace {

// %g keeps coordinates short: 1.5 prints as 1.5 and 1e7 as 1e+07. The 96-byte buffer holds three
// such numbers with their separators.
std::string show(const Vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
  return buf;
}

// The scene is loaded for change. FillTrackTable must fill the table before CreateTrack1 reads it.
int runTransform(const std::string& scenePath) {
  auto scene = loadScene(scenePath, Access::Change, false);
  const Bytes& source = scene->image;
  TrackPointTable table;
  FillTrackTable(table);
  TransformResult r = CreateTrack1(source, table);
  for (const TrackMove& m : r.moves)
    std::cout << "row " << m.row << "  " << roleName(m.role) << "  " << m.name << "  " << show(m.from) << " -> "
              << show(m.to) << "\n";
  for (const std::string& s : r.skippedCameras) std::cout << s << ": skipped\n";
  // The image is committed only when it changed, and before the stop check. Rows placed before a
  // missing object are kept while the exit is still 1.
  if (r.image != source) commitScene(*scene, r.image);
  if (r.stop) {
    std::cerr << *r.stop << "\n";
    return kFailed;
  }
  std::cout << race::kDone << "\n";
  return kOk;
}

// The check file is held and validated before the scene is read. The scene is read as plain bytes
// and is not written.
int runPutTrack(const std::string& scenePath, const std::string& checkPath) {
  HeldFile held = holdFile(checkPath, "check file");
  const Bytes& check = held.bytes;
  checkCheckFile(check);
  PutTrackResult r = puttrack(readInput(scenePath), check);
  for (const CheckCopy& c : r.copied)
    std::cout << "TR" << c.entry << " -> entry " << c.entry << "  " << show(c.position) << "\n";
  // Only the check file is rewritten, and only when a copy altered it. Skipped numbers are
  // reported after the done message and do not change the exit status.
  if (r.check != check) commitHeld(*held.file, r.check);
  std::cout << race::kDone << "\n";
  if (!r.skipped.empty()) std::cout << skippedReport(r.skipped) << "\n";
  return kOk;
}

int runRace(const std::vector<std::string>& argv) {
  Args a = parseArgs(argv, {}, {});
  const auto& p = a.positional;
  // The subcommand word and the argument count are matched together; any other combination is a
  // usage error.
  if (p.size() == 2 && p[0] == "transform") return runTransform(p[1]);
  if (p.size() == 3 && p[0] == "puttrack") return runPutTrack(p[1], p[2]);
  throw UsageError("expected 'transform SCENE' or 'puttrack SCENE CHECK'");
}

CommandRegistration reg{
    {"race", "place a circuit's track objects; fill check.bin",
     "Usage: ostrakon-cli race transform SCENE\n"
     "       ostrakon-cli race puttrack SCENE CHECK\n"
     "transform: moves the track objects (TR + number) and race cameras (race_cam + number) of SCENE onto\n"
     "  the marker pairs StartPointA/StartPointB, TrackPoint1A/TrackPoint1B, ... and prints every move.\n"
     "  The walk ends at the first missing TrackPoint n A. A missing object stops it: the rows placed so\n"
     "  far are written, the reason goes to stderr (exit 1).\n"
     "puttrack: copies the position of TR j in SCENE into entry j of CHECK (552 entries) and prints every\n"
     "  copy; numbers that are not in SCENE are skipped and listed at the end. SCENE is only read.\n"
     "Files are replaced atomically. Exit status: 0 done, 1 refused or stopped, 2 usage error.\n",
     runRace}};

}  // namespace
}  // namespace okn::cli
