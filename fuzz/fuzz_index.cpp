// libFuzzer target: the scene index and the structure check on any bytes.
// Every position the index records must lie inside the file and inside the
// chunk it belongs to.
#include <cstdint>
#include <cstddef>

#include "fixtures/index_invariants.h"
#include "scene/scene_index.h"
#include "scene/structure_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  okn::Bytes image(data, data + size);
  okn::SceneIndex idx = okn::buildIndex(image);
  if (!okn::fixture::indexFaults(image, idx).empty()) __builtin_trap();
  okn::checkStructure(image);
  return 0;
}
