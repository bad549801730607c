// Writes the fuzz targets' seed scenes and packages from the test fixture
// builders: gen_corpus <fuzz/corpus>. The replay tests also feed the demo
// mission's scene and package from examples/demo.
#include <cstdio>
#include <filesystem>
#include <string>

#include "fixtures/circuit_builder.h"
#include "fixtures/package_builder.h"
#include "fixtures/scene_builder.h"
#include "scene/chunk.h"

namespace {

using namespace okn::fixture;

// A short circuit: three marker pairs, the first track objects and a few
// cameras, so that the seed stays small.
okn::Bytes smallCircuit() {
  CircuitSpec spec = straightCircuit(3);
  spec.trackObjects = {0, 1, 2, 3, 4, 5, 6, 7};
  spec.cameras = 3;
  return circuitScene(spec);
}

// A package with a patch in every section, a scene block and a file in
// every group.
okn::Bytes fullPackage() {
  PackageSpec spec;
  for (auto& section : spec.patches) section.push_back({{'k', 'e', 'y'}, {1, 2, 3, 4}});
  spec.blockName = "SeedBlock";
  spec.objectData = okn::makeChunk(okn::id::Object, okn::makeNameChunk(okn::id::Name, "SeedBlock"));
  spec.definitionData =
      okn::makeChunk(okn::id::Definition, okn::makeNameChunk(okn::id::DefinitionName, "SeedBlock"));
  const char* names[] = {"seed.4ds", "seed.wav", "seed.bmp", "seed_de.txt", "seed_en.txt", "check.bin"};
  for (int g = 0; g < 6; ++g) spec.groups[static_cast<std::size_t>(g)].push_back({names[g], {'x', 'y'}});
  return buildPackage(spec);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_corpus <fuzz/corpus>\n");
    return 2;
  }
  std::filesystem::path root(argv[1]);
  std::filesystem::create_directories(root / "scenes");
  writeFile((root / "scenes" / "sample.bin").string(), sampleScene());
  writeFile((root / "scenes" / "circuit.bin").string(), smallCircuit());
  std::filesystem::create_directories(root / "packages");
  writeFile((root / "packages" / "full.okn").string(), fullPackage());
  return 0;
}
