/*
 * Builds the main window and wires its menus and controls to their handlers. The constructor works
 * in a fixed order: menus, then controls, then the connections between them, then the size,
 * MDIForm_Load, and finally the window extensions, which may connect and enable the commands left
 * disabled here. The helpers convert scene bytes through the code page, set the status text and
 * note, report refusals and tell handlers whether the index may be read. Resizes and state changes
 * go to MDIForm_Resize, and a close goes ahead only once an edited script has been dealt with.
 */
#include "mainwindow/ui/mdiform1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QPlainTextEdit>

#include "mainwindow/failure_reason.h"
#include "mainwindow/ui/about_box.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/window_extensions.h"
#include "platform/file_io.h"
#include "platform/qt/qt_platform.h"
#include "platform/refusal.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_editor.h"

// main treats a std::invalid_argument thrown while this window is built as a bad --codepage number
// and exits with status 2.
MDIForm1::MDIForm1(okn::Platform& p, int codePageNumber, QWidget* parent)
    : QMainWindow(parent), platform(p), codePage(okn::CodePage::get(codePageNumber)) {
  setObjectName("MDIForm1");
  setWindowTitle("Ostrakon 5.0");
  setFont(QFont(QStringList{"Arial", "MS Sans Serif"}, 8));
  buildMenus();
  // Controls must exist before connectHandlers, which connects to SSTab1, the lists and the search
  // buttons.
  buildControls();
  connectHandlers();
  // Opens at 800 x 570, the smallest size at which every control is whole.
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  MDIForm_Load();
  // Extensions run last, so they find every menu, control and connection already in place.
  attachWindowExtensions(*this);
}

MDIForm1::~MDIForm1() = default;

void MDIForm1::buildMenus() {
  // A null menu puts the action straight on the menu bar, as for ADDin, Racing and Info; the
  // object name is set to the member's name.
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
  // The separator before Exit keeps a handle and an object name of its own.
  sim = FileMenu->addSeparator();
  sim->setObjectName("sim");
  ExitMenu = action(FileMenu, "ExitMenu", "&Exit");
  ExitMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  EditMenu = menuBar()->addMenu("&Edit");
  EditMenu->setObjectName("EditMenu");
  UndoMenu = action(EditMenu, "UndoMenu", "&Undo");
  UndoMenu->setShortcuts(QKeySequence::Undo);
  RedoMenu = action(EditMenu, "RedoMenu", "&Redo");
  // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
  RedoMenu->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  UndoMenu->setEnabled(false);
  RedoMenu->setEnabled(false);
  EditMenu->addSeparator();
  // The Delete key deletes only in a list, never while a field is typed in.
  DeleteEntryMenu = action(EditMenu, "DeleteEntryMenu", "&Delete entry");
  DeleteEntryMenu->setShortcut(QKeySequence(Qt::Key_Delete));
  // With a widget shortcut, the Delete key only acts while a widget that holds this action has
  // focus; clicking the menu item is not limited this way.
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
  // The Save item's caption follows the tab: "Save values" on the Parameter tab and "Save script"
  // on any other.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
    SaveMenu->setText(SSTab1->currentWidget() == valuesTab() ? "&Save values" : "&Save script");
  });
  connect(ExitMenu, &QAction::triggered, this, [this] { ExitMenu_Click(); });
  connect(InfoMenu, &QAction::triggered, this, [this] { InfoMenu_Click(); });
  connect(UndoMenu, &QAction::triggered, this, [this] { UndoMenu_Click(); });
  connect(RedoMenu, &QAction::triggered, this, [this] { RedoMenu_Click(); });
  connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
  connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
  connect(List2, &EntryList::click, this, [this] { List2_Click(); });
  connect(List1, &EntryList::click, this, [this] { List1_Click(); });
  connect(List3, &EntryList::click, this, [this] { List3_Click(); });
  connect(List1, &EntryList::itemCheck, this, [this](int item) { List1_ItemCheck(item); });
  connect(List2, &EntryList::itemCheck, this, [this](int item) { List2_ItemCheck(item); });
  connect(List3, &EntryList::itemCheck, this, [this](int item) { List3_ItemCheck(item); });
  connect(Text1, &ScriptEditor::textChanged, this, [this] { Text1_Change(); });
  connect(Text1, &ScriptEditor::clicked, this, [this] { Text1_Click(); });
  connect(SaveScript, &QPushButton::clicked, this, [this] { SaveScript_Click(); });
  // Only search[1] to search[3] are buttons; k is captured by value, so each button passes its own
  // index.
  for (int k = 1; k <= 3; ++k) connect(search[k], &QPushButton::clicked, this, [this, k] { search_Click(k); });
  connect(search2, &QPushButton::clicked, this, [this] { search2_Click(); });
  connect(RichTextBox1, &QPlainTextEdit::cursorPositionChanged, this, [this] { RichTextBox1_Click(); });
}

// ---- helpers ----

QString MDIForm1::fromScene(std::string_view bytes) const { return QString::fromStdString(codePage.toUtf8(bytes)); }

QColor MDIForm1::systemColour(okn::SystemColour c) const { return okn::toQColor(platform.systemColour(c)); }

void MDIForm1::setStatus(const QString& text, const QColor& colour) {
  Status->setText(text);
  QPalette pal = Status->palette();
  pal.setColor(QPalette::WindowText, colour);
  Status->setPalette(pal);
}

// A Refusal shows its own prompt and title with a reason built from the outcome; any other
// exception shows what() under the title "Ostrakon", with the outcome as the detail.
void MDIForm1::showRefusal(const std::exception& e, const std::string& outcome) {
  if (auto* r = dynamic_cast<const okn::Refusal*>(&e))
    platform.message(r->prompt, r->title, okn::Buttons::Ok, okn::refusalReason(*r, outcome));
  else
    platform.message(e.what(), "Ostrakon", okn::Buttons::Ok, outcome);
}

int MDIForm1::selectedIndex() const { return List2->listIndex(); }

std::string MDIForm1::sceneFolder() const {
  // With no scene open the folder is an empty string, not a path made from an empty name.
  if (filenameanalyse.empty()) return "";
  return QFileInfo(QString::fromStdString(filenameanalyse)).absolutePath().toStdString();
}

void MDIForm1::setStatusNote(const QString& text) {
  StatusNote->setText(text);
  StatusNote->setToolTip(text);
}

// For entry 14 named Salvatore this gives "#14 Salvatore"; with nothing selected (index below 0)
// the note is cleared.
void MDIForm1::noteSelectedEntry() {
  const int i = selectedIndex();
  setStatusNote(i < 0 ? QString() : QString("#%1 %2").arg(i).arg(fromScene(List2->itemName(i))));
}

QWidget* MDIForm1::valuesTab() const { return SSTab1->widget(1); }

// Ctrl+S: the values on the "Parameter" tab, else the script below the tabs;
// as their buttons do, and not while a button is disabled.
void MDIForm1::saveShown() {
  // The Parameter tab saves through the panel's SaveValue button and every other tab through
  // SaveScript, so Ctrl+S obeys the same enabled state as the buttons.
  QPushButton* save = SSTab1->currentWidget() == valuesTab() ? properties->SaveValue : SaveScript;
  if (save->isEnabled()) save->click();
}

// False while a long command runs or while List2 is empty, so handlers that read the index, such
// as a click on the map, do nothing.
bool MDIForm1::indexReady() const { return !VFL_Blocked && List2->count() > 0; }

void MDIForm1::InfoMenu_Click() {
  // The box is created on first use and then reused; as a child of the window it is deleted along
  // with it.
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
  // A state change such as minimising or maximising also redoes the layout.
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
