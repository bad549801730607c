#pragma once
// UTF-8 and the wide strings of the Windows calls, for the Windows files of
// this folder only.
#include <string>

namespace okn::win {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

}  // namespace okn::win
