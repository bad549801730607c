/*
 * Removes one placed object from a scene image. deleteEntry validates the entry and locates its
 * object chunk inside the object section and, when definitionGoesToo says so, its definition chunk
 * inside the definition section, all in the unchanged input. It then copies the image and cuts the
 * chunks with spliceRemove, passing the root and section length fields. Finally it trims the copy
 * to the root length. deletionEdit wraps this as a document edit that also picks the entry to
 * select afterwards.
 */
#include "mainwindow/object_deletion.h"

#include <algorithm>
#include <array>

#include "platform/refusal.h"
#include "scene/chunk.h"

namespace okn {
namespace {

// The chunk at the 1-based `pos`, which must be a child of `section`.
ChunkRef childAt(const Bytes& image, std::uint32_t pos, const ChunkRef& section, std::uint16_t expected,
                 const char* what) {
  // Index positions are 1-based. The chunk must start within the section's body, before its end.
  std::size_t off = toOffset(pos);
  if (off < section.body() || off >= section.end())
    throw FormatError(std::string(what) + " lies outside its section" + atPosition(off));
  ChunkRef c = readChunk(image, off, section.end());
  // A chunk of another id at the recorded place means the index and image disagree.
  if (c.id != expected) throw FormatError(std::string("no ") + what + " where the index recorded it" + atPosition(off));
  return c;
}

}  // namespace

bool definitionGoesToo(EntryView e) {
  if (!e.scriptChunkPos()) return false;  // nothing recorded: nothing to locate
  switch (e.objectKind()) {
    // These kinds always take their definition along.
    case 27: case 4: case 5: case 6: case 35:
      return true;
    default:
      // Other kinds take it only when checked or when the name holds "lina" in exactly that case.
      return e.checked() || e.name().find("lina") != std::string::npos;
  }
}

Deletion deleteEntry(const Bytes& image, const SceneIndex& index, int i) {
  // Refused are an index out of range, a section entry, an entry with no object chunk position,
  // and a scene with no object section recorded.
  if (i < 0 || i >= static_cast<int>(index.entries.size()) || index.isSectionEntry(i) ||
      !index.entries[i].entryChunkPos() || !index.ModelLenPos)
    throw Refusal("Could not be deleted!", "Delete Model",
                  "This entry is not an object of the scene's object section; only objects can be deleted.");
  EntryView e = index.entries[i];

  ChunkRef objects = sectionAt(image, *index.ModelLenPos, id::ObjectSection, "object section");
  ChunkRef object = childAt(image, *e.entryChunkPos(), objects, id::Object, "object chunk");

  std::optional<ChunkRef> definitions, definition;
  if (definitionGoesToo(e)) {
    // If the definition must go but the section is absent, FormatError is thrown before anything
    // is cut.
    if (!index.GesamtLängeScriptPos) throw FormatError("the scene has no definition section");
    definitions = sectionAt(image, *index.GesamtLängeScriptPos, id::DefinitionSection, "definition section");
    definition = childAt(image, *e.scriptChunkPos(), *definitions, id::Definition, "definition chunk");
  }

  // Everything is located in the unchanged image; cutting the later chunk
  // first keeps the earlier one's offset valid.
  Deletion out;
  out.image = image;
  out.objectLen = object.len;
  std::array<std::size_t, 2> objectFields{kRootLenField, objects.lenField()};
  auto cutObject = [&] { spliceRemove(out.image, object.off, object.len, objectFields); };
  if (definition) {
    std::array<std::size_t, 2> fields{kRootLenField, definitions->lenField()};
    // For example, with the object at 1200 and the definition at 5000, the definition is cut
    // first, so offset 1200 still points at the object.
    if (definition->off < object.off) cutObject();
    spliceRemove(out.image, definition->off, definition->len, fields);
    if (definition->off > object.off) cutObject();
    out.definitionLen = definition->len;
  } else {
    cutObject();
  }
  // Bytes behind the root's end do not survive: the file is cut to the root length.
  out.image.resize(std::min<std::size_t>(out.image.size(), readU32(out.image, kRootLenField)));
  return out;
}

std::unique_ptr<SceneEdit> deletionEdit(const SceneIndex& index, int i) {
  // An index out of range gives the name "Delete " alone, and deleteEntry refuses when the edit
  // runs.
  const std::string name = i >= 0 && i < static_cast<int>(index.entries.size()) ? std::string(index.entries[i].name()) : "";
  return makeEdit("Delete " + name, [i](const Bytes& image, const SceneIndex& at) {
    // `at` is the index when the edit runs. With 10 entries, deleting 9 selects 8, and deleting 3
    // selects 3, which is the former entry 4; a one-entry scene selects 0.
    return EditResult{deleteEntry(image, at, i).image, std::max(0, std::min(i, at.entryCount - 2))};
  });
}

}  // namespace okn
