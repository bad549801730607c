// The rebuild of the lists: after the document read the scene or made an
// edit, the three lists are filled from its index and the selected entry is
// shown. Nothing is read from disk here.
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/status_strip.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_overview.h"
#include "scripts/ui/script_pane.h"

#include <QFrame>

void MDIForm1::FindModels() {
  EntryList* List2 = lists->List2;
  List2->hide();
  lists->clear();
  // A listing of megabytes takes a while to clear: the lists come first, and
  // a listing that is built again is cleared by its build.
  lists->fill();
  if (!overview->refreshedOnLoad()) overview->clearListing();
  List2->show();
  VFL_Blocked = false;
  properties->editIndex = index.entryCount - 1;
  if (RefreshAll) List2->setListIndex(index.entryCount - 1, false);
  rebuilding_ = true;
  List2_Click();
  rebuilding_ = false;
  if (overview->refreshedOnLoad()) overview->BuildScriptListing();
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
  setStatus(QString(), QColor());
  scriptPane->clear();
  properties->markPositionUnedited();
  FindModels();
}

void MDIForm1::endRebuild() {
  lists->List2->show();
  VFL_Blocked = false;
  RefreshAll = false;
  platform.setWaitCursor(false);
  statusStrip->Frame1->hide();
}

// The scene was read again after another program changed it: the lists
// show it, on the entry shown before where it still exists.
void MDIForm1::afterReload() {
  filenameanalyse = document.path();
  RefreshAll = false;
  AktIndex = std::min(selectedIndex(), static_cast<int>(index.entries.size()) - 1);
  RefreshAllAfter = true;
  FindModels();
}
