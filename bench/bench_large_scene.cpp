#include <filesystem>

#include "bench/large_scene.h"
#include "fixtures/scene_builder.h"

namespace okn::bench {

using namespace okn::fixture;

Bytes largeScene() {
  static Bytes cached;
  if (!cached.empty()) return cached;
  std::vector<Chunk> objects, defs, scripts;
  const std::string script = "dim_act 2\r\nlabel 1\r\n  wait 100\r\n  goto 1\r\nend\r\n";
  for (int i = 0; i < 8000; ++i) {
    Placement at;
    at.x = static_cast<float>(i % 100) * 4.0f;
    at.z = static_cast<float>(i / 100) * 4.0f;
    std::string name = "Obj" + std::to_string(i);
    switch (i % 4) {
      case 0: objects.push_back(lightObject(name, at, 0.5f, 0.5f, 0.5f, 2.0f)); break;
      case 1: objects.push_back(soundObject(name, at, "s.wav", 3, {1, 1, 1, 40, 50})); break;
      default: objects.push_back(modelObject(name, "m.i3d", at)); break;
    }
    if (i % 4 == 2 && defs.size() < 2000)
      defs.push_back(definition(name, 27, humanData(4, 3, 0.5f, 80.0f, script)));
  }
  for (int i = 0; i < 300; ++i) scripts.push_back(gameScript("Script" + std::to_string(i), script));
  cached = scene({objectSection(objects), definitionSection(defs), scriptSection(scripts)});
  return cached;
}

std::string largeScenePath() {
  std::string path = (std::filesystem::temp_directory_path() / "ostrakon-bench-scene2.bin").string();
  writeFile(path, largeScene());
  return path;
}

}  // namespace okn::bench
