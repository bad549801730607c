// Applying a package that patches the large scene and adds an object with its
// definition, as a ratio to the work it cannot avoid: indexing the scene once
// and writing it twice (backup and new scene) by read + atomic commit.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "addin/apply.h"
#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "fixtures/mission_folder.h"
#include "fixtures/scene_builder.h"
#include "platform/file_io.h"
#include "scene/scene_index.h"

namespace okn::bench {
namespace {

struct QuietUi : addin::ApplyUi {
  void caption(int, const std::string&) override {}
  void progress(int) override {}
  void pause(double) override {}
  bool ask(const std::string&, const std::string&) override { return true; }
};

// Each round starts from a fresh mission folder (untimed), so that every
// round patches, backs up and places the same files.
void run() {
  fixture::PackageSpec spec = fixture::missionPackage();
  spec.patches[3] = {{{'O', 'b', 'j', '4', '2'}, {'O', 'b', 'j', '4', '2'}}};
  spec.groups = {};
  double base = 1e300, apply = 1e300;
  std::size_t written = 0;
  QuietUi ui;
  for (int i = 0; i < 9; ++i) {
    fixture::MissionFolder m;
    const std::string package = m.writePackage(spec);
    const std::string copyPath = m.scene() + ".copy";
    commitFile(m.scene(), largeScene());
    base = std::min(base, seconds([&] {
                      Bytes image = readWholeFile(m.scene());
                      buildIndex(image);
                      commitFile(copyPath, image);
                      commitFile(copyPath, readWholeFile(m.scene()));
                    }));
    addin::ApplyResult r;
    apply = std::min(apply, seconds([&] { r = addin::applyPackage(m.scene(), package, ui); }));
    require(r.ending == addin::Ending::Complete, "the package did not apply");
    require(i == 0 || r.written.size() == written, "a round wrote other files than the first");
    written = r.written.size();
  }
  const double ratio = apply / base;
  std::printf("addin: %.1f MB scene; index + two commits %.2f ms, apply (%zu files written) %.2f ms, ratio %.2f "
              "(goal <= 1.5: %s)\n",
              static_cast<double>(largeScene().size()) / 1e6, base * 1e3, written, apply * 1e3, ratio,
              verdict(ratio, 1.5));
}

Register reg("addin", run);

}  // namespace
}  // namespace okn::bench
