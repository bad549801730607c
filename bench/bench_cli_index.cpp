// `ostrakon-cli index` on the 32 MB scene of 150,400 entries, as a ratio to
// a program that only reads the file (cat). The scene stays in the temporary
// folder, so that the same command can be timed with another build (the
// Windows one under Wine: scripts/compare-windows.sh --time).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_registry.h"
#include "fixtures/many_entry_scene.h"
#include "fixtures/scene_builder.h"

namespace okn::bench {
namespace {

void run() {
  const std::string path = (std::filesystem::temp_directory_path() / "ostrakon-bench-150k-scene2.bin").string();
  const Bytes image = fixture::manyEntryScene(fixture::kLoadScene);
  fixture::writeFile(path, image);
  const std::string cat = "cat " + path + " >/dev/null";
  const std::string index = std::string(OSTRAKON_CLI) + " index " + path + " >/dev/null";
  if (std::system(index.c_str()) != 0) {
    std::fprintf(stderr, "cli_index: %s failed\n", index.c_str());
    std::exit(1);
  }
  const double base = bestOf(5, [&] { (void)std::system(cat.c_str()); });
  const double cli = bestOf(5, [&] { (void)std::system(index.c_str()); });
  std::printf("cli_index: %s, %.1f MB; cat %.1f ms, ostrakon-cli index %.1f ms, ratio %.1f\n", path.c_str(),
              static_cast<double>(image.size()) / 1e6, base * 1e3, cli * 1e3, cli / base);
}

Register reg("cli_index", run);

}  // namespace
}  // namespace okn::bench
