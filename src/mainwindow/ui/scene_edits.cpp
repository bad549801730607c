// The window's way to the scene: reading it into the document, making edits
// through it, and the Edit menu's undo and redo.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTextDocument>
#include <exception>
#include <functional>

#include "mainwindow/failure_reason.h"
#include "mainwindow/ui/busy_scope.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "platform/file_io.h"
#include "platform/refusal.h"
#include "scripts/ui/script_editor.h"

namespace {

// Runs `work` while the window is busy. A failure comes back to be reported
// once the window is no longer busy, so that no box shows over the hourglass.
std::exception_ptr whileBusy(MDIForm1& w, const std::function<void()>& work) {
  BusyScope busy(w);
  try {
    work();
  } catch (const std::exception&) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

// The progress panel follows the index as it is built; it is brought up to
// date when the window repaints, not at every step.
okn::IndexProgress MDIForm1::indexProgress() {
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  auto definitions = std::make_shared<int>(0);
  auto repaint = [this, since, definitions](const std::string_view* name) {
    ProgressBar1->setValue(progressStep);
    if (name) Text25->setText(fromScene(std::string(*name)));
    Text24->setText(QString::number(*definitions));
    platform.yield();
    since->restart();
  };
  okn::IndexProgress progress;
  progress.step = [this, since, repaint](int step) {
    progressStep = step;
    if (since->elapsed() >= progressRepaintMs) repaint(nullptr);
  };
  progress.nameRead = [this, since, definitions, repaint](std::string_view name, int definitionsRead) {
    *definitions = definitionsRead;
    if (since->elapsed() >= progressRepaintMs) repaint(&name);
  };
  return progress;
}

bool MDIForm1::readScene(const std::string& path) {
  if (std::exception_ptr failure = whileBusy(*this, [&] { document.open(path, indexProgress()); })) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      Status->clear();
      platform.message("****** File used by another program ******", "Ostrakon", okn::Buttons::Ok,
                       okn::failureReason(path, e, document.isOpen() ? "The lists keep the scene shown before." : ""));
    }
    return false;
  }
  filenameanalyse = document.path();
  updateEditMenu();
  return true;
}

bool MDIForm1::applyEdit(const okn::SceneEdit& edit, const std::string& failurePrompt, const std::string& outcome) {
  if (!document.isOpen()) return false;
  int entry = -1;
  std::exception_ptr failure =
      whileBusy(*this, [&] { entry = document.apply(edit, selectedIndex(), indexProgress()); });
  updateEditMenu();
  if (!failure) {
    AktIndex = entry;
    return true;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const okn::Refusal& r) {
    showRefusal(r, outcome);
  } catch (const okn::FileChangedError& e) {
    offerReload(e, failurePrompt);
  } catch (const std::exception& e) {
    platform.message(failurePrompt, "Ostrakon", okn::Buttons::Ok,
                     okn::failureReason(filenameanalyse, e, outcome));
  }
  return false;
}

// Another program wrote the scene: nothing was written over it, and the
// user may load it as it is now.
void MDIForm1::offerReload(const std::exception& e, const std::string& failurePrompt) {
  platform.message(failurePrompt, "Ostrakon", okn::Buttons::Ok,
                   okn::failureReason(filenameanalyse, e, "Nothing was written."));
  const std::string reason =
      "Yes loads the scene as it is on disk now; the edits made here can then no longer be undone. No keeps the "
      "scene shown; it cannot be saved until it is loaded again.";
  if (platform.message("The scene was changed by another program. Load it again?", "Scene changed on disk",
                       okn::Buttons::YesNo, reason) == okn::Answer::Yes &&
      readScene(filenameanalyse)) {
    RefreshAll = false;
    AktIndex = std::min(selectedIndex(), static_cast<int>(index.entries.size()) - 1);
    RefreshAllAfter = true;
    FindModels();
  }
}

void MDIForm1::updateEditMenu() {
  UndoMenu->setEnabled(document.canUndo());
  RedoMenu->setEnabled(document.canRedo());
  UndoMenu->setText(document.canUndo() ? "&Undo " + fromScene(document.undoName()) : QString("&Undo"));
  RedoMenu->setText(document.canRedo() ? "&Redo " + fromScene(document.redoName()) : QString("&Redo"));
}

void MDIForm1::UndoMenu_Click() { stepHistory(true); }
void MDIForm1::RedoMenu_Click() { stepHistory(false); }

// An undo or redo puts the bytes before (after) an edit back through the
// same commit, only while the file on disk is what this window wrote.
void MDIForm1::stepHistory(bool back) {
  if (!indexReady() || !(back ? document.canUndo() : document.canRedo())) return;
  if (!leaveUnsavedScript()) return;
  const std::string name = back ? document.undoName() : document.redoName();
  int entry = -1;
  std::exception_ptr failure =
      whileBusy(*this, [&] { entry = back ? document.undo(indexProgress()) : document.redo(indexProgress()); });
  updateEditMenu();
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      platform.message(std::string(back ? "Cannot undo " : "Cannot redo ") + name, "Ostrakon", okn::Buttons::Ok,
                       okn::failureReason(filenameanalyse, e, "Nothing was written; the history is kept."));
    }
    return;
  }
  rebuildAfterChange(entry);
  setStatus(QString(back ? " **** Undone: " : " **** Redone: ") + fromScene(name) + " ****", QColor(0, 128, 0));
}

bool MDIForm1::leaveUnsavedScript() {
  if (!scriptEdited) return true;
  const std::string reason =
      "The script shown was changed and not saved. Save stores it in the scene, Discard drops the changes, Cancel "
      "stays with the script.";
  switch (platform.message("Save the script?", "Script not saved!", okn::Buttons::SaveDiscardCancel, reason)) {
    case okn::Answer::Yes:
      SaveScript_Click();
      return !scriptEdited;  // a failed save keeps the edits, and the user where they are
    case okn::Answer::No:
      scriptEdited = false;
      Text1->document()->setModified(false);
      return true;
    default:
      return false;
  }
}
