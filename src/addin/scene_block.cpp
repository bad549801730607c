/*
 * Splices a package's scene block into a scene image. section() turns a length-field position
 * recorded in the SceneIndex into a checked ChunkRef. splice() hands the data to spliceInsert with
 * the root and section length fields so both grow by its size, turning its runtime_error into a
 * Refusal. insertSceneBlock splices the object data first, then finds the definition section. Its
 * recorded position is moved by the object data's size when it lay at or behind the object
 * section's end.
 */
#include "addin/scene_block.h"

#include <algorithm>

#include "platform/refusal.h"
#include "scene/ascii_case.h"
#include "scene/chunk.h"

namespace okn::addin {
namespace {

constexpr const char* kTitle = "scene2.bin";

// The section whose length field is at the 1-based position `lenPos`, checked
// to carry `chunkId` and to lie inside the image.
ChunkRef section(const Bytes& image, std::optional<std::uint32_t> lenPos, std::size_t shift, std::size_t threshold,
                 std::uint16_t chunkId, const std::string& what) {
  if (!lenPos || *lenPos < 3) throw Refusal("The scene has no " + what + "; the ADDin objects cannot be added.", kTitle);
  // The chunk starts at the 2-byte id in front of its length field; a position below 3 leaves no
  // room for that id.
  std::size_t off = toOffset(*lenPos) - 2;
  // Example: object section end 1000 and 200 object bytes inserted, so a definition section
  // recorded at 1500 is now read at 1700, while one at 400 stays put. With shift 0 and threshold
  // 0, nothing moves.
  if (off >= threshold) off += shift;
  // The bound is checked before readU16 reads the id; a different id means the index no longer
  // matches the image.
  if (off + kHeader > image.size() || readU16(image, off) != chunkId)
    throw Refusal("The " + what + " is no longer where the index found it" + atPosition(off) +
                      "; open the scene again before adding ADDin objects.",
                  kTitle);
  std::uint32_t len = readU32(image, off + 2);
  // The length must cover at least the header and fit in what remains of the image from off.
  if (len < kHeader || len > image.size() - off)
    throw Refusal("The " + what + " length " + std::to_string(len) + " runs past the end of the scene" +
                      atPosition(off) + ".",
                  kTitle);
  return ChunkRef{off, chunkId, len};
}

void splice(Bytes& image, std::size_t at, const Bytes& data, std::size_t sectionLenField) {
  // With no data, nothing is inserted and no length changes.
  if (data.empty()) return;
  std::size_t fields[] = {kRootLenField, sectionLenField};
  try {
    spliceInsert(image, at, data, fields);
  } catch (const std::runtime_error& e) {
    throw Refusal(std::string("The ADDin objects cannot be added: ") + e.what(), kTitle);
  }
}

}  // namespace

// No object data is inserted yet, so there is no shift.
std::size_t objectSectionEnd(const Bytes& image, const SceneIndex& index) {
  return section(image, index.ModelLenPos, 0, 0, id::ObjectSection, "object section").end();
}

bool blockPresent(const Bytes& image, std::size_t from, const std::string& blockName) {
  if (from > image.size()) return false;
  // A from equal to the image size gives an empty view, in which the name is not found.
  std::string_view tail(reinterpret_cast<const char*>(image.data()) + from, image.size() - from);
  return findIgnoringAsciiCase(tail, blockName) != std::string_view::npos;
}

// The image is taken by value and returned with the splices. Objects go in first because the
// definition section's shift is the object data's size.
Bytes insertSceneBlock(Bytes out, const SceneIndex& index, const SceneBlock& block) {
  ChunkRef objects = section(out, index.ModelLenPos, 0, 0, id::ObjectSection, "object section");
  std::size_t e = objects.end();
  splice(out, e, block.objectData, objects.lenField());
  if (block.definitionData.empty()) return out;
  ChunkRef defs = section(out, index.GesamtLängeScriptPos, block.objectData.size(), e, id::DefinitionSection,
                          "definition section");
  splice(out, defs.end(), block.definitionData, defs.lenField());
  return out;
}

}  // namespace okn::addin
