#pragma once
// The form the script editor shows a stored script text in.
//
// Stored: one byte per character in the scene's code page, lines ended by
// CR LF. Shown: UTF-8 with "\n" for each CR LF. Control bytes that would vanish or
// break a line in the editor (a lone CR or LF, NUL, ...) show as their
// control pictures (U+2400 + byte, U+2421 for DEL), so that every byte value
// survives and an unchanged text converts back to the same bytes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace okn {

std::string scriptToDisplay(std::string_view bytes, const CodePage& cp);

// nullopt when a character has no byte in the code page (`unmappable` names it).
std::optional<std::string> scriptFromDisplay(std::string_view utf8, const CodePage& cp,
                                             std::string* unmappable = nullptr);

// Length of the shown text once stored: each line break counts 2 (CR LF).
std::size_t storedLength(std::string_view utf8);

}  // namespace okn
