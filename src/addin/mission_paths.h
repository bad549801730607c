#pragma once
// The directories a package writes into. The mission directory `dir` is the
// scene's directory; the game root is the part of it in front of "mission"
// (models) or "missions" (every other group), found ignoring case. Paths may
// use "/" or "\" as separator; joined paths keep the separator `dir` ends in.
#include <optional>
#include <string>

namespace okn::addin {

// The scene's directory, ending in its separator; a relative scene path is
// taken from the current directory first.
std::string missionDir(const std::string& scenePath);

// `dir` + `name` + the separator: a subdirectory, ready for inDir.
std::string subDir(const std::string& dir, const std::string& name);

// The part of `dir` in front of `word` (ignoring case), or nullopt when
// `dir` does not hold it.
std::optional<std::string> gameRoot(const std::string& dir, const std::string& word);

}  // namespace okn::addin
