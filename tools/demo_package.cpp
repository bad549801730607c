// A sample ADDin package in the demo mission, with the mission files it
// patches: it adds a crate by the harbour, renames the birds' sound and
// marks the three other mission files. It places no files, so it applies
// wherever the demo mission is written.
#include "demo_parts.h"
#include "fixtures/package_builder.h"

namespace okn::demo {
namespace {

using namespace okn::fixture;

Placement byTheHarbour() {
  Placement p;
  p.x = -38;
  p.z = 26;
  return p;
}

Bytes harbourPack() {
  PackageSpec s;
  s.title = "Harbour Pack";
  s.mission = "demo";
  s.patches[0] = {{bytesOf("crates=0"), bytesOf("crates=1")}};
  s.patches[1] = {{bytesOf("CACHE v1"), bytesOf("CACHE v2")}};
  s.patches[2] = {{bytesOf("harbour:none"), bytesOf("harbour:crat")}};
  s.patches[3] = {{bytesOf("birds.wav"), bytesOf("gulls.wav")}};
  s.blockName = "Harbour_Crate";
  s.objectData = modelObject("Harbour_Crate", "crate.i3d", byTheHarbour()).encode();
  s.definitionData = definition("Harbour_Crate", 35, thingData(18.0f, 3)).encode();
  return buildPackage(s);
}

void package(DemoParts& d) {
  d.files.emplace_back("tree.klz", bytesOf("KLZ demo tree: crates=0\n"));
  d.files.emplace_back("cache.bin", bytesOf("CACHE v1 demo\n"));
  d.files.emplace_back("scene.4ds", bytesOf("4DS demo model harbour:none\n"));
  d.files.emplace_back("harbour_pack.okn", harbourPack());
}

Registration reg(80, package);

}  // namespace
}  // namespace okn::demo
