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

void run() {
  fixture::MissionFolder m;
  fixture::PackageSpec spec = fixture::missionPackage();
  spec.patches[3] = {{{'O', 'b', 'j', '4', '2'}, {'O', 'b', 'j', '4', '2'}}};
  spec.groups = {};
  std::string package = m.writePackage(spec);
  std::string copyPath = m.scene() + ".copy";
  double base = 1e300, apply = 1e300;
  QuietUi ui;
  for (int i = 0; i < 9; ++i) {
    commitFile(m.scene(), largeScene());  // untimed: a fresh mission each round
    std::filesystem::remove(m.scene() + ".sav");
    base = std::min(base, seconds([&] {
                      Bytes image = readWholeFile(m.scene());
                      buildIndex(image);
                      commitFile(copyPath, image);
                      commitFile(copyPath, readWholeFile(m.scene()));
                    }));
    apply = std::min(apply, seconds([&] {
                       if (addin::applyPackage(m.scene(), package, ui).ending != addin::Ending::Complete)
                         std::printf("addin: the package did not apply\n");
                     }));
  }
  std::printf("addin: %.1f MB scene; index + two commits %.2f ms, apply %.2f ms, ratio %.2f (goal <= 1.5)\n",
              static_cast<double>(largeScene().size()) / 1e6, base * 1e3, apply * 1e3, apply / base);
}

Register reg("addin", run);

}  // namespace
}  // namespace okn::bench
