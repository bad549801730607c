// libFuzzer target: the scene index and the structure check on any bytes.
#include <cstdint>
#include <cstddef>

#include "scene/scene_index.h"
#include "scene/structure_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  okn::Bytes image(data, data + size);
  okn::SceneIndex idx = okn::buildIndex(image);
  if (idx.entryCount != static_cast<int>(idx.entries.size())) __builtin_trap();
  okn::checkStructure(image);
  return 0;
}
