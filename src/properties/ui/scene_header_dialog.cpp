// The Scene menu with its one dialog, attached to the main window.
#include "properties/ui/scene_header_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"
#include "properties/more_values_save.h"
#include "properties/ui/more_values_panel.h"

SceneHeaderDialog::SceneHeaderDialog(MDIForm1& main) : QDialog(&main), main_(main) {
  setObjectName("SceneHeaderDialog");
  setWindowTitle("Scene");
  auto* v = new QVBoxLayout(this);
  values = new MoreValuesPanel(this);
  values->setTitle("Header values");
  none = new QLabel("This scene holds no header values (field of view, view distance, clipping planes).", this);
  none->setWordWrap(true);
  v->addWidget(values);
  v->addWidget(none);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  saveButton = new QPushButton("Save", this);
  closeButton = new QPushButton("Close", this);
  buttons->addWidget(saveButton);
  buttons->addWidget(closeButton);
  v->addLayout(buttons);
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  // The header follows the scene: another load, a save, an undo shows it anew.
  connect(main.List2, &EntryList::filled, this, [this] {
    if (isVisible()) fill();
  });
}

void SceneHeaderDialog::fill() {
  values->fill(main_.codePage, main_.index, okn::props::kSceneHeader);
  none->setVisible(values->isHidden());
  saveButton->setEnabled(!values->isHidden());
  adjustSize();
}

void SceneHeaderDialog::save() {
  if (!main_.indexReady()) return;
  std::vector<okn::props::MoreChange> changes = values->changes();
  if (changes.empty()) return;
  auto edit = okn::props::moreValuesEdit(main_.index, okn::props::kSceneHeader, std::move(changes));
  if (main_.applyEdit(*edit, "****** Close File ******", "Nothing was saved; the file is as it was.")) fill();
}

SceneHeaderDialog* sceneHeaderDialog(MDIForm1& w) {
  auto* d = w.findChild<SceneHeaderDialog*>("SceneHeaderDialog");
  return d ? d : new SceneHeaderDialog(w);
}

namespace {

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
