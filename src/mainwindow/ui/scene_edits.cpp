// The window's way to the scene: reading it into the document, making edits
// through it, and the Edit menu's undo and redo.
#include <QAction>

#include "mainwindow/ui/mdiform1.h"

bool MDIForm1::readScene(const std::string& path) {
  if (!session.readScene(path)) return false;
  filenameanalyse = document.path();
  return true;
}

bool MDIForm1::applyEdit(const okn::SceneEdit& edit, const std::string& failurePrompt, const std::string& outcome) {
  std::optional<int> entry = session.applyEdit(edit, failurePrompt, outcome);
  if (entry) AktIndex = *entry;
  return entry.has_value();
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
  const std::optional<int> entry = session.stepHistory(back);
  if (!entry) return;
  rebuildAfterChange(*entry);
  setStatus(QString(back ? " **** Undone: " : " **** Redone: ") + fromScene(name) + " ****", QColor(0, 128, 0));
}
