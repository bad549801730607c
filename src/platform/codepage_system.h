#pragma once
// The system's own conversion of a Windows code page, byte by byte, from
// which CodePage builds its table.
#include <array>
#include <optional>

namespace okn {

// The character each byte stands for in code page `number`; nullopt for a
// byte the code page leaves undefined. Throws std::invalid_argument for a
// code page the system cannot convert.
std::array<std::optional<char32_t>, 256> systemCodePage(int number);

}  // namespace okn
