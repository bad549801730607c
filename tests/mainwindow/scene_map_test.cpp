/*
 * Tests SceneMap, which turns a SceneIndex into map items for entries that have a finite x and z
 * and a category, and answers bounds, per-category counts, nearest-entry hit tests and area
 * queries. Entries without a category, such as Sector and the script entries, get no item. A
 * brute-force nearest search and a plain walk over items() are the references, and random probes
 * against four point layouts (spread, collinear, coincident, extreme) check that the map's results
 * match them.
 */
#include "mainwindow/scene_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "fixtures/scene_builder.h"

using namespace okn;
using namespace okn::map;

namespace {

// Entry i is named "O" followed by i, with y = 0, so only x and z vary.
std::vector<EntryValues> placedValues(const std::vector<std::pair<float, float>>& points) {
  std::vector<EntryValues> out;
  for (auto [x, z] : points) {
    EntryValues& e = out.emplace_back();
    e.name = "O" + std::to_string(out.size() - 1);
    e.posX = x;
    e.posY = 0.0f;
    e.posZ = z;
  }
  return out;
}

SceneIndex indexOf(const std::vector<EntryValues>& entries) {
  SceneIndex idx;
  for (const EntryValues& e : entries) idx.entries.push_back(e);
  return idx;
}

SceneIndex placedAt(const std::vector<std::pair<float, float>>& points) { return indexOf(placedValues(points)); }

// The reference hit test works in doubles, because squaring coordinates near 1e30 would overflow a
// float.
std::optional<int> nearestByHand(const SceneIndex& idx, float x, float z, float r) {
  std::optional<int> best;
  double bestD = static_cast<double>(r) * r;
  for (std::size_t i = 0; i < idx.entries.size(); ++i) {
    double dx = static_cast<double>(*idx.entries[i].posX()) - x, dz = static_cast<double>(*idx.entries[i].posZ()) - z;
    double d = dx * dx + dz * dz;
    // Using <= keeps a point exactly on the radius and lets a later entry replace an equally near
    // earlier one.
    if (d <= bestD) {  // later entries win ties
      bestD = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

TEST(SceneMap, CategoriesAndPlacementOfTheSampleScene) {
  SceneIndex idx = buildIndex(fixture::sampleScene());
  SceneMap m(idx);
  struct Case {
    const char* name;
    std::optional<Category> category;  // nullopt: not on the map
  } cases[] = {
      {"Light01", Category::Light},   {"LightIns", Category::Light},     {"Sound01", Category::Sound},
      {"SoundIns", Category::Sound},  {"Sector", std::nullopt},          {"Thomas", Category::Person},
      {"Box01", Category::Thing},     {"DoorA", Category::DoorOrWall},   {"Car01", Category::Car},
      {"Crate", Category::Other},     {"AVeryLon", Category::Other},     {"Mission start", std::nullopt},
      {"Helper", std::nullopt},       {"GameInitEnd", std::nullopt},
  };
  // Cases are in index order, so cases[i] describes entry i.
  ASSERT_EQ(idx.entries.size(), std::size(cases));
  for (std::size_t i = 0; i < idx.entries.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_EQ(idx.entries[i].name(), cases[i].name);
    const MapItem* item = m.itemOfEntry(static_cast<int>(i));
    ASSERT_EQ(item != nullptr, cases[i].category.has_value());
    if (!item) continue;
    EXPECT_EQ(item->category, *cases[i].category);
    EXPECT_EQ(item->x, *idx.entries[i].posX());
    EXPECT_EQ(item->z, *idx.entries[i].posZ());
  }
  EXPECT_EQ(m.count(Category::Light), 2);
  // Crate and AVeryLon are the two Other items.
  EXPECT_EQ(m.count(Category::Other), 2);
  ASSERT_TRUE(m.bounds());
  EXPECT_EQ(m.bounds()->minX, -20.5f);
  EXPECT_EQ(m.bounds()->maxX, 10.0f);
  EXPECT_EQ(m.bounds()->minZ, -5.0f);
  EXPECT_EQ(m.bounds()->maxZ, 30.0f);
}

TEST(SceneMap, ThePlayerIsAPersonAndBrokenPositionsAreNotDrawn) {
  std::vector<EntryValues> values = placedValues({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  // Named Devod, the entry becomes a Person item even though no definition is attached.
  values[0].name = "Devod";
  values[1].posX = std::numeric_limits<float>::quiet_NaN();
  values[2].posZ = std::numeric_limits<float>::infinity();
  values[3].posZ.reset();
  SceneIndex idx = indexOf(values);
  SceneMap m(idx);
  ASSERT_EQ(m.items().size(), 1u);
  EXPECT_EQ(m.items()[0].category, Category::Person);
  // The probe lies exactly on entry 1, but that entry has no item because its x is NaN, so the
  // nearest entry is 0 at (1,1).
  EXPECT_EQ(m.entryAt(2, 2, 100), 0);
}

TEST(SceneMap, EmptyMapAnswersNothing) {
  SceneMap m(SceneIndex{});
  // Prefilled with one value, so the test also shows that itemsIn clears its output.
  std::vector<std::uint32_t> out{7};
  m.itemsIn({-1e9f, -1e9f, 1e9f, 1e9f}, out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(m.entryAt(0, 0, 1e9f));
  EXPECT_FALSE(m.bounds());
  EXPECT_EQ(m.itemOfEntry(0), nullptr);
}

TEST(SceneMap, HitTestTakesTheNearestWithinTheRadiusAndTheTopmostOnTies) {
  SceneMap m(placedAt({{0, 0}, {10, 0}, {10, 0}, {0, 10}}));
  EXPECT_EQ(m.entryAt(1, 1, 2), 0);
  // Entries 1 and 2 are both at distance 1 from the probe, and the later entry wins the tie.
  EXPECT_EQ(m.entryAt(9, 0, 2), 2);  // entries 1 and 2 lie on each other
  EXPECT_FALSE(m.entryAt(5, 5, 2));
  // (0,12) lies at distance 2 from (0,10), equal to the radius, which still counts as a hit.
  EXPECT_EQ(m.entryAt(0, 12, 2), 3);  // exactly on the radius
  EXPECT_FALSE(m.entryAt(0, 0, -1));
  EXPECT_FALSE(m.entryAt(std::nanf(""), 0, 5));
}

// The grid must answer as a walk over every entry would, whatever the
// spread: a scene in a square, on a line, on one point, and far apart.
TEST(SceneMap, GridAnswersAsAWalkOverEveryEntry) {
  // A fixed seed makes every run probe the same points.
  std::mt19937 rng(9);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  struct Layout {
    const char* name;
    std::vector<std::pair<float, float>> points;
    float probeSpan;
  };
  std::vector<Layout> layouts;
  Layout square{"square", {}, 600};
  for (int i = 0; i < 3000; ++i) square.points.push_back({uniform(-500, 500), uniform(-200, 300)});
  Layout line{"line", {}, 600};
  for (int i = 0; i < 500; ++i) line.points.push_back({uniform(-500, 500), 7});
  // The one-point and far-apart layouts use small probe spans so that probes land near their
  // points.
  Layout point{"one point", std::vector<std::pair<float, float>>(50, {3, 4}), 10};
  Layout far{"far apart", {{-1e30f, -1e30f}, {1e30f, 1e30f}, {0, 0}, {1, 1}, {2e-30f, 5}}, 20};
  for (Layout* l : {&square, &line, &point, &far}) layouts.push_back(*l);

  std::vector<std::uint32_t> found;
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    SceneIndex idx = placedAt(l.points);
    SceneMap m(idx);
    for (int q = 0; q < 300; ++q) {
      float x = uniform(-l.probeSpan, l.probeSpan), z = uniform(-l.probeSpan, l.probeSpan), r = uniform(0, 40);
      ASSERT_EQ(m.entryAt(x, z, r), nearestByHand(idx, x, z, r)) << x << "," << z << " r " << r;
      Area a{x, z, x + uniform(0, l.probeSpan), z + uniform(0, l.probeSpan)};
      // found is reused across queries, and want is built in ascending item order, so itemsIn must
      // replace the contents and report items in that order.
      m.itemsIn(a, found);
      std::vector<std::uint32_t> want;
      for (std::uint32_t k = 0; k < m.items().size(); ++k)
        if (a.contains(m.items()[k].x, m.items()[k].z)) want.push_back(k);
      ASSERT_EQ(found, want);
    }
  }
}
