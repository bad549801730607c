/*
 * Holds the out-of-line parts of the bounded byte access: the message of a thrown OutOfBounds, and
 * a search for a run of bytes.
 */
#include "scene/bytes.h"

namespace okn {

void throwOutOfBounds(std::size_t off, std::size_t n, std::size_t size) {
  throw OutOfBounds("read of " + std::to_string(n) + " bytes at offset " + std::to_string(off) + " past the end (" +
                    std::to_string(size) + " bytes)");
}

const std::uint8_t* findBytes(const std::uint8_t* hay, std::size_t n, const void* needle, std::size_t m) {
  if (m == 0) return hay;
  const auto* first = static_cast<const std::uint8_t*>(needle);
  const std::uint8_t* end = hay + n;
  for (const std::uint8_t* p = hay; m <= static_cast<std::size_t>(end - p);) {
    // memchr scans only the starts that leave at least m bytes before the end, so the memcmp of
    // the other m - 1 bytes never reads past it.
    p = static_cast<const std::uint8_t*>(std::memchr(p, first[0], static_cast<std::size_t>(end - p) - m + 1));
    if (!p) return nullptr;
    if (std::memcmp(p + 1, first + 1, m - 1) == 0) return p;
    ++p;
  }
  return nullptr;
}

}  // namespace okn
