// The "Map" tab over the benchmark's large scene: building its grid and
// drawing it (the whole scene fitted, and zoomed in) as ratios to building
// the scene index in the core. A frame of the map should cost no more than
// one index build (a few milliseconds for this scene), so that zoom, pan and
// hover stay smooth.
#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "mainwindow/scene_map.h"
#include "mainwindow/ui/scene_map_view.h"
#include "scene/scene_index.h"

namespace {

using okn::bench::bestOf;

// Best draw time of `view` at `size` after `zoom` wheel steps at its centre.
double drawTime(SceneMapView& view, QSize size, int zoomSteps) {
  view.resize(size);
  view.fit();
  QPointF centre(size.width() / 2.0, size.height() / 2.0);
  for (int k = 0; k < zoomSteps; ++k) {
    QWheelEvent wheel(centre, centre, {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
  }
  QImage frame(size, QImage::Format_ARGB32_Premultiplied);
  return bestOf(15, [&] { view.render(&frame); });
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  okn::Bytes image = okn::bench::largeScene();
  okn::SceneIndex index;
  double core = bestOf(7, [&] { index = okn::buildIndex(image); });

  std::size_t placed = 0;
  double model = bestOf(7, [&] { placed = okn::map::SceneMap(index).items().size(); });
  okn::bench::require(placed >= 8000, "the map placed " + std::to_string(placed) + " objects, not 8000");

  SceneMapView view;
  view.setIndex(&index, false);
  view.show();
  QApplication::processEvents();
  view.setSelectedEntry(4321);
  struct Case {
    const char* name;
    QSize size;
    int zoomSteps;
  } cases[] = {{"in the window, whole scene", {570, 280}, 0},
               {"in the window, zoomed x15", {570, 280}, 12},
               {"1600x1000, whole scene", {1600, 1000}, 0}};
  std::printf("map: %zu objects placed; index %.2f ms; map grid %.3f ms, ratio %.3f\n", placed, core * 1e3,
              model * 1e3, model / core);
  for (const Case& c : cases) {
    double draw = drawTime(view, c.size, c.zoomSteps);
    std::printf("map draw %s: %.3f ms, ratio %.3f (goal <= 1: %s)\n", c.name, draw * 1e3, draw / core,
                okn::bench::verdict(draw / core, 1));
  }
  return 0;
}
