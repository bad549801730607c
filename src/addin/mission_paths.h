#pragma once
// The directories a package writes into. The mission directory `dir` is the
// scene's directory; the game folder is the folder that holds the "missions"
// folder nearest the mission (any case), and every group's directory lies in
// it. Paths may use "/" or "\" as separator; joined paths keep the separator
// `dir` ends in.
#include <optional>
#include <string>

namespace okn::addin {

// The scene's directory, ending in its separator; a relative scene path is
// taken from the current directory first.
std::string missionDir(const std::string& scenePath);

// `dir` + `name` + the separator: a subdirectory, ready for inDir.
std::string subDir(const std::string& dir, const std::string& name);

// The folder holding the nearest "missions" folder above `dir` (the part of
// `dir` in front of it), or nullopt when there is none.
std::optional<std::string> gameFolder(const std::string& dir);

}  // namespace okn::addin
