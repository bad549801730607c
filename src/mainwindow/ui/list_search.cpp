// Finding entries from the keyboard: Ctrl+F goes to the search field of the
// list that shows, F3 and Shift+F3 find the next and the previous entry that
// holds its text, Enter in a search field searches as its button does, and
// typing in a list's search field shows only the entries that hold the text.
#include <QAction>
#include <QFrame>
#include <QLineEdit>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"

namespace {

struct ListSearch {
  int index;  // the search button's index: 1 List2, 2 List1, 3 List3
  EntryList* list;
  QLineEdit* field;
};

// The list that shows and its search field, as the option buttons chose.
ListSearch visibleList(MDIForm1& w) {
  if (!w.Frame6->isHidden()) return {2, w.List1, w.Text18};
  if (!w.Frame7->isHidden()) return {3, w.List3, w.Text19};
  return {1, w.List2, w.Text2[1]};
}

void filter(MDIForm1& w, const ListSearch& s, const QString& text) {
  const int shown = s.list->setFilterText(text);
  if (s.list->count() == 0) return;
  if (text.isEmpty()) {
    w.noteSelectedEntry();
    return;
  }
  w.setStatusNote(shown == 0 ? QString("\"%1\" not found").arg(text)
                             : QString("%1 of %2 shown").arg(shown).arg(s.list->count()));
}

WindowExtension listSearch([](MDIForm1& w) {
  QObject::connect(w.FindInListMenu, &QAction::triggered, &w, [&w] {
    QLineEdit* field = visibleList(w).field;
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
  });
  QObject::connect(w.FindNextMenu, &QAction::triggered, &w, [&w] { w.search_Click(visibleList(w).index); });
  QObject::connect(w.FindPreviousMenu, &QAction::triggered, &w, [&w] { w.searchBack_Click(visibleList(w).index); });

  for (ListSearch s : {ListSearch{1, w.List2, w.Text2[1]}, {2, w.List1, w.Text18}, {3, w.List3, w.Text19}}) {
    QObject::connect(s.field, &QLineEdit::returnPressed, &w, [&w, s] { w.search_Click(s.index); });
    QObject::connect(s.field, &QLineEdit::textChanged, &w, [&w, s](const QString& text) { filter(w, s, text); });
  }
  QObject::connect(w.Text2[3], &QLineEdit::returnPressed, &w, [&w] { w.search2_Click(); });
});

// `--filter TEXT`: the text typed into the search field of the list shown.
ScreenshotView filterView("--filter", "TEXT", [](MDIForm1& w, const std::string& text) -> QWidget* {
  visibleList(w).field->setText(QString::fromStdString(text));
  return nullptr;
});

}  // namespace
