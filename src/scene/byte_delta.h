#pragma once
// How to build one version of a scene from another: ranges copied from it
// and the bytes that are new. An edit of the scene changes a few length
// fields and splices one or two runs of bytes, so the delta between two
// versions holds little more than the spliced bytes, however large the file.
#include <cstddef>
#include <vector>

#include "scene/bytes.h"

namespace okn {

class ByteDelta {
 public:
  // The delta that turns `from` into `to`.
  static ByteDelta between(const Bytes& from, const Bytes& to);

  // `to`, built from `from`; throws FormatError when `from` is not the
  // version the delta was made from (its length differs).
  Bytes applyTo(const Bytes& from) const;

  // The new bytes it holds (its memory, near enough).
  std::size_t storedBytes() const { return literals_.size(); }

 private:
  struct Op {
    bool literal;     // from literals_, else copied from the source
    std::size_t at;   // where in literals_ or the source
    std::size_t len;
  };
  std::vector<Op> ops_;
  Bytes literals_;
  std::size_t fromSize_ = 0, toSize_ = 0;

  friend class DeltaBuilder;
};

}  // namespace okn
