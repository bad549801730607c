#pragma once
// The known name a mistyped one most likely meant, for "did you mean"
// suggestions: the same name in another case first, else the name fewest
// edits away, when it is near enough to be a slip of the keyboard.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace okn {

// nullopt when no candidate is close; the first of equally close ones wins.
std::optional<std::string> closestMatch(std::string_view wanted, const std::vector<std::string>& candidates);

// "; did you mean "X"?" for the closest candidate, or "" when none is close.
std::string didYouMean(std::string_view wanted, const std::vector<std::string>& candidates);

}  // namespace okn
