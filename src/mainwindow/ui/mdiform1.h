#pragma once
// The main window. It owns all program state while the program runs: the
// open scene's path, the scene index, the selection and the edit flags. The
// other windows and subsystems read the index and call its public procedures.
//
// Adding a subsystem's handlers (one file of your own, no edits here beyond
// the declaration):
//  - Menu items and buttons of later commands exist and are disabled:
//    connect and enable them from your own file with a WindowExtension
//    (mainwindow/ui/window_extensions.h), which runs when a window is built:
//      static WindowExtension ext([](MDIForm1& w) {
//        QObject::connect(w.PluginMenu, &QAction::triggered, &w, [&w] { PluginMenu_Click(w); });
//        w.PluginMenu->setEnabled(true);
//      });
//  - A picture for `ostrakon --screenshot`: a ScreenshotView (mainwindow/ui/screenshot.h).
//  - Another window that follows the main window's state (minimised or not)
//    connects to the signal windowStateFollow.
//  - A command that changes the scene is an okn::SceneEdit (the new bytes from
//    the document's bytes and index) given to applyEdit(): the document
//    commits it, indexes the new bytes and keeps it for Edit -> Undo; the
//    lists then show the edit's entry. Nothing else writes the scene.
//  - Report a refused input with showRefusal(okn::Refusal).
//  - The "Parameter" tab is `properties` (properties/ui/property_panel.h).
//  - Script save and search: scripts/ui/script_handlers.cpp.
#include <QMainWindow>
#include <array>
#include <string>

#include "platform/codepage.h"
#include "platform/platform.h"
#include "scene/bytes.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QPlainTextEdit;
class EntryList;
class PropertyPanel;
class ScriptEditor;
class frmAbout;

class MDIForm1 : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kWidth = 800, kHeight = 570;

  explicit MDIForm1(okn::Platform& platform, int codePage = 1252, QWidget* parent = nullptr);
  ~MDIForm1() override;

  // ---- program state ----
  okn::Platform& platform;
  const okn::CodePage& codePage;
  std::string filenameanalyse;  // full path of the open scene
  std::string sceneTitle;       // its file name
  std::string trackfile, checkfile;  // the circuit dialog's paths
  okn::SceneDocument document;       // the open scene: its bytes, its index, its history
  const okn::SceneIndex& index = document.index();  // List2 entries and the section positions
  bool VFL_Blocked = false;  // a long command runs: handlers that read the index do nothing
  bool FlagValueSave = false;
  bool RefreshAll = false, RefreshAllAfter = false;
  bool indexRefresh = false, reentryGuard = false;
  int AktIndex = 0, editIndex = 0;
  int progressStep = 0;
  // How often the window repaints while the index is built (milliseconds).
  int progressRepaintMs = 40;
  bool scriptEdited = false;  // the script shown was changed and not saved
  int lastHit = 0;      // the last name-search hit, shared by the three lists
  long searchFrom = 0;  // where the next find in the script listing starts

  // ---- controls (object names as the members) ----
  QMenu *FileMenu, *EditMenu, *InsertMenu;
  QAction *LoadMenu, *sim, *ExitMenu;
  QAction* SaveMenu;  // Ctrl+S: the script, or the values on the "Parameter" tab
  QMenu* RecentMenu;  // the scenes opened last (recent_menu.cpp)
  QAction* ReopenLastMenu;  // a setting: open the newest of them at start
  QAction *UndoMenu, *RedoMenu;
  // Delete (the key, in a list), Ctrl+F, F3 and Shift+F3 in the lists.
  QAction *DeleteEntryMenu, *FindInListMenu, *FindNextMenu, *FindPreviousMenu;
  QAction *MaleMenu, *CarMenu, *TruckMenu, *PolicecarMenu, *BuildingMenu, *DoorMenu, *ThingsMenu, *LightMenu,
      *SoundMenu, *OtherMenu, *UWallMenu;
  QAction *PluginMenu, *TrackMenu, *InfoMenu;

  QFrame* Frame1;  // progress panel
  QProgressBar* ProgressBar1;
  QGroupBox* Frame5;  // the list choice
  QRadioButton *Option1, *Option2, *Option3;
  EntryList *List2, *List1, *List3;
  QFrame *Frame6, *Frame7;    // List1 and List3 with their search fields
  QLineEdit *Text18, *Text19;  // search fields of List1 and List3
  std::array<QPushButton*, 4> search{};  // search(1) List2, search(2) List1, search(3) List3
  QPushButton* Command1;                 // "Delete"
  QTabWidget* SSTab1;
  QPlainTextEdit* RichTextBox1;  // the listing of all scripts (plain text: fast for megabytes)
  QPushButton* search2;
  QCheckBox* Check1;
  PropertyPanel* properties;  // the "Parameter" tab
  ScriptEditor* Text1;
  QPushButton* SaveScript;
  // Text2(1) List2 search, Text2(3) listing search, Text2(5) "org:",
  // Text2(7) "act:"; other indices are free for the property panel.
  std::array<QLineEdit*, 16> Text2{};
  QLabel *Label4, *Status, *Label1;
  QLabel* StatusNote;  // beside Status: the selected entry's number, "not found", what was deleted
  QLineEdit *Text24, *Text25;

  // ---- public procedures ----
  void FindModels();
  // After a command changed lengths or layout in the file: the lists and the
  // listing are built anew and `entryToShow` is selected.
  void rebuildAfterChange(int entryToShow);
  void List2_Click();
  void LoadMenu_Click();
  // File -> Load without its dialog (a recent scene, a dropped file): the
  // same guard and question about an edited script, then loadScene.
  void openScene(const std::string& path);
  // File -> Load after the dialog: the trial open, then the rebuild.
  void loadScene(const std::string& path);
  void ExitMenu_Click();
  void InfoMenu_Click();

  // Makes `edit` through the document while the window is busy, then shows
  // the edit's entry; after a failure it says so with `failurePrompt` and
  // `outcome` and returns false. A change on disk by another program is
  // refused with an offer to load the scene again.
  bool applyEdit(const okn::SceneEdit& edit, const std::string& failurePrompt, const std::string& outcome);
  void UndoMenu_Click();
  void RedoMenu_Click();
  // Reads `path` into the document with the progress panel; false after a
  // message, the scene shown before kept.
  bool readScene(const std::string& path);
  // An edited script not yet saved is saved, dropped or kept (Cancel: false).
  bool leaveUnsavedScript();

  // Script save and search (scripts/ui/script_handlers.cpp).
  void SaveScript_Click();
  void search_Click(int Index);
  // The search before: the last item before `lastHit` that holds the text.
  void searchBack_Click(int Index);
  void search2_Click();
  void RichTextBox1_Click();
  void BuildScriptListing();


  // ---- helpers for every subsystem ----
  QString fromScene(std::string_view bytes) const;  // scene text through the code page
  QColor systemColour(okn::SystemColour c) const;
  void setStatus(const QString& text, const QColor& colour);
  // The box of a refused input; `outcome` ("Nothing was saved.") follows
  // its reason in the body.
  void showRefusal(const std::exception& e, const std::string& outcome = "");
  int selectedIndex() const;  // List2.ListIndex
  std::string sceneFolder() const;  // where file dialogs start: the open scene's folder, or ""
  // Says `text` beside the status (the entry number, "not found").
  void setStatusNote(const QString& text);
  void noteSelectedEntry();  // "#14 Salvatore": entries of the same name told apart
  bool indexReady() const;    // a scene is indexed and no long command runs

  // ---- the resizable layout (mdiform1_layout.cpp, window_geometry.cpp) ----
  static constexpr int kListColumnWidth = 214, kSplitUnit = 100;
  QSplitter* ListSplitter = nullptr;    // the list column | the tabs and the script
  QSplitter* ScriptSplitter = nullptr;  // the tabs above the script area

 signals:
  void windowStateFollow(Qt::WindowStates state);
  void sceneLoaded(const QString& path);  // a scene was read and listed

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // Window events and handlers of the lists and the script editor.
  void MDIForm_Load();
  void MDIForm_Resize();
  void MDIForm_QueryUnload();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void List1_Click();
  void List3_Click();
  void List1_ItemCheck(int Item);
  void List2_ItemCheck(int Item);
  void List3_ItemCheck(int Item);
  void Text1_Change();
  void Text1_Click();

  // Parts of the handlers above.
  void buildMenus();
  void buildControls();
  QWidget* buildListColumn();
  QWidget* buildScriptArea();
  QWidget* buildStatusStrip();
  void connectHandlers();
  bool readyToLoad();
  void searchList(int Index, bool back);
  QWidget* valuesTab() const;  // the "Parameter" tab
  void saveShown();
  void showScript(int i);
  void showNoScript();
  void synchroniseLists(int i);
  void fillLists();
  void endRebuild();
  void updateEditMenu();
  void stepHistory(bool back);
  okn::IndexProgress indexProgress();
  void offerReload(const std::exception& e, const std::string& failurePrompt);

  frmAbout* about_ = nullptr;
  int shownEntry_ = -1;  // the entry whose values and script the window shows
};
