/*
 * Builds a circuit's top view from a transform result: the marker pairs are copied unchanged, and
 * each moved object appears once, in the order of its first move, at its first "from" for the
 * before view or its last "to" for the after view.
 */
#include "racing/circuit_picture.h"

#include <map>

namespace okn {
namespace {

CircuitPicture picture(const TransformResult& r, bool after) {
  CircuitPicture p;
  p.pairs = r.pairs;
  std::map<std::string, std::size_t> seen;
  for (const TrackMove& m : r.moves) {
    auto [it, fresh] = seen.try_emplace(m.name, p.items.size());
    if (fresh)
      p.items.push_back({m.name, m.role, after ? m.to : m.from});
    else if (after)
      p.items[it->second].at = m.to;  // an object moved twice ends where it was put last
  }
  return p;
}

}  // namespace

CircuitPicture pictureBefore(const TransformResult& r) { return picture(r, false); }
CircuitPicture pictureAfter(const TransformResult& r) { return picture(r, true); }

}  // namespace okn
