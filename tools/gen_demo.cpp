// Writes the demo mission: scene2.bin and the other files the parts add.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "demo_parts.h"

namespace okn::demo {
namespace {
// A function-local static is built on first use, so Registration objects in other files can add to
// it during static initialisation whatever order those files initialise in.
std::vector<std::pair<int, Contribution>>& registry() {
  static std::vector<std::pair<int, Contribution>> all;
  return all;
}
}  // namespace
Registration::Registration(int order, Contribution c) { registry().emplace_back(order, c); }
}  // namespace okn::demo

int main(int argc, char** argv) {
  using namespace okn;
  std::string dir = argc > 1 ? argv[1] : "examples/demo";
  std::filesystem::create_directories(dir);
  auto& parts = demo::registry();
  // std::sort is not stable, so parts registered with the same order run in no fixed order among
  // themselves.
  std::sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a.first < b.first; });
  demo::DemoParts d;
  for (auto& [order, add] : parts) add(d);
  // The root holds a 16-byte 0x0100 chunk, then the header chunks, then the object, definition and
  // script sections, in that order.
  std::vector<fixture::Chunk> root = {fixture::otherChunk(0x0100, 16)};
  root.insert(root.end(), d.header.begin(), d.header.end());
  for (auto c : {fixture::objectSection(d.objects), fixture::definitionSection(d.definitions),
                 fixture::scriptSection(d.scripts)})
    root.push_back(c);
  Bytes sceneBytes = fixture::scene(root);
  fixture::writeFile(dir + "/scene2.bin", sceneBytes);
  std::printf("wrote %s/scene2.bin (%zu bytes)\n", dir.c_str(), sceneBytes.size());
  for (auto& [name, bytes] : d.files) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    // File names may hold subfolders, so each one's folder is created first.
    std::filesystem::create_directories(p.parent_path());
    fixture::writeFile(p.string(), bytes);
    std::printf("wrote %s (%zu bytes)\n", p.string().c_str(), bytes.size());
  }
  return 0;
}
