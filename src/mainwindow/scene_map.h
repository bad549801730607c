#pragma once
// The placed objects of a scene as seen from above: x across, z up. Holds
// one item per entry with position values and a uniform grid over them, so
// that a view draws only what lies in its window and a click finds the
// object under the pointer without visiting every entry.
#include <cstdint>
#include <optional>
#include <vector>

#include "scene/scene_index.h"

namespace okn::map {

// What an object is, for its colour on the map.
enum class Category : std::uint8_t { Light, Sound, Person, Thing, DoorOrWall, Car, Other };
inline constexpr int kCategoryCount = 7;

// The legend's word for a category: "light", "sound", "person", "thing",
// "door or wall", "car", "other".
const char* categoryName(Category c);

// The category of an entry. Kind 4 is a sound when the object carries sound
// values and a car when a definition of kind 4 matched it instead.
Category categoryOf(EntryView e);

// A grid step of 1, 2 or 5 times a power of ten, at least `raw` scene units.
double niceStep(double raw);

// Whether the entry has a place on the map: finite x and z values.
bool isPlaced(EntryView e);

struct MapItem {
  int entry;  // List2 number
  float x, z;
  Category category;
};

// An axis-aligned area in scene units (inclusive edges).
struct Area {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  bool contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

class SceneMap {
 public:
  SceneMap() = default;
  explicit SceneMap(const SceneIndex& index);

  // Items in entry order.
  const std::vector<MapItem>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  // The smallest area holding every item; nullopt for an empty map.
  std::optional<Area> bounds() const;
  // The item of an entry, or nullptr when the entry is not drawn.
  const MapItem* itemOfEntry(int entry) const;
  // Number of drawn items per category.
  int count(Category c) const { return counts_[static_cast<int>(c)]; }

  // The entry nearest to (x, z) no farther than `radius`; on equal distance
  // the higher entry number, which a view draws on top. nullopt when nothing
  // lies that close.
  std::optional<int> entryAt(float x, float z, float radius) const;
  // Positions in items() of every item inside `area`, appended to `out` in
  // item order. `out` is cleared first; callers keep it between frames.
  void itemsIn(const Area& area, std::vector<std::uint32_t>& out) const;

 private:
  void buildGrid();
  int cellColumn(float x) const;
  int cellRow(float z) const;

  std::vector<MapItem> items_;
  std::vector<int> itemOfEntry_;  // entry number -> position in items_, -1 when not drawn
  int counts_[kCategoryCount] = {};

  // The grid: cell (c, r) holds cellItems_[cellStart_[k] .. cellStart_[k+1]),
  // k = r * columns_ + c, each list in item order.
  Area extent_;
  float cellSize_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> cellStart_;
  std::vector<std::uint32_t> cellItems_;
};

}  // namespace okn::map
