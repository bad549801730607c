#pragma once
// The demo mission is assembled from parts: the base scene (demo_scene.cpp)
// and contributions of the subsystems (demo_*.cpp), each registered here.
#include <string>
#include <utility>
#include <vector>

#include "fixtures/scene_builder.h"

namespace okn::demo {

struct DemoParts {
  std::vector<fixture::Chunk> header;  // root chunks before the object section
  std::vector<fixture::Chunk> objects, definitions, scripts;
  // Further files of the mission folder: name relative to it, content.
  std::vector<std::pair<std::string, Bytes>> files;
};

using Contribution = void (*)(DemoParts&);
struct Registration {
  Registration(int order, Contribution c);
};

}  // namespace okn::demo
