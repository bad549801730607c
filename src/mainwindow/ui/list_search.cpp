// Finding entries from the keyboard: Ctrl+F goes to the search field of the
// list that shows, F3 and Shift+F3 find the next and the previous entry that
// holds its text, Enter in a search field searches as its button does, and
// typing in a list's search field shows only the entries that hold the text.
#include <QAction>
#include <QLineEdit>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"
#include "scene/ui/scene_session.h"

namespace {

void filter(MDIForm1& w, const EntryLists::Shown& s, const QString& text) {
  const int shown = s.list->setFilterText(text);
  if (s.list->count() == 0) return;
  if (text.isEmpty()) {
    w.lists->noteSelectedEntry();
    return;
  }
  w.session.setStatusNote(shown == 0 ? QString("\"%1\" not found").arg(text)
                                     : QString("%1 of %2 shown").arg(shown).arg(s.list->count()));
}

WindowExtension listSearch([](MDIForm1& w) {
  EntryLists& lists = *w.lists;
  QObject::connect(w.FindInListMenu, &QAction::triggered, &w, [&lists] {
    QLineEdit* field = lists.shownList().field;
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
  });
  QObject::connect(w.FindNextMenu, &QAction::triggered, &w, [&lists] { lists.search_Click(lists.shownList().index); });
  QObject::connect(w.FindPreviousMenu, &QAction::triggered, &w,
                   [&lists] { lists.searchBack_Click(lists.shownList().index); });

  for (EntryLists::Shown s : lists.allLists()) {
    QObject::connect(s.field, &QLineEdit::returnPressed, &w, [&lists, s] { lists.search_Click(s.index); });
    QObject::connect(s.field, &QLineEdit::textChanged, &w, [&w, s](const QString& text) { filter(w, s, text); });
  }
});

// `--filter TEXT`: the text typed into the search field of the list shown.
ScreenshotView filterView("--filter", "TEXT", [](MDIForm1& w, const std::string& text) -> QWidget* {
  w.lists->shownList().field->setText(QString::fromStdString(text));
  return nullptr;
});

}  // namespace
