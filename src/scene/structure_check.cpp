/*
 * Walks the chunk tree from the root header and collects one message per length that does not fit
 * its parent. A run of siblings is abandoned at its first bad length, since the positions after it
 * cannot be found. Sections at the root are tiled, and so are the objects and definitions within
 * them. Each script chunk of a top-level script section also has its text length checked. A
 * missing object section is reported only when nothing else was found.
 */
#include "scene/structure_check.h"

#include "scene/chunk.h"
#include "scene/script_layout.h"

namespace okn {
namespace {

class Checker {
 public:
  explicit Checker(const Bytes& b) : b_(b) {}

  std::vector<std::string> run() {
    if (b_.size() < kHeader) {
      problems_.push_back("the file is too short for a root chunk (" + std::to_string(b_.size()) + " bytes)");
      return problems_;
    }
    std::uint32_t rootLen = readU32(b_, kRootLenField);
    if (rootLen != b_.size())
      problems_.push_back("root length " + std::to_string(rootLen) + " differs from the file length " +
                          std::to_string(b_.size()) + " at position 3");
    // Tiling stops at the shorter of the two lengths, so no read passes the file's end.
    std::size_t end = std::min<std::size_t>(rootLen, b_.size());
    // A root length below the header leaves nothing to tile; the length mismatch above is then the
    // only report.
    if (rootLen >= kHeader) tile(0, kHeader, end, true);
    // Every command of the editor works on the objects' section.
    if (problems_.empty() && !sawObjectSection_)
      problems_.push_back("the scene has no object section (chunk 0x4000), so no command can work on it");
    return problems_;
  }

 private:
  const Bytes& b_;
  std::vector<std::string> problems_;
  bool sawObjectSection_ = false;

  static bool hasChildren(std::uint16_t chunkId) {
    return chunkId == id::ObjectSection || chunkId == id::Object || chunkId == id::DefinitionSection ||
           chunkId == id::Definition || chunkId == id::ScriptSection;
  }

  // The children of [from, to) must follow one another and end exactly at `to`.
  void tile(std::size_t parent, std::size_t from, std::size_t to, bool isRoot) {
    std::size_t p = from;
    while (p < to) {
      if (to - p < kHeader) {
        problems_.push_back(std::to_string(to - p) + " bytes left over at the end of the chunk" + atPosition(parent));
        return;
      }
      std::uint16_t chunkId = readU16(b_, p);
      std::uint32_t len = readU32(b_, p + 2);
      // Comparing against to - p rather than adding to p keeps a huge length from wrapping; after
      // a bad length the next sibling's position is unknown, so the loop stops.
      if (len < kHeader || len > to - p) {
        problems_.push_back("chunk length " + std::to_string(len) +
                            (len < kHeader ? " is below 6" : " runs past the end of its parent") + atPosition(p));
        return;
      }
      ChunkRef c{p, chunkId, len};
      // Below the root only objects and definitions are entered; a section found there is passed
      // over as one chunk.
      bool descend = isRoot ? hasChildren(chunkId) : hasChildren(chunkId) && chunkId != id::ObjectSection &&
                                                         chunkId != id::DefinitionSection && chunkId != id::ScriptSection;
      if (descend) tile(c.off, c.body(), c.end(), false);
      // Script texts are checked only in a script section at the root.
      if (isRoot && chunkId == id::ScriptSection) checkScripts(c);
      if (isRoot && chunkId == id::ObjectSection) sawObjectSection_ = true;
      p = c.end();
    }
  }

  void checkScripts(const ChunkRef& section) {
    try {
      forEachChild(b_, section.body(), section.end(), [&](const ChunkRef& s) {
        if (s.id == id::Script && !scriptTextFits(s))
          problems_.push_back("script text length does not end at the end of the script chunk" + atPosition(s.off));
      });
    } catch (const FormatError&) {
      // already reported by tile()
    }
  }

  bool scriptTextFits(const ChunkRef& s) const {
    std::optional<ScriptLayout> layout = scriptLayout(b_, s);
    // A chunk that fits neither layout counts as a misfit too.
    return layout && scriptTextEndsChunk(b_, s, *layout);
  }
};

}  // namespace

std::vector<std::string> checkStructure(const Bytes& image) { return Checker(image).run(); }

}  // namespace okn
