// Saving a script 3 bytes longer in the large scene (read, splice, atomic
// commit) as a ratio to copying the file the same way (read, atomic commit),
// and the in-memory part alone as a ratio to copying the image.
#include <algorithm>
#include <cstdio>

#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "platform/file_io.h"
#include "scene/scene_index.h"
#include "scripts/script_save.h"

namespace okn::bench {
namespace {

void run() {
  std::string path = largeScenePath();
  std::string copyPath = path + ".copy";
  SceneIndex index = buildIndex(largeScene());
  // A section script in the middle of the section, so that a real tail moves.
  int entry = index.MerkePosGameInit + (index.entryCount - index.MerkePosGameInit) / 2;
  Bytes text = storedScriptText(largeScene(), index, entry);
  text.insert(text.end(), {'/', '/', '/'});

  // Interleaved, best of 15 each: both are dominated by the flush to disk.
  double copy = 1e300, save = 1e300;
  for (int i = 0; i < 15; ++i) {
    copy = std::min(copy, seconds([&] { commitFile(copyPath, readWholeFile(path)); }));
    commitFile(path, largeScene());  // back to the stored text, untimed
    save = std::min(save, seconds([&] { commitFile(path, saveScript(readWholeFile(path), index, entry, text).image); }));
  }
  std::remove(copyPath.c_str());
  const Bytes saved = readWholeFile(path);
  require(storedScriptText(saved, buildIndex(saved), entry) == text, "the saved scene does not hold the longer text");
  std::printf("script save: %.1f MB; read+commit copy %.2f ms, save 3 bytes longer %.2f ms, ratio %.2f "
              "(goal <= 2: %s)\n",
              static_cast<double>(largeScene().size()) / 1e6, copy * 1e3, save * 1e3, save / copy,
              verdict(save / copy, 2));

  // The same without the disk, whose flush makes the figures above vary.
  Bytes image = largeScene();
  volatile std::size_t sink = 0;
  double memCopy = bestOf(15, [&] { sink = sink + Bytes(image).size(); });
  double memSave = bestOf(15, [&] { sink = sink + saveScript(image, index, entry, text).image.size(); });
  require(sink > 0, "the splice made no bytes");
  std::printf("script save in memory: copy %.2f ms, splice %.2f ms, ratio %.2f\n", memCopy * 1e3, memSave * 1e3,
              memSave / memCopy);
}

Register reg("script_save", run);

}  // namespace
}  // namespace okn::bench
