#pragma once
// The list behind File -> Recent: the scenes opened last, the newest first,
// each once.
#include <cstddef>
#include <string>
#include <vector>

namespace okn {

inline constexpr std::size_t kRecentScenes = 8;

// `path` moves to the front (or comes in there); the list keeps at most
// `limit` scenes.
void rememberScene(std::vector<std::string>& recent, const std::string& path, std::size_t limit = kRecentScenes);

}  // namespace okn
