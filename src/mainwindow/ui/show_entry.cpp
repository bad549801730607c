// The selection handler: the entry List2 selects is shown in every pane,
// after an edited script or edited values of the entry shown before were
// saved or dropped.
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_pane.h"

namespace {
const QColor kDarkGreen(0, 128, 0);
}  // namespace

void MDIForm1::List2_Click() {
  if (VFL_Blocked || reentryGuard) return;
  EntryList* List2 = lists->List2;
  // Leaving an entry whose script was edited asks first; Cancel stays there.
  if (scriptPane->edited() && !rebuilding_ && List2->listIndex() != shownEntry_) {
    const int clicked = List2->listIndex();
    List2->setListIndex(shownEntry_, false);
    lists->synchroniseLists(shownEntry_);
    if (!leaveUnsavedScript()) return;
    List2->setListIndex(clicked, false);
  }
  // The values go to the entry they were typed for; the selection stays on
  // the entry clicked, which every command then acts on.
  reentryGuard = true;
  properties->offerToSaveValues();
  reentryGuard = false;
  setStatus(" ---- Ready ---- ", kDarkGreen);

  const int i = List2->listIndex();
  if (List2->count() == 0 || i < 0) {
    lists->noteSelectedEntry();
    return;
  }
  showEntry(i);
  // An entry without values also returns to the entry a save remembered;
  // otherwise the next click of the user would jump there.
  if (RefreshAllAfter) {
    RefreshAllAfter = false;
    List2->setListIndex(AktIndex);
  }
  shownEntry_ = List2->listIndex();
  lists->synchroniseLists(shownEntry_);
  lists->noteSelectedEntry();
}

void MDIForm1::showEntry(int i) {
  properties->fillLightFields(i);
  properties->choosePanels(i);
  if (index.entries[i].noDataFlag()) {
    properties->showNoData(i);
    scriptPane->showNoData();
  } else {
    properties->fillEntry(i);
    if (lists->List2->itemChecked(i))
      scriptPane->showScript(i);
    else
      scriptPane->showNoScript();
  }
}
