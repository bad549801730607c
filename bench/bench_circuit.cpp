// The circuit operations on the large scene with a full circuit (110 marker
// pairs, 552 track objects) behind it, so that every name search runs through
// the whole file. The time per located name is compared with one memchr pass
// over the file.
#include <cstdio>
#include <cstring>

#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "fixtures/circuit_builder.h"
#include "racing/check_file.h"
#include "racing/track_points.h"

namespace okn::bench {
namespace {

void run() {
  Bytes scene = largeScene();
  Bytes circuit = fixture::circuitScene(fixture::straightCircuit(110));
  scene.insert(scene.end(), circuit.begin(), circuit.end());
  volatile std::size_t sink = 0;
  Bytes zeros(scene.size(), 0);  // memchr finds nothing in it: one full pass
  double pass = bestOf(7, [&] { sink = sink + (std::memchr(zeros.data(), 1, zeros.size()) != nullptr); });

  TrackPointTable table;
  FillTrackTable(table);
  std::size_t searches = 0;
  double transform = bestOf(3, [&] {
    TransformResult r = CreateTrack1(scene, table);
    searches = r.moves.size() + 2 * static_cast<std::size_t>(r.rowsPlaced());
    require(r.rowsPlaced() == 110, "the transform placed " + std::to_string(r.rowsPlaced()) + " rows, not 110");
  });
  Bytes check = fixture::checkFile();
  double put = bestOf(3, [&] {
    std::size_t copied = puttrack(scene, check).copied.size();
    require(copied > 0, "puttrack copied no name");
    sink = sink + copied;
  });

  std::printf("circuit: %.1f MB; memchr pass %.3f ms\n", static_cast<double>(scene.size()) / 1e6, pass * 1e3);
  const double perName = transform / (static_cast<double>(searches) * pass), perPut = put / (552.0 * pass);
  std::printf("  transform: %zu names located, %.1f ms, ratio per name %.2f (goal <= 3: %s)\n", searches,
              transform * 1e3, perName, verdict(perName, 3));
  std::printf("  puttrack: 552 names located without case, %.1f ms, ratio per name %.2f (goal <= 6: %s)\n", put * 1e3,
              perPut, verdict(perPut, 6));
}

Register reg("circuit", run);

}  // namespace
}  // namespace okn::bench
