#pragma once
// The listing of every script of a scene, one after the other under a banner
// with the entry's name, for reading and searching them all at once.
#include <string>

#include "scene/bytes.h"
#include "scene/scene_index.h"

namespace okn {

// The banner line of an entry: CR LF, CR LF, stars, " -- ", name, " -- ",
// stars, CR LF. Section entries centre on 48 columns, object entries on 46
// less two stars a side; a negative count gives no stars.
std::string scriptBanner(std::string_view name, bool sectionEntry);

// Every checked entry from entry 1 on: its banner and its stored text, as
// code-page bytes. Throws FormatError for a text record past the file's end.
std::string BuildScriptListing(const Bytes& image, const SceneIndex& index);

}  // namespace okn
