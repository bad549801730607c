// The Delete button: the selected object (and its definition) leave the
// scene at once; Edit -> Undo brings them back. The lists are then rebuilt.
#include "mainwindow/ui/deletion_handler.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPushButton>

#include "mainwindow/object_deletion.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/status_strip.h"
#include "mainwindow/ui/window_extensions.h"

namespace {

const QColor kDarkGreen(0, 128, 0);
constexpr double kPauseSeconds = 0.5;

// Edit -> Delete entry, or the Delete key in a list: the key acts only on the
// entry the focused list shows selected (a filter may hide it, or the list
// may select another entry of the same name).
void DeleteEntryMenu_Click(MDIForm1& w) {
  auto* list = qobject_cast<EntryList*>(QApplication::focusWidget());
  if (list && !list->showsEntry(w.selectedIndex())) return;
  Command1_Click(w);
  // The rebuild hid the list a moment: the keyboard goes back to it.
  if (list && list->isVisible()) list->setFocus();
}

WindowExtension attach([](MDIForm1& w) {
  QObject::connect(w.lists->Command1, &QPushButton::clicked, &w, [&w] { Command1_Click(w); });
  w.lists->Command1->setEnabled(true);
  for (EntryList* list : {w.lists->List2, w.lists->List1, w.lists->List3}) list->addAction(w.DeleteEntryMenu);
  QObject::connect(w.DeleteEntryMenu, &QAction::triggered, &w, [&w] { DeleteEntryMenu_Click(w); });
  w.DeleteEntryMenu->setEnabled(true);
});

}  // namespace

void Command1_Click(MDIForm1& w) {
  if (!w.indexReady()) return;
  int i = w.selectedIndex();
  if (i < 0) return;
  if (w.index.isSectionEntry(i)) {
    w.platform.message("Could not be deleted!", "Delete Model", okn::Buttons::Ok,
                       "This entry is a script of the mission's script section, not an object. Only objects can "
                       "be deleted.");
    return;
  }
  if (!w.leaveUnsavedScript()) return;
  const QString name = w.fromScene(w.index.entries[i].name());
  const bool withDefinition = okn::definitionGoesToo(w.index.entries[i]);
  {
    ShortProgress progress(w.session, 5, 1);
    w.setStatus("**** Working **** ", QColor(255, 0, 0));
    w.platform.pause(kPauseSeconds);
    if (!w.applyEdit(*okn::deletionEdit(w.index, i), "****** Close File ******",
                     "Nothing was deleted; the file is as it was."))
      return;
    progress.step(3);                        // the object is cut
    if (withDefinition) progress.step(5);  // and its definition
  }
  w.rebuildAfterChange(w.AktIndex);
  w.setStatus(" **** Deleted ****", kDarkGreen);
  w.statusStrip->Status->setToolTip("Deleted " + name + "; Edit > Undo brings it back.");
  w.setStatusNote(QString("Deleted #%1 %2").arg(i).arg(name));
}
