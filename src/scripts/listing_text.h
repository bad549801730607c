#pragma once
// The script listing as it is shown and searched: the code-page bytes in one
// buffer and where each line starts, so that a view converts only the lines
// it paints and a search reads the bytes in place.
//
// Positions count characters as shown: one per byte, except that a CR LF
// ends a line and counts as one character ("\n"). A lone CR or LF is no line
// break; it shows as its control picture, as in the script editor.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace okn {

class ListingText {
 public:
  ListingText();
  ListingText(std::string bytes, const CodePage& codePage);

  bool empty() const { return bytes_.empty(); }
  long length() const;  // characters shown
  std::size_t lineCount() const { return starts_.size(); }
  // The bytes of line k without its CR LF.
  std::string_view line(std::size_t k) const;
  long lineStart(std::size_t k) const { return static_cast<long>(starts_[k] - k); }
  // The line that holds position `pos` (clamped to the text).
  std::size_t lineAt(long pos) const;
  std::size_t longestLine() const { return longestLine_; }

  // The characters from `from` to `to` as shown, UTF-8 with "\n" for a CR LF.
  std::string shown(long from, long to) const;
  std::string shownLine(std::size_t k) const;
  // The first position at or after `from` where `text` stands, ignoring
  // letter case; -1 when it does not.
  long find(std::u32string_view text, long from) const;

 private:
  std::size_t byteAt(long pos) const;
  // Whether `text` stands at byte b, a CR LF matching a "\n".
  bool matchesAt(std::size_t b, std::u32string_view folded) const;

  std::string bytes_;
  const CodePage* codePage_;
  std::vector<std::size_t> starts_;  // the first byte of every line
  std::size_t longestLine_ = 0;
  std::u32string folded_;  // every byte as shown, lower case
};

}  // namespace okn
