#pragma once
// Paths are UTF-8 strings in the core. A std::filesystem::path made from a
// plain string takes it in the system's narrow code page, which on Windows is
// not UTF-8: these two make the step explicit and are the same on every system.
#include <filesystem>
#include <string>
#include <string_view>

namespace okn {

inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
  std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

}  // namespace okn
