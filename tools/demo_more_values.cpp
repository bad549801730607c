// The demo mission's further values: the scene header's view, and the
// harbour lamp's and sound's chunks as the editor inserts them (range,
// flags, sector; loop and sector).
#include <algorithm>
#include <stdexcept>

#include "demo_parts.h"

namespace okn::demo {
namespace {

using namespace okn::fixture;

// The block (0x4040 or 0x4060) of the object named `name`.
Chunk& blockOf(DemoParts& d, const std::string& name, std::uint16_t block) {
  for (Chunk& o : d.objects) {
    if (o.kids.size() < 2 || o.kids[1].data != nameChunk(0x0010, name).data) continue;
    auto it = std::find_if(o.kids.begin(), o.kids.end(), [&](const Chunk& c) { return c.id == block; });
    if (it != o.kids.end() && it->container) return *it;
  }
  throw std::runtime_error("the demo has no " + name + " with a block");
}

void moreValues(DemoParts& d) {
  d.header = {floats(0x3010, {75.0f}), floats(0x3011, {450.0f}), floats(0x3211, {0.5f, 900.0f})};
  Chunk& lamp = blockOf(d, "Lamp_Harbour", 0x4040);
  lamp.kids.push_back(floats(0x4044, {0.2f, 4.0f}));
  lamp.kids.push_back(u32Chunk(0x4045, 0x6B));
  lamp.kids.push_back(nameChunk(0x4046, "Primary sector"));
  Chunk& sound = blockOf(d, "Snd_Harbour", 0x4060);
  sound.kids.push_back(leaf(0x4066, {}));
  sound.kids.push_back(nameChunk(0xB200, "Primary sector"));
}

Registration reg(10, moreValues);

}  // namespace
}  // namespace okn::demo
