#pragma once
// Bounded little-endian access to an in-memory image of a file.
// Every read and write checks its bound first and throws OutOfBounds instead
// of touching memory outside the image.
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace okn {

using Bytes = std::vector<std::uint8_t>;

struct OutOfBounds : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws the OutOfBounds of a read of `n` bytes at `off` in `size` bytes; out
// of line, so that the check below stays small enough to inline everywhere.
[[noreturn]] void throwOutOfBounds(std::size_t off, std::size_t n, std::size_t size);

// The first place of `needle` in the `n` bytes at `hay`, or nullptr: memchr
// finds each candidate for its first byte (memmem is not on every system).
const std::uint8_t* findBytes(const std::uint8_t* hay, std::size_t n, const void* needle, std::size_t m);

inline void requireRange(const Bytes& b, std::size_t off, std::size_t n) {
  if (off > b.size() || n > b.size() - off) [[unlikely]]
    throwOutOfBounds(off, n, b.size());
}

inline std::uint8_t readU8(const Bytes& b, std::size_t off) {
  requireRange(b, off, 1);
  return b[off];
}
inline std::uint16_t readU16(const Bytes& b, std::size_t off) {
  requireRange(b, off, 2);
  if constexpr (std::endian::native == std::endian::little) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + off, 2);  // one load on a little-endian machine
    return v;
  }
  return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}
inline std::uint32_t readU32(const Bytes& b, std::size_t off) {
  requireRange(b, off, 4);
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
  }
  return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
         (static_cast<std::uint32_t>(b[off + 2]) << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
}
inline float readF32(const Bytes& b, std::size_t off) {
  std::uint32_t u = readU32(b, off);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

inline void writeU8(Bytes& b, std::size_t off, std::uint8_t v) {
  requireRange(b, off, 1);
  b[off] = v;
}
inline void writeU16(Bytes& b, std::size_t off, std::uint16_t v) {
  requireRange(b, off, 2);
  b[off] = static_cast<std::uint8_t>(v);
  b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void writeU32(Bytes& b, std::size_t off, std::uint32_t v) {
  requireRange(b, off, 4);
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void writeF32(Bytes& b, std::size_t off, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  writeU32(b, off, u);
}

// Appending writers, used where content is built from scratch.
inline void putU16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void putU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void putF32(Bytes& b, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  putU32(b, u);
}
inline void putText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

}  // namespace okn
