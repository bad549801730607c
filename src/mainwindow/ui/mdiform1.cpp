#include "mainwindow/ui/mdiform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "mainwindow/ui/about_box.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/window_extensions.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_pane.h"

MDIForm1::MDIForm1(okn::Platform& p, int codePageNumber, QWidget* parent)
    : QMainWindow(parent), session(p, okn::CodePage::get(codePageNumber)) {
  setObjectName("MDIForm1");
  setWindowTitle("Ostrakon 5.0");
  setFont(QFont(QStringList{"Arial", "MS Sans Serif"}, 8));
  buildMenus();
  buildControls();
  connectHandlers();
  // Opens at 800 x 570, the smallest size at which every control is whole.
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  MDIForm_Load();
  attachWindowExtensions(*this);
}

// The panes hold the session: they go before it.
MDIForm1::~MDIForm1() { delete takeCentralWidget(); }

void MDIForm1::buildMenus() {
  auto action = [this](QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(name);
    return a;
  };
  FileMenu = menuBar()->addMenu("&File");
  FileMenu->setObjectName("FileMenu");
  LoadMenu = action(FileMenu, "LoadMenu", "&Load");
  LoadMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  SaveMenu = action(FileMenu, "SaveMenu", "&Save script");
  SaveMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  FileMenu->addSeparator();
  RecentMenu = FileMenu->addMenu("&Recent");
  RecentMenu->setObjectName("RecentMenu");
  ReopenLastMenu = action(FileMenu, "ReopenLastMenu", "Re&open last scene on start");
  ReopenLastMenu->setCheckable(true);
  sim = FileMenu->addSeparator();
  sim->setObjectName("sim");
  ExitMenu = action(FileMenu, "ExitMenu", "&Exit");
  ExitMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  EditMenu = menuBar()->addMenu("&Edit");
  EditMenu->setObjectName("EditMenu");
  UndoMenu = action(EditMenu, "UndoMenu", "&Undo");
  UndoMenu->setShortcuts(QKeySequence::Undo);
  RedoMenu = action(EditMenu, "RedoMenu", "&Redo");
  RedoMenu->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  UndoMenu->setEnabled(false);
  RedoMenu->setEnabled(false);
  EditMenu->addSeparator();
  // The Delete key deletes only in a list, never while a field is typed in.
  DeleteEntryMenu = action(EditMenu, "DeleteEntryMenu", "&Delete entry");
  DeleteEntryMenu->setShortcut(QKeySequence(Qt::Key_Delete));
  DeleteEntryMenu->setShortcutContext(Qt::WidgetShortcut);
  DeleteEntryMenu->setEnabled(false);  // enabled with the Delete button
  EditMenu->addSeparator();
  FindInListMenu = action(EditMenu, "FindInListMenu", "&Find in list");
  FindInListMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  FindNextMenu = action(EditMenu, "FindNextMenu", "Find &next in list");
  FindNextMenu->setShortcut(QKeySequence(Qt::Key_F3));
  FindPreviousMenu = action(EditMenu, "FindPreviousMenu", "Find &previous in list");
  FindPreviousMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));

  InsertMenu = menuBar()->addMenu("&Insert");
  InsertMenu->setObjectName("InsertMenu");
  MaleMenu = action(InsertMenu, "MaleMenu", "&Human");
  CarMenu = action(InsertMenu, "CarMenu", "&Car");
  TruckMenu = action(InsertMenu, "TruckMenu", "&Truck");
  PolicecarMenu = action(InsertMenu, "PolicecarMenu", "&Policecar");
  BuildingMenu = action(InsertMenu, "BuildingMenu", "&Building");
  DoorMenu = action(InsertMenu, "DoorMenu", "&Door");
  ThingsMenu = action(InsertMenu, "ThingsMenu", "&Things");
  LightMenu = action(InsertMenu, "LightMenu", "&Light");
  SoundMenu = action(InsertMenu, "SoundMenu", "&Sound");
  OtherMenu = action(InsertMenu, "OtherMenu", "&Other");
  UWallMenu = action(InsertMenu, "UWallMenu", "&InvisibleWall");

  PluginMenu = action(nullptr, "PluginMenu", "&ADDin");
  TrackMenu = action(nullptr, "TrackMenu", "&Racing");
  InfoMenu = action(nullptr, "InfoMenu", "I&nfo");

  // The commands of the insertion, package and circuit subsystems are
  // enabled by those subsystems when they attach to the window.
  for (QAction* a : InsertMenu->actions()) a->setEnabled(false);
  PluginMenu->setEnabled(false);
  TrackMenu->setEnabled(false);
}

void MDIForm1::connectHandlers() {
  connect(LoadMenu, &QAction::triggered, this, [this] { LoadMenu_Click(); });
  connect(SaveMenu, &QAction::triggered, this, [this] { saveShown(); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
    SaveMenu->setText(SSTab1->currentWidget() == valuesTab() ? "&Save values" : "&Save script");
  });
  connect(ExitMenu, &QAction::triggered, this, [this] { ExitMenu_Click(); });
  connect(InfoMenu, &QAction::triggered, this, [this] { InfoMenu_Click(); });
  connect(UndoMenu, &QAction::triggered, this, [this] { UndoMenu_Click(); });
  connect(RedoMenu, &QAction::triggered, this, [this] { RedoMenu_Click(); });
  connect(lists->List2, &EntryList::click, this, [this] { List2_Click(); });
  connect(&session, &SceneSession::historyChanged, this, [this] { updateEditMenu(); });
  connect(&session, &SceneSession::rebuildRequested, this, [this](int entry) { rebuildAfterChange(entry); });
  connect(&session, &SceneSession::sceneReloaded, this, [this] { afterReload(); });
}

QWidget* MDIForm1::valuesTab() const { return SSTab1->widget(1); }

// Ctrl+S: the values on the "Parameter" tab, else the script below the tabs;
// as their buttons do, and not while a button is disabled.
void MDIForm1::saveShown() {
  QPushButton* save = SSTab1->currentWidget() == valuesTab() ? properties->SaveValue : scriptPane->SaveScript;
  if (save->isEnabled()) save->click();
}

bool MDIForm1::leaveUnsavedScript() { return scriptPane->leaveUnsavedScript(); }

void MDIForm1::InfoMenu_Click() {
  if (!about_) about_ = new frmAbout(platform, this);
  about_->show();  // not modal
  about_->raise();
}

// ---- window events ----

void MDIForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  MDIForm_Resize();
}

void MDIForm1::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) MDIForm_Resize();
}

void MDIForm1::closeEvent(QCloseEvent* e) {
  // An edited script is never dropped without a question.
  if (!leaveUnsavedScript()) {
    e->ignore();
    return;
  }
  MDIForm_QueryUnload();
  e->accept();
}
