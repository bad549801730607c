/*
 * Runs the session's commands: reading a scene, applying an edit and stepping through the history
 * each go through whileBusy. whileBusy holds a BusyScope and hands back any std::exception as an
 * exception_ptr, so a message box is shown only after the scope has put back the wait cursor and
 * the busy flag. changeDocument adds the historyChanged and indexReplaced signals around an edit,
 * undo or redo. indexProgress builds the callbacks the document calls while it indexes. BusyScope
 * counts the scopes that show the wait cursor, so nested scopes leave it to the outermost one.
 */
#include "scene/ui/scene_session.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "mainwindow/failure_reason.h"
#include "platform/file_io.h"
#include "platform/qt/qt_platform.h"
#include "platform/refusal.h"

SceneSession::SceneSession(okn::Platform& p, const okn::CodePage& c, QObject* parent)
    : QObject(parent), platform(p), codePage(c) {}

QString SceneSession::fromScene(std::string_view bytes) const {
  return QString::fromStdString(codePage.toUtf8(bytes));
}

QColor SceneSession::systemColour(okn::SystemColour c) const { return okn::toQColor(platform.systemColour(c)); }

std::string SceneSession::sceneFolder() const {
  // Empty when no scene is open.
  if (!document.isOpen()) return "";
  return QFileInfo(QString::fromStdString(document.path())).absolutePath().toStdString();
}

void SceneSession::showRefusal(const std::exception& e, const std::string& outcome) {
  // A Refusal supplies its own prompt and title, and outcome is joined to its reason; any other
  // exception shows its what() under the program's title.
  if (auto* r = dynamic_cast<const okn::Refusal*>(&e))
    platform.message(r->prompt, r->title, okn::Buttons::Ok, okn::refusalReason(*r, outcome));
  else
    platform.message(e.what(), "Ostrakon", okn::Buttons::Ok, outcome);
}

// The progress panel follows the index as it is built; it is brought up to
// date when the window repaints, not at every step.
okn::IndexProgress SceneSession::indexProgress() {
  // The timer, the step and the definitions count are shared pointers, so the callbacks, which
  // outlive this call, keep them alive and see one another's updates.
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  auto step = std::make_shared<int>(0);
  auto definitions = std::make_shared<int>(0);
  auto repaint = [this, since, step, definitions](const std::string_view* name) {
    // name is null when a step, not a name, brings the repaint.
    emit indexProgressed(*step, name ? fromScene(std::string(*name)) : QString(), *definitions);
    platform.yield();
    since->restart();
  };
  okn::IndexProgress progress;
  progress.step = [this, since, step, repaint](int n) {
    *step = n;
    // With the default 40 ms, steps that arrive faster repaint at most once per 40 ms.
    if (since->elapsed() >= progressRepaintMs) repaint(nullptr);
  };
  // The clock is read at every 64th name only: a name takes well under a
  // microsecond to index, reading the clock about as long.
  auto names = std::make_shared<unsigned>(0);
  progress.nameRead = [this, since, definitions, names, repaint](std::string_view name, int definitionsRead) {
    *definitions = definitionsRead;
    // Only the 64th, 128th, ... names read the clock; the others just store the definitions count.
    if ((++*names & 63) == 0 && since->elapsed() >= progressRepaintMs) repaint(&name);
  };
  return progress;
}

std::exception_ptr SceneSession::whileBusy(const std::function<void()>& work) {
  BusyScope scope(*this);
  try {
    work();
  } catch (const std::exception&) {
    // Only std::exception failures are caught; anything else propagates through the scope's
    // destructor.
    return std::current_exception();
  }
  return nullptr;
}

bool SceneSession::readScene(const std::string& path) {
  // The failure is rethrown only after whileBusy has returned and the busy state is gone.
  if (std::exception_ptr failure = whileBusy([&] { document.open(path, indexProgress()); })) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      setStatus(QString(), QColor());
      platform.message("****** File used by another program ******", "Ostrakon", okn::Buttons::Ok,
                       okn::failureReason(path, e, document.isOpen() ? "The lists keep the scene shown before." : ""));
    }
    return false;
  }
  // historyChanged is emitted only after a read that went through.
  emit historyChanged();
  return true;
}

std::exception_ptr SceneSession::changeDocument(const std::function<int()>& change, int& entry) {
  std::exception_ptr failure = whileBusy([&] { entry = change(); });
  // historyChanged is emitted even after a failure; indexReplaced only when the change went
  // through.
  emit historyChanged();
  if (!failure) emit indexReplaced();
  return failure;
}

std::optional<int> SceneSession::applyEdit(const okn::SceneEdit& edit, const std::string& failurePrompt,
                                           const std::string& outcome) {
  if (!document.isOpen()) return std::nullopt;
  // Stays -1 when the change throws.
  int entry = -1;
  std::exception_ptr failure =
      changeDocument([&] { return document.apply(edit, selected_, indexProgress()); }, entry);
  if (!failure) return entry;
  try {
    std::rethrow_exception(failure);
  } catch (const okn::Refusal& r) {
    showRefusal(r, outcome);
  } catch (const okn::FileChangedError& e) {
    offerReload(e, failurePrompt);
  } catch (const std::exception& e) {
    platform.message(failurePrompt, "Ostrakon", okn::Buttons::Ok, okn::failureReason(document.path(), e, outcome));
  }
  return std::nullopt;
}

// Another program wrote the scene: nothing was written over it, and the
// user may load it as it is now.
void SceneSession::offerReload(const std::exception& e, const std::string& failurePrompt) {
  // The path is copied before readScene can replace the document.
  const std::string path = document.path();
  platform.message(failurePrompt, "Ostrakon", okn::Buttons::Ok, okn::failureReason(path, e, "Nothing was written."));
  const std::string reason =
      "Yes loads the scene as it is on disk now; the edits made here can then no longer be undone. No keeps the "
      "scene shown; it cannot be saved until it is loaded again.";
  // sceneReloaded is emitted only on Yes and a read that went through; readScene shows its own
  // message on failure.
  if (platform.message("The scene was changed by another program. Load it again?", "Scene changed on disk",
                       okn::Buttons::YesNo, reason) == okn::Answer::Yes &&
      readScene(path))
    emit sceneReloaded();
}

std::optional<int> SceneSession::stepHistory(bool back) {
  if (!document.isOpen() || !(back ? document.canUndo() : document.canRedo())) return std::nullopt;
  // The step's name is read before the change, while it still names the step being undone or
  // redone.
  const std::string name = back ? document.undoName() : document.redoName();
  int entry = -1;
  std::exception_ptr failure =
      changeDocument([&] { return back ? document.undo(indexProgress()) : document.redo(indexProgress()); }, entry);
  if (!failure) return entry;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    platform.message(std::string(back ? "Cannot undo " : "Cannot redo ") + name, "Ostrakon", okn::Buttons::Ok,
                     okn::failureReason(document.path(), e, "Nothing was written; the history is kept."));
  }
  return std::nullopt;
}

// outer_ is true only for the scope that found the flag clear, so only that scope clears it again.
BusyScope::BusyScope(SceneSession& s, Shows shows) : s_(s), shows_(shows), outer_(!s.busy) {
  s.busy = true;
  if (shows == ProgressPanel) emit s.workStarted(true);
  // The shared counter lets only the first scope set the wait cursor and only the last one to end
  // reset it; FlagOnly scopes leave the counter alone.
  if (shows != FlagOnly && pointerHolders_++ == 0) s.platform.setWaitCursor(true);
}

// The status line says again what it said before; a command that went
// through says what it did afterwards.
BusyScope::~BusyScope() {
  if (shows_ == ProgressPanel) emit s_.workEnded(true);
  if (shows_ != FlagOnly && --pointerHolders_ == 0) s_.platform.setWaitCursor(false);
  if (outer_) s_.busy = false;
}
