#include "scene/name_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "scene/entry_table.h"

namespace okn {
namespace {

std::uint64_t load64(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
std::uint64_t load32(const unsigned char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
std::uint64_t mix(std::uint64_t h) {
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

}  // namespace

// Eight bytes at a time: a byte-at-a-time hash is a chain of one multiply per
// byte, and the scan hashes every name it reads. A tail of 4 to 7 bytes is
// read as two overlapping words, a shorter one as its first, middle and last
// bytes (with the length mixed in first, no two names of different lengths
// are read alike).
std::uint32_t FirstByName::hashOf(std::string_view name) {
  const auto* p = reinterpret_cast<const unsigned char*>(name.data());
  std::size_t n = name.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  for (; n >= 8; p += 8, n -= 8) h = mix(h ^ load64(p));
  if (n >= 4) {
    h = mix(h ^ (load32(p) | load32(p + n - 4) << 32));
  } else if (n > 0) {
    h = mix(h ^ (std::uint64_t{p[0]} | std::uint64_t{p[n / 2]} << 8 | std::uint64_t{p[n - 1]} << 16));
  }
  h = mix(h);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

void FirstByName::reserve(std::size_t names) {
  std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, names * 4 / 3));
  if (capacity > slots_.size()) grow(capacity);
}

// The slots' hashes stay: a slot's home is its hash's low bits.
void FirstByName::grow(std::size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  const std::size_t mask = capacity - 1;
  for (const Slot& s : old) {
    if (s.entry < 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].entry >= 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

std::size_t FirstByName::probe(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.entry < 0) return i;
    if (s.hash == hash && (*entries_)[static_cast<std::size_t>(s.entry)].name() == name) return i;
  }
}

std::uint32_t FirstByName::prepare(std::string_view name) const {
  const std::uint32_t hash = hashOf(name);
#if defined(__GNUC__)
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
  return hash;
}

void FirstByName::add(std::string_view name, std::uint32_t hash, int entry) {
  if ((used_ + 1) * 4 > slots_.size() * 3) grow(std::max<std::size_t>(16, slots_.size() * 2));
  Slot& s = slots_[probe(name, hash)];
  if (s.entry >= 0) return;  // the first keeps the name
  s = Slot{hash, entry};
  ++used_;
}

std::optional<int> FirstByName::find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& s = slots_[probe(name, hashOf(name))];
  return s.entry >= 0 ? std::optional<int>(s.entry) : std::nullopt;
}

}  // namespace okn
