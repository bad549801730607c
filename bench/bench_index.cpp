// Index time of the large scene as a ratio to reading the file and scanning
// it once with memchr.
#include <cstdio>
#include <cstring>

#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "platform/file_io.h"
#include "scene/scene_index.h"

namespace okn::bench {
namespace {

void run() {
  std::string path = largeScenePath();
  // Writing to this volatile keeps each memchr result observable, so the scan cannot be dropped.
  volatile std::size_t sink = 0;
  double base = bestOf(7, [&] {
    Bytes b = readWholeFile(path);
    sink = sink + (std::memchr(b.data(), 0xEE, b.size()) != nullptr);
  });
  // The expected count comes untimed from the cached image; every timed round must rebuild it from
  // the file.
  const int want = buildIndex(largeScene()).entryCount;
  require(want >= 8000, "the scene gives " + std::to_string(want) + " entries, not 8000 or more");
  double index = bestOf(7, [&] {
    Bytes b = readWholeFile(path);
    SceneIndex idx = buildIndex(b);
    require(!idx.problem && idx.entryCount == want, "the index stopped early or lost entries");
  });
  // Both figures include the read, so the ratio shows indexing against one scan: 6 ms over 3 ms
  // gives 2.00, meeting goal 3 but not stretch 1.5.
  const double ratio = index / base;
  std::printf("index: %d entries, %.1f MB; read+memchr %.2f ms, read+index %.2f ms, ratio %.2f "
              "(goal <= 3: %s; stretch <= 1.5: %s)\n",
              want, static_cast<double>(largeScene().size()) / 1e6, base * 1e3, index * 1e3, ratio,
              verdict(ratio, 3), verdict(ratio, 1.5));
}

Register reg("index", run);

}  // namespace
}  // namespace okn::bench
