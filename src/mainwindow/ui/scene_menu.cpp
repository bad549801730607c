// The Scene menu: its one dialog, the header values of the open scene.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"
#include "properties/ui/scene_header_dialog.h"

namespace {

// The window's dialog, made on first use; it follows the scene: another
// load, a save, an undo shows it anew.
SceneHeaderDialog* sceneHeaderDialog(MDIForm1& w) {
  if (auto* d = w.findChild<SceneHeaderDialog*>("SceneHeaderDialog")) return d;
  auto* d = new SceneHeaderDialog(w.session, &w);
  QObject::connect(w.lists->List2, &EntryList::filled, d, [d] {
    if (d->isVisible()) d->fill();
  });
  return d;
}

void HeaderValuesMenu_Click(MDIForm1& w) {
  if (!w.indexReady()) return;
  SceneHeaderDialog* d = sceneHeaderDialog(w);
  d->fill();
  d->show();
  d->raise();
}

WindowExtension sceneMenu([](MDIForm1& w) {
  auto* menu = new QMenu("&Scene", &w);
  menu->setObjectName("SceneMenu");
  QAction* header = menu->addAction("&Header values...");
  header->setObjectName("HeaderValuesMenu");
  w.menuBar()->insertMenu(w.InsertMenu->menuAction(), menu);
  QObject::connect(header, &QAction::triggered, &w, [&w] { HeaderValuesMenu_Click(w); });
});

ScreenshotView headerPicture("--dialog", "scene-header", [](MDIForm1& w) -> QWidget* {
  HeaderValuesMenu_Click(w);
  return w.findChild<SceneHeaderDialog*>("SceneHeaderDialog");
});

}  // namespace
