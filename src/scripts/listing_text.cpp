#include "scripts/listing_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "scripts/script_text.h"

namespace okn {
namespace {

// Calls `at(b)` for each LF byte b in order. Eight bytes at a time where
// the words are little-endian: a listing has hundreds of thousands of short
// lines, too short for a memchr per line.
template <class At>
void forEachLineFeed(const char* data, std::size_t n, At&& at) {
  std::size_t b = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = ~kLow7;
    for (; b + 8 <= n; b += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + b, 8);
      const std::uint64_t x = word ^ (kOnes * '\n');  // LF bytes become zero
      // The high bit of each zero byte, exactly (no carry between bytes).
      for (std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x) & kHigh; zeros; zeros &= zeros - 1)
        at(b + static_cast<std::size_t>(std::countr_zero(zeros)) / 8);
    }
  }
  for (; b < n; ++b)
    if (data[b] == '\n') at(b);
}

bool lineBreakAt(std::string_view bytes, std::size_t b) {
  return b + 1 < bytes.size() && bytes[b] == '\r' && bytes[b + 1] == '\n';
}

}  // namespace

ListingText::ListingText() : ListingText(std::string(), CodePage::get(1252)) {}

ListingText::ListingText(std::string bytes, const CodePage& codePage)
    : bytes_(std::move(bytes)), codePage_(&codePage), starts_{0} {
  // A line ends at each LF that follows a CR.
  const char* data = bytes_.data();
  starts_.reserve(bytes_.size() / 32 + 1);
  forEachLineFeed(data, bytes_.size(), [&](std::size_t b) {
    if (b == 0 || data[b - 1] != '\r') return;
    longestLine_ = std::max(longestLine_, b - 1 - starts_.back());
    starts_.push_back(b + 1);
  });
  longestLine_ = std::max(longestLine_, bytes_.size() - starts_.back());
  // Each byte as the listing shows it, for the search.
  folded_.resize(256);
  for (int b = 0; b < 256; ++b) {
    const std::string shownByte = scriptToDisplay(std::string(1, static_cast<char>(b)), codePage);
    std::size_t i = 0;
    folded_[static_cast<std::size_t>(b)] = foldCase(nextUtf8(shownByte, i).value_or(U'\uFFFD'));
  }
}

long ListingText::length() const { return static_cast<long>(bytes_.size() - (starts_.size() - 1)); }

std::string_view ListingText::line(std::size_t k) const {
  const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] - 2 : bytes_.size();
  return std::string_view(bytes_).substr(starts_[k], end - starts_[k]);
}

std::size_t ListingText::lineAt(long pos) const {
  // Line starts as positions rise strictly with k: the last one at or before pos.
  std::size_t lo = 0, hi = starts_.size();
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (lineStart(mid) <= pos)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

std::size_t ListingText::byteAt(long pos) const {
  pos = std::clamp(pos, 0L, length());
  const std::size_t k = lineAt(pos);
  return std::min(starts_[k] + static_cast<std::size_t>(pos - lineStart(k)), bytes_.size());
}

std::string ListingText::shown(long from, long to) const {
  const std::size_t first = byteAt(from), last = byteAt(to);
  if (last <= first) return "";
  return scriptToDisplay(std::string_view(bytes_).substr(first, last - first), *codePage_);
}

std::string ListingText::shownLine(std::size_t k) const { return scriptToDisplay(line(k), *codePage_); }

bool ListingText::matchesAt(std::size_t b, std::u32string_view folded) const {
  for (char32_t c : folded) {
    if (b >= bytes_.size()) return false;
    if (lineBreakAt(bytes_, b)) {
      if (c != U'\n') return false;
      b += 2;
    } else {
      if (folded_[static_cast<unsigned char>(bytes_[b])] != c) return false;
      ++b;
    }
  }
  return true;
}

long ListingText::find(std::u32string_view text, long from) const {
  if (from > length()) return -1;
  std::u32string folded(text);
  for (char32_t& c : folded) c = foldCase(c);
  if (folded.empty()) return std::max(from, 0L);
  // The bytes that may begin a hit, looked up in one table per byte.
  std::array<bool, 256> begins{};
  for (std::size_t b = 0; b < 256; ++b) begins[b] = folded_[b] == folded[0];
  if (folded[0] == U'\n') begins['\r'] = true;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
  for (std::size_t b = byteAt(from); b < bytes_.size(); ++b) {
    if (!begins[data[b]]) continue;
    if (data[b] == '\n' && b > 0 && data[b - 1] == '\r') continue;  // the second byte of a line break
    if (matchesAt(b, folded)) {
      // Each line break before b is one character less than its two bytes.
      const auto lineEnd = std::upper_bound(starts_.begin(), starts_.end(), b);
      return static_cast<long>(b) - static_cast<long>(lineEnd - starts_.begin() - 1);
    }
  }
  return -1;
}

}  // namespace okn
