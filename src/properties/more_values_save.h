#pragma once
// Showing and saving the "More values" of an entry or of the scene header:
// each value as the texts its fields show, the checks of a changed value
// with their prompts, and the save that writes only the changed values'
// bytes where the index found them. Turning a sound's loop on or off is the
// one change of length: its empty chunk is put in or taken out.
#include <memory>
#include <string>
#include <vector>

#include "scene/bytes.h"
#include "scene/more_values.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

namespace okn::props {

// The "entry" whose values are the scene header's.
inline constexpr int kSceneHeader = -1;

// The values of entry i (or of the header), nullopt when it carries none.
std::optional<MoreSet> moreSetOf(const Bytes& image, const SceneIndex& index, int i);

// The group of values the panel shows for entry i: the kind's group when the
// entry carries values of it.
std::optional<MoreGroup> moreGroupOf(const Bytes& image, const SceneIndex& index, int i);

// How the texts of a change are given: as the panel shows them (angles in
// degrees, flags in hexadecimal) or as the file stores them (ostrakon-cli).
enum class MoreUnits { Shown, Stored };

// The texts a value shows, one per part: a number each, a type's number, the
// flags ("0x6B"), the text, the loop ("true" or "false").
std::vector<std::string> moreTexts(const MoreField& f, const MoreValue& v, MoreUnits units = MoreUnits::Shown);

struct MoreChange {
  std::size_t field;               // in kMoreFields
  std::vector<std::string> parts;  // one text per part, as moreTexts gives them
};

// "0.5,6" split at its commas, for ostrakon-cli.
std::vector<std::string> splitParts(const std::string& text);

// Checks every change and writes the changed values for entry i (or the
// header). Throws Refusal (prompt, title = the value's caption) for the first
// refused one; nothing is written then. A change whose texts equal the
// value's own writes nothing.
Bytes saveMoreValues(const Bytes& image, const SceneIndex& index, int i, const std::vector<MoreChange>& changes,
                     MoreUnits units = MoreUnits::Shown);

// Saving the changes as an edit of the document.
std::unique_ptr<SceneEdit> moreValuesEdit(const SceneIndex& index, int i, std::vector<MoreChange> changes,
                                          MoreUnits units = MoreUnits::Shown);

// The panel's values edit followed by the more values of the same entry, as
// one edit (one undo step). The values edit only overwrites bytes in place,
// so the index still describes the bytes it made.
std::unique_ptr<SceneEdit> withMoreValues(std::unique_ptr<SceneEdit> values, int i, std::vector<MoreChange> changes,
                                          MoreUnits units = MoreUnits::Shown);

}  // namespace okn::props
