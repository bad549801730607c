#pragma once
// Comparisons that ignore the case of the ASCII letters only, byte for byte
// otherwise: file names, block names and the game's object names.
#include <cstddef>
#include <string_view>

namespace okn {

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The first position of `needle` in `hay`, or npos; an empty needle is found
// at 0.
std::size_t findIgnoringAsciiCase(std::string_view hay, std::string_view needle);

}  // namespace okn
