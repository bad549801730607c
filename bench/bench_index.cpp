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
  volatile std::size_t sink = 0;
  double base = bestOf(7, [&] {
    Bytes b = readWholeFile(path);
    sink = sink + (std::memchr(b.data(), 0xEE, b.size()) != nullptr);
  });
  int entries = 0;
  double index = bestOf(7, [&] {
    Bytes b = readWholeFile(path);
    entries = buildIndex(b).entryCount;
  });
  std::printf("index: %d entries, %.1f MB; read+memchr %.2f ms, read+index %.2f ms, ratio %.2f (goal <= 2)\n", entries,
              static_cast<double>(largeScene().size()) / 1e6, base * 1e3, index * 1e3, index / base);
}

Register reg("index", run);

}  // namespace
}  // namespace okn::bench
