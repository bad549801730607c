// The rebuild of the lists: after the document read the scene or made an
// edit, the three lists are filled from its index and the selected entry is
// shown. Nothing is read from disk here.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPlainTextEdit>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_editor.h"

void MDIForm1::FindModels() {
  List2->hide();
  List2->clear();
  List1->clear();
  List3->clear();
  // A listing of megabytes takes a while to clear: the lists come first, and
  // a listing that is built again is cleared by its build.
  fillLists();
  if (!Check1->isChecked()) RichTextBox1->clear();
  List2->show();
  VFL_Blocked = false;
  editIndex = index.entryCount - 1;
  if (RefreshAll) List2->setListIndex(index.entryCount - 1, false);
  indexRefresh = true;
  List2_Click();
  indexRefresh = false;
  if (Check1->isChecked()) BuildScriptListing();
  endRebuild();
  if (index.problem)
    platform.message("The scene file is damaged: " + *index.problem + ".", "Scene index", okn::Buttons::Ok,
                     "The lists show the entries read before that point.");
  if (!index.skipped.empty()) {
    std::string list;
    for (const std::string& why : index.skipped) list += "\n" + why;
    platform.message("Some chunks of the scene could not be read and are left out of the lists.", "Scene index",
                     okn::Buttons::Ok, "Everything else was read. The chunks left out:" + list);
  }
}

void MDIForm1::rebuildAfterChange(int entryToShow) {
  AktIndex = entryToShow;
  RefreshAll = true;
  RefreshAllAfter = true;
  Status->clear();
  Text1->clear();
  QPalette pal = properties->Text5->palette();
  pal.setColor(QPalette::Text, systemColour(okn::SystemColour::WindowText));
  properties->Text5->setPalette(pal);
  FindModels();
}

void MDIForm1::fillLists() {
  List2->setEntries(&index);
  List1->setEntries(&index, &index.scriptListMap);
  List3->setEntries(&index, &index.thingListMap);
}

void MDIForm1::endRebuild() {
  List2->show();
  VFL_Blocked = false;
  RefreshAll = false;
  platform.setWaitCursor(false);
  Frame1->hide();
}
