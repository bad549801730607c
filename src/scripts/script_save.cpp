#include "scripts/script_save.h"

#include <algorithm>
#include <limits>

#include "platform/refusal.h"
#include "scene/chunk.h"
#include "scene/script_layout.h"

namespace okn {
namespace {

constexpr std::uint32_t kMaxTextLen = std::numeric_limits<std::int32_t>::max();

struct TextRecord {
  std::size_t lenOff = 0;  // offset of the u32 text length
  std::uint32_t len = 0;
  std::size_t textOff() const { return lenOff + 4; }
};

EntryView scriptEntry(const SceneIndex& index, int entry) {
  if (entry < 0 || entry >= static_cast<int>(index.entries.size()))
    throw Refusal("Entry " + std::to_string(entry) + " is not in the list", "Script");
  EntryView e = index.entries[static_cast<std::size_t>(entry)];
  if (!e.checked() || !e.scriptTextPos() || !e.scriptChunkPos())
    throw Refusal("Entry " + std::to_string(entry) + " carries no script", "Script");
  return e;
}

TextRecord textRecord(const Bytes& image, EntryView e) {
  TextRecord r;
  r.lenOff = toOffset(*e.scriptTextPos());
  if (*e.scriptTextPos() == 0 || r.lenOff > image.size() || image.size() - r.lenOff < 4)
    throw FormatError("script text length" + atPosition(r.lenOff) + " lies past the end of the file");
  r.len = readU32(image, r.lenOff);
  if (r.len > kMaxTextLen || r.len > image.size() - r.textOff())
    throw FormatError("script text of length " + std::to_string(r.len) + atPosition(r.lenOff) +
                      " runs past the end of the file");
  return r;
}

// The length fields to correct when the text changes size: every chunk that
// encloses the text record, from the root inward. They must include the
// chunks the index recorded for the entry (the section, the script chunk or
// the definition and its data chunk), the innermost last, or the index does
// not describe this file.
std::vector<std::size_t> lengthFieldsFor(const Bytes& image, const SceneIndex& index, int entry, const TextRecord& r) {
  EntryView e = index.entries[static_cast<std::size_t>(entry)];
  std::uint32_t rootLen = readU32(image, kRootLenField);
  if (rootLen != image.size())
    throw FormatError("root length " + std::to_string(rootLen) + " differs from the file length " +
                      std::to_string(image.size()) + " at position 3");
  std::vector<std::size_t> expected;
  auto lenFieldOf = [](std::optional<std::uint32_t> chunkPos) { return toOffset(*chunkPos) + 2; };
  if (index.isSectionEntry(entry)) {
    if (!index.scriptSectionLenPos) throw FormatError("the scene has no script section");
    expected = {toOffset(*index.scriptSectionLenPos), lenFieldOf(e.scriptChunkPos())};
  } else {
    if (!index.GesamtLängeScriptPos || !e.objectChunkPos())
      throw FormatError("the script of entry " + std::to_string(entry) + " lies outside a definition");
    expected = {toOffset(*index.GesamtLängeScriptPos), lenFieldOf(e.scriptChunkPos()), lenFieldOf(e.objectChunkPos())};
  }
  std::vector<std::size_t> fields = enclosingLengthFields(image, r.lenOff, 4 + static_cast<std::size_t>(r.len));
  bool chainMatches = !fields.empty() && fields.front() == 2 && fields.back() == expected.back();
  for (std::size_t f : expected) chainMatches = chainMatches && std::count(fields.begin(), fields.end(), f) == 1;
  if (!chainMatches)
    throw FormatError("the script text" + atPosition(r.lenOff) + " does not lie in the chunk" +
                      atPosition(expected.back() - 2) + " the index recorded for it");
  return fields;
}

}  // namespace

Bytes storedScriptText(const Bytes& image, const SceneIndex& index, int entry) {
  std::string_view text = storedScriptBytes(image, index, entry);
  return Bytes(text.begin(), text.end());
}

std::string_view storedScriptBytes(const Bytes& image, const SceneIndex& index, int entry) {
  TextRecord r = textRecord(image, scriptEntry(index, entry));
  return {reinterpret_cast<const char*>(image.data()) + r.textOff(), r.len};
}

ScriptSave saveScript(const Bytes& image, const SceneIndex& index, int entry, const Bytes& text) {
  EntryView e = scriptEntry(index, entry);
  TextRecord r = textRecord(image, e);
  ScriptSave out;
  if (r.len == 0) return out;  // an empty stored script is never rewritten
  if (text.size() > kMaxTextLen) throw Refusal("The script is too long to store", "Script");
  // An object's script is found in its definition by how it starts; a text
  // that starts otherwise would be saved and then lost from the lists.
  if (e.objectChunkPos() && !text.empty() && !startsLikeEmbeddedScript(text.data(), text.size()))
    throw Refusal("This script cannot be stored as it starts", "Script",
                  "An object's script must start with a line break or with four characters that are not tabs "
                  "or other control characters; otherwise the scene no longer finds it as a script. Add a line "
                  "break at its start. The script was not saved.");
  std::vector<std::size_t> fields = lengthFieldsFor(image, index, entry, r);

  out.writtenText = text;
  if (text.size() == r.len) {
    out.mode = SaveMode::noDiffLength;
    out.image = image;
    std::copy(text.begin(), text.end(), out.image.begin() + static_cast<std::ptrdiff_t>(r.textOff()));
    return out;
  }

  out.mode = SaveMode::DiffLengthLarge;
  // A section script is never left empty: the game expects a text there.
  if (text.empty() && index.isSectionEntry(entry)) out.writtenText = {'/', '/'};
  const Bytes& t = out.writtenText;
  out.diff = static_cast<std::int64_t>(t.size()) - static_cast<std::int64_t>(r.len);

  // Replace the old text by the new one: overwrite what both share, then
  // splice the rest in or out, correcting every enclosing length.
  out.image.reserve(image.size() + static_cast<std::size_t>(std::max<std::int64_t>(out.diff, 0)));
  out.image.assign(image.begin(), image.end());
  std::size_t common = std::min<std::size_t>(t.size(), r.len);
  std::copy(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(common),
            out.image.begin() + static_cast<std::ptrdiff_t>(r.textOff()));
  if (out.diff > 0)
    spliceInsert(out.image, r.textOff() + r.len, std::span(t).subspan(common), fields);
  else
    spliceRemove(out.image, r.textOff() + t.size(), r.len - t.size(), fields);
  writeU32(out.image, r.lenOff, static_cast<std::uint32_t>(t.size()));
  return out;
}

std::unique_ptr<SceneEdit> scriptSaveEdit(const SceneIndex& index, int entry, Bytes text) {
  const std::string name =
      entry >= 0 && entry < static_cast<int>(index.entries.size()) ? std::string(index.entries[entry].name()) : "";
  return makeEdit("Save Script " + name, [entry, text = std::move(text)](const Bytes& image, const SceneIndex& at) {
    ScriptSave saved = saveScript(image, at, entry, text);
    if (saved.mode == SaveMode::Nothing) return EditResult{image, entry};
    return EditResult{std::move(saved.image), entry};
  });
}

}  // namespace okn
