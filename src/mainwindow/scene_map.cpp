/*
 * Builds a searchable map of the placed entries. Each entry with a finite X and Z becomes a
 * MapItem with a category, and itemOfEntry_ maps entry index to item index. The constructor also
 * counts items per category and sorts them into a uniform grid of square cells stored as offsets
 * (cellStart_) into one item array (cellItems_). entryAt and itemsIn visit only the cells their
 * rectangle overlaps. niceStep rounds a value up to 1, 2 or 5 times a power of ten.
 */
#include "mainwindow/scene_map.h"

#include <algorithm>
#include <cmath>

namespace okn::map {

namespace {
// About this many items share a grid cell.
constexpr double kItemsPerCell = 2.0;
// No side of the grid grows beyond this many cells, whatever the spread.
constexpr int kMaxCellsPerSide = 2048;

// The player's own entry; it has no kind of its own in the file.
constexpr const char* kPlayerName = "Devod";
}  // namespace

const char* categoryName(Category c) {
  switch (c) {
    case Category::Light: return "light";
    case Category::Sound: return "sound";
    case Category::Person: return "person";
    case Category::Thing: return "thing";
    case Category::DoorOrWall: return "door or wall";
    case Category::Car: return "car";
    case Category::Other: return "other";
  }
  // This return covers values outside the listed enumerators.
  return "other";
}

Category categoryOf(EntryView e) {
  // The player is recognised by exact name before its kind is looked at.
  if (e.name() == kPlayerName) return Category::Person;
  switch (e.objectKind()) {
    case 2: return Category::Light;
    case 4:
      // A sound object carries its sound chunks; a car is kind 4 through
      // the definition that matched it.
      if (e.soundFile() || !e.scriptChunkPos()) return Category::Sound;
      return Category::Car;
    case 6: return Category::DoorOrWall;
    case 27:
    case 55: return Category::Person;
    case 35: return Category::Thing;
    default: return Category::Other;
  }
}

double niceStep(double raw) {
  // For example, raw 37 gives power 10 and then 50, raw 0.3 gives 0.5, and raw 85 gives 100
  // through the last line.
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

bool isPlaced(EntryView e) {
  // An entry must lack the no-data flag and have both coordinates present and finite.
  return !e.noDataFlag() && e.posX() && e.posZ() && std::isfinite(*e.posX()) && std::isfinite(*e.posZ());
}

SceneMap::SceneMap(const SceneIndex& index) {
  // Entries that are not placed keep -1 and have no item.
  itemOfEntry_.assign(index.entries.size(), -1);
  for (std::size_t i = 0; i < index.entries.size(); ++i) {
    EntryView e = index.entries[i];
    if (!isPlaced(e)) continue;
    MapItem item{static_cast<int>(i), *e.posX(), *e.posZ(), categoryOf(e)};
    itemOfEntry_[i] = static_cast<int>(items_.size());
    ++counts_[static_cast<int>(item.category)];
    items_.push_back(item);
  }
  buildGrid();
}

std::optional<Area> SceneMap::bounds() const {
  if (items_.empty()) return std::nullopt;
  return extent_;
}

const MapItem* SceneMap::itemOfEntry(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(itemOfEntry_.size()) || itemOfEntry_[entry] < 0) return nullptr;
  return &items_[itemOfEntry_[entry]];
}

void SceneMap::buildGrid() {
  if (items_.empty()) return;
  extent_ = {items_[0].x, items_[0].z, items_[0].x, items_[0].z};
  for (const MapItem& m : items_) {
    extent_.minX = std::min(extent_.minX, m.x);
    extent_.maxX = std::max(extent_.maxX, m.x);
    extent_.minZ = std::min(extent_.minZ, m.z);
    extent_.maxZ = std::max(extent_.maxZ, m.z);
  }
  // Square cells sized for a few items each; a scene spread along a line
  // gets cells along that line. Doubles keep huge coordinates finite.
  double w = static_cast<double>(extent_.maxX) - extent_.minX;
  double h = static_cast<double>(extent_.maxZ) - extent_.minZ;
  double cells = std::max(1.0, static_cast<double>(items_.size()) / kItemsPerCell);
  // For example, 100 items with w 1000 and h 10 give 50 cells and candidate sizes of 14.1, 20 and
  // 0.49. Size 20 wins, giving 51 columns and 1 row. The third term caps a side at 2048 cells.
  double size = std::max({std::sqrt(w * h / cells), std::max(w, h) / cells, std::max(w, h) / kMaxCellsPerSide});
  // All items at one point make every term 0, so the size falls back to 1 and there is one cell.
  if (!(size > 0) || !std::isfinite(size)) size = std::max(1.0, std::max(w, h));
  cellSize_ = static_cast<float>(size);
  // The +1 leaves room for the item at maxX in the last column.
  columns_ = std::min(kMaxCellsPerSide, static_cast<int>(w / size) + 1);
  rows_ = std::min(kMaxCellsPerSide, static_cast<int>(h / size) + 1);

  // Counting sort into the cells keeps each cell's list in item order.
  std::vector<std::uint32_t> cellOf(items_.size());
  // Counts are stored one slot ahead, so the running sum turns cellStart_[c] into cell c's first
  // slot and the extra last slot into the total.
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  for (std::size_t k = 0; k < items_.size(); ++k) {
    cellOf[k] = static_cast<std::uint32_t>(cellRow(items_[k].z) * columns_ + cellColumn(items_[k].x));
    ++cellStart_[cellOf[k] + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellItems_.resize(items_.size());
  std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  // Items are placed in ascending order, so each cell lists its items in item order.
  for (std::size_t k = 0; k < items_.size(); ++k) cellItems_[fill[cellOf[k]]++] = static_cast<std::uint32_t>(k);
}

int SceneMap::cellColumn(float x) const {
  double c = std::floor((static_cast<double>(x) - extent_.minX) / cellSize_);
  // A NaN falls to cell 0, and the clamp puts outside coordinates into the edge cells.
  if (std::isnan(c)) c = 0;
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

int SceneMap::cellRow(float z) const {
  double r = std::floor((static_cast<double>(z) - extent_.minZ) / cellSize_);
  if (std::isnan(r)) r = 0;
  return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
}

std::optional<int> SceneMap::entryAt(float x, float z, float radius) const {
  // A NaN radius fails the check and returns nothing.
  if (items_.empty() || !(radius >= 0) || !std::isfinite(x) || !std::isfinite(z)) return std::nullopt;
  Area probe{x - radius, z - radius, x + radius, z + radius};
  if (probe.maxX < extent_.minX || probe.minX > extent_.maxX || probe.maxZ < extent_.minZ ||
      probe.minZ > extent_.maxZ)
    return std::nullopt;
  std::optional<int> best;
  // Starting at radius squared admits only items within the circle, including one exactly on it.
  double bestDistance = static_cast<double>(radius) * radius;
  for (int r = cellRow(probe.minZ); r <= cellRow(probe.maxZ); ++r)
    for (int c = cellColumn(probe.minX); c <= cellColumn(probe.maxX); ++c) {
      std::size_t k = static_cast<std::size_t>(r) * columns_ + c;
      for (std::uint32_t p = cellStart_[k]; p < cellStart_[k + 1]; ++p) {
        const MapItem& m = items_[cellItems_[p]];
        double dx = static_cast<double>(m.x) - x, dz = static_cast<double>(m.z) - z;
        double d = dx * dx + dz * dz;
        // At equal distance, the higher entry index wins.
        if (d < bestDistance || (d == bestDistance && (!best || m.entry > *best))) {
          bestDistance = d;
          best = m.entry;
        }
      }
    }
  return best;
}

void SceneMap::itemsIn(const Area& area, std::vector<std::uint32_t>& out) const {
  out.clear();
  if (items_.empty() || area.maxX < extent_.minX || area.minX > extent_.maxX || area.maxZ < extent_.minZ ||
      area.minZ > extent_.maxZ)
    return;
  // An area covering the whole extent returns every item without consulting the grid.
  if (area.contains(extent_.minX, extent_.minZ) && area.contains(extent_.maxX, extent_.maxZ)) {
    out.resize(items_.size());
    for (std::uint32_t k = 0; k < out.size(); ++k) out[k] = k;
    return;
  }
  int c0 = cellColumn(area.minX), c1 = cellColumn(area.maxX);
  for (int r = cellRow(area.minZ); r <= cellRow(area.maxZ); ++r) {
    std::size_t first = static_cast<std::size_t>(r) * columns_;
    // A row's cells from c0 to c1 are consecutive in cellItems_, so one run covers them. Each item
    // is still tested, because edge cells reach beyond the area.
    for (std::uint32_t p = cellStart_[first + c0]; p < cellStart_[first + c1 + 1]; ++p) {
      const MapItem& m = items_[cellItems_[p]];
      if (area.contains(m.x, m.z)) out.push_back(cellItems_[p]);
    }
  }
  // Items were made in entry order, so the sorted result also follows entry order.
  std::sort(out.begin(), out.end());
}

}  // namespace okn::map
