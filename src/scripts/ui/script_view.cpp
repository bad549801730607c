// The selection handler and the script editor: showing the selected entry's
// values and script, and tracking the length of the edited text.
#include <QLabel>
#include <QLineEdit>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "properties/ui/property_panel.h"
#include "scripts/script_save.h"
#include "scripts/ui/script_editor.h"

namespace {
const QColor kDarkGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

void setBackground(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, c);
  w->setPalette(pal);
}
}  // namespace

void MDIForm1::List2_Click() {
  if (VFL_Blocked || reentryGuard) return;
  // Leaving an entry whose script was edited asks first; Cancel stays there.
  if (scriptEdited && !indexRefresh && List2->listIndex() != shownEntry_) {
    const int clicked = List2->listIndex();
    List2->setListIndex(shownEntry_, false);
    synchroniseLists(shownEntry_);
    if (!leaveUnsavedScript()) return;
    List2->setListIndex(clicked, false);
  }
  if (FlagValueSave) {
    const std::string reason = "The values of the entry edited before were changed and not saved. Yes saves "
                               "them, No drops the changes.";
    if (platform.message("Save values?", "Values not saved!", okn::Buttons::YesNo, reason) == okn::Answer::Yes) {
      // The values go to the entry they were typed for; the selection stays
      // on the entry clicked, which every command then acts on.
      reentryGuard = true;
      properties->saveValuesOf(editIndex);
    } else {
      FlagValueSave = false;
      VFL_Blocked = false;
      reentryGuard = false;
      properties->resetFieldColours();
    }
  }
  VFL_Blocked = false;
  reentryGuard = false;
  setStatus(" ---- Ready ---- ", kDarkGreen);

  int i = List2->listIndex();
  if (List2->count() == 0 || i < 0) {
    noteSelectedEntry();
    return;
  }
  properties->fillLightFields(i);
  properties->choosePanels(i);
  if (index.entries[i].noDataFlag()) {
    properties->showNoData(i);
    setBackground(Text1, systemColour(okn::SystemColour::InactiveCaptionText));
  } else {
    properties->fillEntry(i);
    if (List2->itemChecked(i))
      showScript(i);
    else
      showNoScript();
  }

  // An entry without values also returns to the entry a save remembered;
  // otherwise the next click of the user would jump there.
  if (RefreshAllAfter) {
    RefreshAllAfter = false;
    List2->setListIndex(AktIndex);
  }
  shownEntry_ = List2->listIndex();
  synchroniseLists(shownEntry_);
  noteSelectedEntry();
}

void MDIForm1::showScript(int i) {
  okn::Bytes text;
  try {
    text = okn::storedScriptText(document.bytes(), index, i);
  } catch (const std::exception& ex) {
    showNoScript();
    platform.message(std::string("The script of this entry cannot be read: ") + ex.what() + ".", "Script",
                     okn::Buttons::Ok, "The scene file is damaged at this entry; its script is not shown.");
    return;
  }
  Text1->setEnabled(true);
  setBackground(Text1, systemColour(okn::SystemColour::WindowBackground));
  QFont f = Text1->font();
  f.setPointSize(8);
  f.setBold(false);
  Text1->setFont(f);
  Text2[5]->setText(QString::number(text.size()));
  Text2[7]->setText(QString::number(text.size()));
  Text1->showStored(std::string(text.begin(), text.end()), codePage);
  scriptEdited = false;
  setStatus(" ---- Ready ---- ", kDarkGreen);
}

void MDIForm1::showNoScript() {
  Text1->setEnabled(false);
  setBackground(Text1, systemColour(okn::SystemColour::InactiveCaptionText));
  setStatus(" ---- No Script ---- ", systemColour(okn::SystemColour::AppWorkspace));
  Text2[5]->clear();
  Text2[7]->clear();
}

// The partial lists follow List2 without running their own click handlers:
// List1 and List3 select the item of the same entry, or else the first item
// of the same name; a list without either keeps its selection.
void MDIForm1::synchroniseLists(int i) {
  if (i < 0) return;
  std::string_view name = List2->itemName(i);
  for (EntryList* list : {List1, List3}) {
    int k = list->itemOfEntry(i);
    if (k < 0) k = list->firstItemNamed(name);
    if (k >= 0) list->setListIndex(k, false);
  }
}

void MDIForm1::Text1_Change() {
  if (List2->count() == 0 || VFL_Blocked) return;
  if (!RefreshAll && Text1->edited()) {  // colouring the text is no edit
    setStatus("--- Not Saved! ---", kRed);
    scriptEdited = true;
  }
  Text2[7]->setText(QString::number(Text1->storedLength()));
}

void MDIForm1::Text1_Click() { Text1->setEnabled(List2->count() > 0); }
