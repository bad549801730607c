#pragma once
// The main window: its menus, the list column, the tabs ("Script Overview",
// "Parameter", the map) above the script, and the status strip. Each part
// is its own widget owning its controls; the window builds them over one
// SceneSession (the open scene and the selection), shows the entry List2
// selects in every pane, and rebuilds the lists after a change.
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
//  - Report a refused input with session.showRefusal(okn::Refusal).
#include <QMainWindow>
#include <string>

#include "platform/codepage.h"
#include "platform/platform.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"
#include "scene/ui/scene_session.h"

class QAction;
class QMenu;
class QSplitter;
class QTabWidget;
class EntryLists;
class PropertyPanel;
class ScriptOverview;
class ScriptPane;
class StatusStrip;
class frmAbout;

class MDIForm1 : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kWidth = 800, kHeight = 570;

  explicit MDIForm1(okn::Platform& platform, int codePage = 1252, QWidget* parent = nullptr);
  ~MDIForm1() override;

  // ---- program state ----
  SceneSession session;  // the open scene, the selection, the busy flag
  okn::Platform& platform = session.platform;
  const okn::CodePage& codePage = session.codePage;
  okn::SceneDocument& document = session.document;
  const okn::SceneIndex& index = session.index;  // List2 entries and the section positions
  bool& VFL_Blocked = session.busy;  // a long command runs: handlers that read the index do nothing
  std::string filenameanalyse;       // full path of the open scene
  std::string trackfile, checkfile;  // the circuit dialog's paths
  // The rebuild after a change: select the last entry, then `AktIndex`.
  bool& RefreshAll = session.refreshing;
  bool RefreshAllAfter = false;
  bool reentryGuard = false;  // "Save values?" is being answered
  int AktIndex = 0;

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
  QTabWidget* SSTab1;

  // ---- the parts ----
  EntryLists* lists;            // the list column
  ScriptOverview* overview;     // the "Script Overview" tab
  PropertyPanel* properties;    // the "Parameter" tab
  ScriptPane* scriptPane;       // the script below the tabs
  StatusStrip* statusStrip;

  // ---- public procedures ----
  // Fills the lists from the index and shows the selected entry.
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
  void UndoMenu_Click();
  void RedoMenu_Click();

  // Makes `edit` through the session; on success `AktIndex` is the entry to
  // show next. After a failure the session said why; false.
  bool applyEdit(const okn::SceneEdit& edit, const std::string& failurePrompt, const std::string& outcome);
  // Reads `path` into the document with the progress panel; false after a
  // message, the scene shown before kept.
  bool readScene(const std::string& path);
  // An edited script not yet saved is saved, dropped or kept (Cancel: false).
  bool leaveUnsavedScript();

  // ---- helpers for every subsystem ----
  QString fromScene(std::string_view bytes) const { return session.fromScene(bytes); }
  QColor systemColour(okn::SystemColour c) const { return session.systemColour(c); }
  void setStatus(const QString& text, const QColor& colour) { session.setStatus(text, colour); }
  void setStatusNote(const QString& text) { session.setStatusNote(text); }
  void showRefusal(const std::exception& e, const std::string& outcome = "") { session.showRefusal(e, outcome); }
  int selectedIndex() const { return session.selected(); }  // List2.ListIndex
  std::string sceneFolder() const { return session.sceneFolder(); }
  bool indexReady() const { return session.indexReady(); }

  // ---- the resizable layout (mdiform1_layout.cpp, window_geometry.cpp) ----
  static constexpr int kSplitUnit = 100;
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
  void MDIForm_Load();
  void MDIForm_Resize();
  void MDIForm_QueryUnload();

  void buildMenus();
  void buildControls();
  void connectHandlers();
  bool readyToLoad();
  QWidget* valuesTab() const;  // the "Parameter" tab
  void saveShown();
  void showEntry(int i);
  void endRebuild();
  void afterReload();
  void updateEditMenu();
  void stepHistory(bool back);

  frmAbout* about_ = nullptr;
  int shownEntry_ = -1;       // the entry whose values and script the window shows
  bool rebuilding_ = false;   // the lists were just filled: the selection is shown anew
};
