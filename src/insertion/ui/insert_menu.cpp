// The Insert menu of the main window: each item prepares the insert dialog
// for its kind and shows it. Also the dialog's views for `--screenshot`.
#include <QAction>

#include "insertion/insert_kinds.h"
#include "insertion/ui/insertform.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"

namespace {

using okn::InsertKind;

// The window's one insert dialog, made when first asked for.
insertform& dialogOf(MDIForm1& w) {
  if (auto* d = w.findChild<insertform*>("insertform")) return *d;
  return *new insertform(w);
}

QAction* menuItem(MDIForm1& w, InsertKind k) {
  switch (k) {
    case InsertKind::Human: return w.MaleMenu;
    case InsertKind::Car: return w.CarMenu;
    case InsertKind::Truck: return w.TruckMenu;
    case InsertKind::Policecar: return w.PolicecarMenu;
    case InsertKind::Building: return w.BuildingMenu;
    case InsertKind::Door: return w.DoorMenu;
    case InsertKind::Things: return w.ThingsMenu;
    case InsertKind::Light: return w.LightMenu;
    case InsertKind::Sound: return w.SoundMenu;
    case InsertKind::Other: return w.OtherMenu;
    case InsertKind::Uwall: return w.UWallMenu;
  }
  return nullptr;
}

WindowExtension attach([](MDIForm1& w) {
  for (const okn::KindRow& row : okn::kKindRows) {
    QAction* item = menuItem(w, row.kind);
    InsertKind kind = row.kind;
    QObject::connect(item, &QAction::triggered, &w, [&w, kind] { dialogOf(w).showForKind(kind); });
    item->setEnabled(true);
  }
});

// `--dialog insert-human` and so on: the dialog as the menu item shows it.
struct DialogViews {
  DialogViews() {
    for (const okn::KindRow& row : okn::kKindRows) {
      InsertKind kind = row.kind;
      ScreenshotView("--dialog", "insert-" + std::string(okn::kindWord(kind)), [kind](MDIForm1& w) -> QWidget* {
        insertform& d = dialogOf(w);
        d.showForKind(kind);
        return d.isVisible() ? &d : nullptr;
      });
    }
  }
} dialogViews;

}  // namespace
