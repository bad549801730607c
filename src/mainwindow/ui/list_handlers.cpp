// The list choice, the partial lists and the fixed check marks.
#include <QFrame>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"

// The three lists lie on top of each other; the option buttons choose the
// one that shows (List2 with its search field, Frame6 or Frame7).
void MDIForm1::Option1_Click() {
  Frame6->hide();
  Frame7->hide();
  List2->parentWidget()->show();
}

void MDIForm1::Option2_Click() {
  Frame6->show();
  Frame7->hide();
  List2->parentWidget()->hide();
}

void MDIForm1::Option3_Click() {
  Frame6->hide();
  Frame7->show();
  List2->parentWidget()->hide();
}

// A click in a partial list selects the same entry in List2, which shows it.
void MDIForm1::List1_Click() {
  int k = List1->listIndex();
  if (k >= 0) List2->setListIndex(index.scriptListMap[k]);
}

void MDIForm1::List3_Click() {
  int k = List3->listIndex();
  if (k >= 0) List2->setListIndex(index.thingListMap[k]);
}

// Check marks say whether an entry carries a script; only the index sets
// them, so a click on a check box leaves the mark as it is.
void MDIForm1::List1_ItemCheck(int) {}
void MDIForm1::List2_ItemCheck(int) {}
void MDIForm1::List3_ItemCheck(int) {}
