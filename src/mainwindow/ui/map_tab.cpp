// The "Map" tab beside "Script Overview" and "Parameter". A click on an
// object selects its List2 entry, which runs the selection handler as any
// selection does; the map follows the selection and every rebuild, and reads
// the positions again whenever it shows or the selection changes, so values
// saved in place move their object.
#include <QTabWidget>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/scene_map_view.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"

namespace {

SceneMapView* mapOf(MDIForm1& w) { return w.SSTab1->findChild<SceneMapView*>("SceneMap"); }

void showSelection(MDIForm1& w, SceneMapView* map) {
  if (map->isVisible()) map->refresh();
  map->setSelectedEntry(w.lists->List2->listIndex());
}

// The lists were refilled (a rebuild) or emptied (a rebuild starts). The
// view stays where it was unless another scene was opened.
void followRebuild(MDIForm1& w, SceneMapView* map, std::string& shownScene) {
  if (w.lists->List2->count() == 0) {
    map->setIndex(nullptr, true);
    return;
  }
  bool sameScene = w.filenameanalyse == shownScene;
  shownScene = w.filenameanalyse;
  map->setIndex(&w.index, sameScene);
  map->setSelectedEntry(w.lists->List2->listIndex());
}

WindowExtension mapTab([](MDIForm1& w) {
  auto* map = new SceneMapView;
  map->setDecoder([&w](const std::string& s) { return w.fromScene(s); });
  w.SSTab1->addTab(map, "Map");

  QObject::connect(map, &SceneMapView::entryClicked, &w, [&w](int entry) {
    if (w.indexReady()) w.lists->List2->setListIndex(entry);
  });
  QObject::connect(w.lists->List2, &EntryList::selectionSet, map, [&w, map] { showSelection(w, map); });
  QObject::connect(w.lists->List2, &EntryList::filled, map,
                   [&w, map, shownScene = std::string()]() mutable { followRebuild(w, map, shownScene); });
  QObject::connect(w.SSTab1, &QTabWidget::currentChanged, map, [&w, map](int tab) {
    if (w.SSTab1->widget(tab) == map) showSelection(w, map);
  });
});

ScreenshotView mapView("--tab", "map", [](MDIForm1& w) -> QWidget* {
  w.SSTab1->setCurrentWidget(mapOf(w));
  return nullptr;
});

}  // namespace
