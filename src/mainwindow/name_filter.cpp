/*
 * Folds every byte of the code page and the typed text to lower case once, at construction, so
 * matching a name is a byte search through the table without decoding the name.
 */
#include "mainwindow/name_filter.h"

#include <algorithm>

namespace okn {

NameMatcher::NameMatcher(const CodePage& codePage, std::u32string_view text) : codePage_(codePage.number()) {
  // All 256 bytes are decoded and folded once, so matches never decode a name.
  for (int b = 0; b < 256; ++b) folded_[b] = foldCase(codePage.toUnicode(static_cast<unsigned char>(b)));
  needle_.reserve(text.size());
  for (char32_t c : text) needle_.push_back(foldCase(c));
}

bool NameMatcher::matches(std::string_view name) const {
  auto same = [this](char byte, char32_t c) { return folded_[static_cast<unsigned char>(byte)] == c; };
  // With an empty needle and an empty name, std::search returns end, so the explicit empty check
  // is what makes empty text keep every name.
  return std::search(name.begin(), name.end(), needle_.begin(), needle_.end(), same) != name.end() ||
         needle_.empty();
}

bool NameMatcher::narrows(const NameMatcher& wider) const {
  // Needles are only comparable under the same byte table. For example, "xaby" narrows "ab"
  // because it contains it.
  return codePage_ == wider.codePage_ && needle_.find(wider.needle_) != std::u32string::npos;
}

}  // namespace okn
