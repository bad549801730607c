#pragma once
// The open scene as the window's panes share it: the document, the entry
// every command acts on, the busy flag, and the way a pane says something in
// the status strip or shows progress. Panes hold a session, never the main
// window: they speak to the window through the session's signals, and the
// window (which owns the lists and the status strip) answers them.
#include <QColor>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/codepage.h"
#include "platform/platform.h"
#include "scene/scene_document.h"
#include "scene/scene_index.h"

class SceneSession : public QObject {
  Q_OBJECT
 public:
  SceneSession(okn::Platform& platform, const okn::CodePage& codePage, QObject* parent = nullptr);

  okn::Platform& platform;
  const okn::CodePage& codePage;
  okn::SceneDocument document;  // the open scene: its bytes, its index, its history
  const okn::SceneIndex& index = document.index();
  bool busy = false;  // a long command runs: handlers that read the index do nothing
  bool refreshing = false;  // the lists are built anew after a change: no edits are taken
  // How often the window repaints while the index is built (milliseconds).
  int progressRepaintMs = 40;

  // The entry the window shows and every command acts on; -1 none.
  int selected() const { return selected_; }
  void setSelected(int entry) { selected_ = entry; }
  // A scene is indexed and no long command runs.
  bool indexReady() const { return !busy && document.isOpen() && !index.entries.empty(); }

  QString fromScene(std::string_view bytes) const;  // scene text through the code page
  QColor systemColour(okn::SystemColour c) const;
  // Where file dialogs start: the open scene's folder, or "".
  std::string sceneFolder() const;

  void setStatus(const QString& text, const QColor& colour) { emit statusChanged(text, colour); }
  void setStatusNote(const QString& text) { emit statusNoteChanged(text); }
  // The box of a refused input; `outcome` ("Nothing was saved.") follows
  // its reason in the body.
  void showRefusal(const std::exception& e, const std::string& outcome = "");

  // The progress of an index being built, shown in the status strip.
  okn::IndexProgress indexProgress();
  // Runs `work` while the window is busy (hourglass, "**** Working ****",
  // the progress panel). A failure comes back to be reported once the window
  // is no longer busy, so that no box shows over the hourglass.
  std::exception_ptr whileBusy(const std::function<void()>& work);

  // Reads `path` into the document with the progress panel; false after a
  // message, the scene shown before kept.
  bool readScene(const std::string& path);
  // Makes `edit` through the document while the window is busy; returns the
  // entry to show next. After a failure it says so with `failurePrompt` and
  // `outcome` and returns nullopt; a change on disk by another program is
  // refused with an offer to load the scene again.
  std::optional<int> applyEdit(const okn::SceneEdit& edit, const std::string& failurePrompt,
                               const std::string& outcome);
  // Undoes (`back`) or redoes the last step through the document while the
  // window is busy; returns the entry to show next, or nullopt after a
  // message (nothing written, the history kept).
  std::optional<int> stepHistory(bool back);
  // Asks the window to build its lists anew from the index and show `entry`.
  void requestRebuild(int entry) { emit rebuildRequested(entry); }

 signals:
  void statusChanged(const QString& text, const QColor& colour);
  void statusNoteChanged(const QString& text);
  // A long command starts and ends; `withProgress`: the progress panel and
  // "**** Working ****" show while it runs.
  void workStarted(bool withProgress);
  void workEnded(bool withProgress);
  void indexProgressed(int step, const QString& lastName, int definitionsRead);
  // A short command's own progress in the progress panel.
  void progressShown(int maximum, int value);
  void progressStepped(int value);
  void progressHidden();
  void savedNoteShown(bool shown);  // "SAVED" beside the status
  void historyChanged();           // undo or redo became possible or not
  // The document holds a new index (an edit, an undo or a redo went
  // through): what points into
  // the old one lets go of it, even where the lists are not built anew.
  void indexReplaced();
  void rebuildRequested(int entry);
  void sceneReloaded();  // the scene was read again after a change on disk

 private:
  // Runs `change` (an edit, undo or redo of the document, giving the entry to
  // show) while the window is busy and says what changed; returns its failure.
  std::exception_ptr changeDocument(const std::function<int()>& change, int& entry);
  void offerReload(const std::exception& e, const std::string& failurePrompt);

  int selected_ = -1;
};

// The window while a long command runs: the busy flag that keeps the other
// handlers out, the hourglass, and with the progress panel also "**** Working
// ****" in the status line. Everything is put back when the scope ends,
// however it ends; a scope inside another leaves the outer one's state.
class BusyScope {
 public:
  enum Shows { ProgressPanel, PointerOnly, FlagOnly };
  explicit BusyScope(SceneSession& s, Shows shows = ProgressPanel);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  SceneSession& s_;
  Shows shows_;
  bool outer_;
  static inline int pointerHolders_ = 0;  // scopes that show the hourglass now
};

// The progress panel used by a short command: its captions are cleared and
// the bar set to the command's own range while the object lives, and put back
// afterwards for the index rebuild.
class ShortProgress {
 public:
  ShortProgress(SceneSession& s, int maximum, int value) : s_(s) { emit s.progressShown(maximum, value); }
  ~ShortProgress() { emit s_.progressHidden(); }
  ShortProgress(const ShortProgress&) = delete;
  ShortProgress& operator=(const ShortProgress&) = delete;
  void step(int n) {
    emit s_.progressStepped(n);
    s_.platform.yield();
  }

 private:
  SceneSession& s_;
};
