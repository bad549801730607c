#include "mainwindow/ui/entry_lists.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "mainwindow/name_filter.h"
#include "mainwindow/ui/entry_list.h"
#include "platform/qt/named.h"
#include "scene/ui/scene_session.h"
#include "scripts/script_search.h"

using okn::named;

namespace {

// A list with its search field and "Search" button below it.
QWidget* listWithSearch(QWidget* box, EntryList* list, QLineEdit* field, QPushButton* button) {
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(3);
  v->addWidget(list, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  row->addWidget(button);
  v->addLayout(row);
  return box;
}

}  // namespace

EntryLists::EntryLists(SceneSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("ListColumn");
  setMinimumWidth(kColumnWidth);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);

  Frame5 = named(new QGroupBox(this), "Frame5");
  auto* options = new QHBoxLayout(Frame5);
  options->setContentsMargins(6, 2, 6, 2);
  Option1 = named(new QRadioButton("All", Frame5), "Option1");
  Option2 = named(new QRadioButton("Scripts", Frame5), "Option2");
  Option3 = named(new QRadioButton("Things", Frame5), "Option3");
  Option1->setChecked(true);
  for (QRadioButton* o : {Option1, Option2, Option3}) options->addWidget(o);
  v->addWidget(Frame5);

  // The three lists lie on top of each other; Frame6 and Frame7 cover List2
  // when they are shown.
  auto* lists = named(new QWidget(this), "Lists");
  auto* stack = new QGridLayout(lists);
  stack->setContentsMargins(0, 0, 0, 0);
  auto* all = named(new QWidget(lists), "List2Box");
  List2 = new EntryList("List2", all);
  Text2[1] = named(new QLineEdit(all), "Text2(1)");
  for (int k = 1; k <= 3; ++k) {
    search[k] = new QPushButton("Search", lists);
    search[k]->setObjectName(QString("search(%1)").arg(k));
  }
  stack->addWidget(listWithSearch(all, List2, Text2[1], search[1]), 0, 0);
  Frame6 = named(new QFrame(lists), "Frame6");
  List1 = new EntryList("List1", Frame6);
  Text18 = named(new QLineEdit(Frame6), "Text18");
  stack->addWidget(listWithSearch(Frame6, List1, Text18, search[2]), 0, 0);
  Frame7 = named(new QFrame(lists), "Frame7");
  List3 = new EntryList("List3", Frame7);
  Text19 = named(new QLineEdit(Frame7), "Text19");
  stack->addWidget(listWithSearch(Frame7, List3, Text19, search[3]), 0, 0);
  for (EntryList* l : {List2, List1, List3}) l->setCodePage(session.codePage);
  for (QFrame* f : {Frame6, Frame7}) {
    f->setAutoFillBackground(true);
    f->hide();
  }
  v->addWidget(lists, 1);

  Command1 = named(new QPushButton("Delete", this), "Command1");
  Command1->setEnabled(false);  // enabled by the deletion command when it attaches
  v->addWidget(Command1);
  connectHandlers();
}

void EntryLists::connectHandlers() {
  connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
  connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
  connect(List1, &EntryList::click, this, [this] { List1_Click(); });
  connect(List3, &EntryList::click, this, [this] { List3_Click(); });
  // The entry List2 selects is the one every command acts on.
  for (auto signal : {&EntryList::selectionSet, &EntryList::filled})
    connect(List2, signal, this, [this] { session_.setSelected(List2->listIndex()); });
  for (int k = 1; k <= 3; ++k) connect(search[k], &QPushButton::clicked, this, [this, k] { search_Click(k); });
  connect(&session_, &SceneSession::indexReplaced, this, [this] {
    for (EntryList* l : {List2, List1, List3}) l->namesReplaced();
  });
  // Check marks say whether an entry carries a script; only the index sets
  // them, so a click on a check box leaves the mark as it is.
}

void EntryLists::fill() {
  List2->setEntries(&session_.index);
  List1->setEntries(&session_.index, &session_.index.scriptListMap);
  List3->setEntries(&session_.index, &session_.index.thingListMap);
}

void EntryLists::clear() {
  for (EntryList* l : {List2, List1, List3}) l->clear();
}

// The three lists lie on top of each other; the option buttons choose the
// one that shows (List2 with its search field, Frame6 or Frame7).
void EntryLists::Option1_Click() {
  Frame6->hide();
  Frame7->hide();
  List2->parentWidget()->show();
}

void EntryLists::Option2_Click() {
  Frame6->show();
  Frame7->hide();
  List2->parentWidget()->hide();
}

void EntryLists::Option3_Click() {
  Frame6->hide();
  Frame7->show();
  List2->parentWidget()->hide();
}

// A click in a partial list selects the same entry in List2, which shows it.
void EntryLists::List1_Click() {
  int k = List1->listIndex();
  if (k >= 0) List2->setListIndex(session_.index.scriptListMap[k]);
}

void EntryLists::List3_Click() {
  int k = List3->listIndex();
  if (k >= 0) List2->setListIndex(session_.index.thingListMap[k]);
}

// The partial lists follow List2 without running their own click handlers:
// List1 and List3 select the item of the same entry, or else the first item
// of the same name; a list without either keeps its selection.
void EntryLists::synchroniseLists(int i) {
  if (i < 0) return;
  for (EntryList* list : {List1, List3}) {
    const int k = list->itemNamedLike(i);
    if (k >= 0) list->setListIndex(k, false);
  }
}

void EntryLists::search_Click(int Index) { searchList(Index, false); }

void EntryLists::searchBack_Click(int Index) { searchList(Index, true); }

void EntryLists::searchList(int Index, bool back) {
  if (Index < 1 || Index > 3 || !session_.indexReady() || List2->count() == 0) return;
  const Shown s = allLists()[Index - 1];
  const okn::NameMatcher matcher(session_.codePage, s.field->text().toStdU32String());
  auto holds = [&](int k) { return matcher.matches(s.list->itemName(k)); };
  std::optional<int> k = back ? okn::searchItemsBack(s.list->count(), holds, lastHit)
                              : okn::searchItems(s.list->count(), holds, lastHit);
  if (k) {
    s.list->setListIndex(*k);  // runs that list's selection handler
    noteSelectedEntry();       // also when the hit was selected already
  } else {
    session_.setStatusNote(QString("\"%1\" not found").arg(s.field->text()));
  }
}

void EntryLists::noteSelectedEntry() {
  const int i = List2->listIndex();
  session_.setStatusNote(i < 0 ? QString()
                               : QString("#%1 %2").arg(i).arg(session_.fromScene(List2->itemName(i))));
}

EntryLists::Shown EntryLists::shownList() const {
  if (!Frame6->isHidden()) return allLists()[1];
  if (!Frame7->isHidden()) return allLists()[2];
  return allLists()[0];
}

std::array<EntryLists::Shown, 3> EntryLists::allLists() const {
  return {Shown{1, List2, Text2[1]}, Shown{2, List1, Text18}, Shown{3, List3, Text19}};
}
