#include "scene/byte_delta.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "scene/chunk.h"

namespace okn {
namespace {

// A block of the source the middle part is matched by.
constexpr std::size_t kBlock = 32;
// A short difference between equal runs (a length field) is taken as new
// bytes in place, when kResync equal bytes follow within kShortRun.
constexpr std::size_t kShortRun = 16, kResync = 32;

std::uint64_t blockHash(const std::uint8_t* p) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (std::size_t k = 0; k < kBlock; k += 8) {
    std::uint64_t v;
    std::memcpy(&v, p + k, 8);
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  return h;
}

// Equal runs are passed over a block at a time with memcmp, which compares
// many bytes per step; only the block that differs is looked at bytewise.
constexpr std::size_t kScanBlock = 4096;

// The first i in [from, to) with a[i] != b[i], or `to`.
std::size_t firstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t from, std::size_t to) {
  while (to - from >= kScanBlock && std::memcmp(a + from, b + from, kScanBlock) == 0) from += kScanBlock;
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

// Counting from the ends of `a` (size na) and `b` (size nb): the first
// distance t in [from, to) at which they differ, or `to`.
std::size_t firstDifferenceFromEnd(const std::uint8_t* a, std::size_t na, const std::uint8_t* b, std::size_t nb,
                                   std::size_t from, std::size_t to) {
  while (to - from >= kScanBlock &&
         std::memcmp(a + na - from - kScanBlock, b + nb - from - kScanBlock, kScanBlock) == 0)
    from += kScanBlock;
  while (from < to && a[na - 1 - from] == b[nb - 1 - from]) ++from;
  return from;
}

// Where blocks of the source begin, by their hash: open addressing in one
// array, no allocation per block. Only every kSampleEvery-th block is
// entered: a run that moved is still found at its next block entered, and
// the match is then stretched backwards to where the run begins. A middle of
// many megabytes so takes a table of a few, not a node per block.
constexpr std::size_t kSampleEvery = 8;

class BlockTable {
 public:
  explicit BlockTable(std::size_t blocks) : slots_(std::bit_ceil(std::max<std::size_t>(16, blocks * 2))) {}
  // Keeps the first block of a hash.
  void add(std::uint64_t hash, std::size_t at) {
    for (std::size_t i = hash & mask(); ; i = (i + 1) & mask()) {
      Slot& s = slots_[i];
      if (s.at == kFree) {
        s = {hash, static_cast<std::uint32_t>(at)};
        return;
      }
      if (s.hash == hash) return;
    }
  }
  std::optional<std::size_t> find(std::uint64_t hash) const {
    for (std::size_t i = hash & mask(); ; i = (i + 1) & mask()) {
      const Slot& s = slots_[i];
      if (s.at == kFree) return std::nullopt;
      if (s.hash == hash) return s.at;
    }
  }

 private:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t at = kFree;
  };
  std::vector<Slot> slots_;  // a power of two long, at most half used
  std::size_t mask() const { return slots_.size() - 1; }
};

}  // namespace

class DeltaBuilder {
 public:
  DeltaBuilder(const Bytes& from, const Bytes& to) : from_(from), to_(to) {
    d_.fromSize_ = from.size();
    d_.toSize_ = to.size();
  }

  ByteDelta build() {
    // The two ends line up with the other version's ends; between them lies
    // what moved.
    std::size_t lead = alignedFront(), tail = alignedBack(lead);
    middle(lead, from_.size() - tail, lead, to_.size() - tail);
    for (const TailOp& op : tailOps_) op.literal ? literal(op.at, op.len) : copy(op.at, op.len);
    return std::move(d_);
  }

 private:
  const Bytes& from_;
  const Bytes& to_;
  ByteDelta d_;
  // The back's ops, in file order: copies from `from_`, literals from `to_`.
  struct TailOp {
    bool literal;
    std::size_t at, len;
  };
  std::vector<TailOp> tailOps_;

  void copy(std::size_t at, std::size_t len) {
    if (len == 0) return;
    if (!d_.ops_.empty() && !d_.ops_.back().literal && d_.ops_.back().at + d_.ops_.back().len == at) {
      d_.ops_.back().len += len;
      return;
    }
    d_.ops_.push_back({false, at, len});
  }
  void literal(std::size_t toAt, std::size_t len) {
    if (len == 0) return;
    if (!d_.ops_.empty() && d_.ops_.back().literal) {
      d_.ops_.back().len += len;
    } else {
      d_.ops_.push_back({true, d_.literals_.size(), len});
    }
    d_.literals_.insert(d_.literals_.end(), to_.begin() + static_cast<std::ptrdiff_t>(toAt),
                        to_.begin() + static_cast<std::ptrdiff_t>(toAt + len));
  }

  bool sameAt(std::size_t f, std::size_t t, std::size_t n) const {
    return f + n <= from_.size() && t + n <= to_.size() && std::memcmp(from_.data() + f, to_.data() + t, n) == 0;
  }

  // The front, where both versions share their offsets: equal bytes with
  // short differences between. Returns where it ends.
  std::size_t alignedFront() {
    const std::size_t n = std::min(from_.size(), to_.size());
    std::size_t i = 0, copiedTo = 0;
    while (i < n) {
      i = firstDifference(from_.data(), to_.data(), i, n);
      if (i == n) break;
      std::size_t k = i + 1;
      while (k <= i + kShortRun && !sameAt(k, k, kResync)) ++k;
      if (k > i + kShortRun) break;
      copy(copiedTo, i - copiedTo);
      literal(i, k - i);
      copiedTo = i = k;
    }
    copy(copiedTo, i - copiedTo);
    return i;
  }

  // The same at the back, where both versions share their distances from the
  // end, not reaching into the front. Its ops are kept for the end.
  std::size_t alignedBack(std::size_t front) {
    const std::size_t fs = from_.size(), ts = to_.size();
    const std::size_t n = std::min(fs, ts) - front;
    std::vector<TailOp> ops;          // from the end backwards
    std::size_t t = 0, copiedTo = 0;  // distances from the end
    while (t < n) {
      t = firstDifferenceFromEnd(from_.data(), fs, to_.data(), ts, t, n);
      if (t == n) break;
      std::size_t k = t + 1;
      while (k <= t + kShortRun && !(k + kResync <= n && sameAt(fs - k - kResync, ts - k - kResync, kResync))) ++k;
      if (k > t + kShortRun) break;
      ops.push_back({false, fs - t, t - copiedTo});
      ops.push_back({true, ts - k, k - t});
      copiedTo = t = k;
    }
    ops.push_back({false, fs - t, t - copiedTo});
    for (auto it = ops.rbegin(); it != ops.rend(); ++it)
      if (it->len) tailOps_.push_back(*it);
    return t;
  }

  // What lies between: copies found by blocks of the source, the rest new.
  void middle(std::size_t fromLo, std::size_t fromHi, std::size_t toLo, std::size_t toHi) {
    std::optional<BlockTable> blocks;
    constexpr std::size_t kStride = kBlock * kSampleEvery;
    if (fromHi - fromLo >= kBlock) {
      blocks.emplace((fromHi - fromLo) / kStride + 1);
      for (std::size_t p = fromLo; p + kBlock <= fromHi; p += kStride) blocks->add(blockHash(from_.data() + p), p);
    }
    std::size_t i = toLo, pending = toLo, expected = fromLo;
    while (i + kBlock <= toHi) {
      std::size_t found = std::string::npos;
      if (expected + kBlock <= fromHi && sameAt(expected, i, kBlock)) {
        found = expected;
      } else if (blocks) {
        std::optional<std::size_t> at = blocks->find(blockHash(to_.data() + i));
        if (at && sameAt(*at, i, kBlock)) found = *at;
      }
      if (found == std::string::npos) {
        ++i;
        ++expected;
        continue;
      }
      while (i > pending && found > fromLo && from_[found - 1] == to_[i - 1]) --i, --found;
      const std::size_t reach = std::min(toHi - i, fromHi - found);
      const std::size_t len = firstDifference(from_.data() + found, to_.data() + i, kBlock, reach);
      literal(pending, i - pending);
      copy(found, len);
      i += len;
      pending = i;
      expected = found + len;
    }
    literal(pending, toHi - pending);
  }
};

ByteDelta ByteDelta::between(const Bytes& from, const Bytes& to) { return DeltaBuilder(from, to).build(); }

Bytes ByteDelta::applyTo(const Bytes& from) const {
  if (from.size() != fromSize_)
    throw FormatError("the scene is " + std::to_string(from.size()) + " bytes long, not the " +
                      std::to_string(fromSize_) + " this change was made from");
  Bytes out;
  out.reserve(toSize_);
  for (const Op& op : ops_) {
    const Bytes& source = op.literal ? literals_ : from;
    requireRange(source, op.at, op.len);
    out.insert(out.end(), source.begin() + static_cast<std::ptrdiff_t>(op.at),
               source.begin() + static_cast<std::ptrdiff_t>(op.at + op.len));
  }
  return out;
}

}  // namespace okn
