/*
 * Generates the benches' shared scene once and keeps it; each largeScenePath call rewrites it to
 * one fixed temporary file.
 */
#include <filesystem>

#include "bench/large_scene.h"
#include "fixtures/many_entry_scene.h"

namespace okn::bench {

using namespace okn::fixture;

const Bytes& largeScene() {
  static const Bytes cached = manyEntryScene({8000, 4, 300, 1});
  return cached;
}

std::string largeScenePath() {
  std::string path = (std::filesystem::temp_directory_path() / "ostrakon-bench-scene2.bin").string();
  writeFile(path, largeScene());
  return path;
}

}  // namespace okn::bench
