#pragma once
// The filter of a list's search field: a name is kept when it contains the
// typed text anywhere, ignoring letter case, as the name search matches. The
// names are scene bytes in the code page; the text is Unicode.
#include <array>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace okn {

class NameMatcher {
 public:
  NameMatcher(const CodePage& codePage, std::u32string_view text);

  bool matches(std::string_view name) const;
  bool matchesAll() const { return needle_.empty(); }
  // Every name this matcher keeps is kept by `wider` too (the text grew
  // around the wider one's): filtering what `wider` kept is enough.
  bool narrows(const NameMatcher& wider) const;

 private:
  int codePage_;
  std::array<char32_t, 256> folded_{};  // each byte's character, in lower case
  std::u32string needle_;               // the text, in lower case
};

}  // namespace okn
