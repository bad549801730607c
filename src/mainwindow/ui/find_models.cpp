// The index rebuild: reads the scene again, scans it with the progress panel
// moving, refills the three lists and shows the selected entry.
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
  RichTextBox1->clear();
  progressStep = 0;
  ProgressBar1->setValue(0);
  setStatus("**** Working **** ", QColor(255, 0, 0));
  Frame1->show();
  VFL_Blocked = true;
  platform.setWaitCursor(true);

  index = okn::SceneIndex{};
  if (!rereadScene()) {
    sceneImage.clear();
    openFileLen = 0;
    Status->clear();
    endRebuild();
    return;
  }

  // The panel is brought up to date when the window repaints, not at every
  // step: a progress bar repaints itself at once on each new value.
  QElapsedTimer sinceRepaint;
  sinceRepaint.start();
  auto repaint = [&](const std::string_view* name, int definitionsRead) {
    ProgressBar1->setValue(progressStep);
    if (name) Text25->setText(fromScene(std::string(*name)));
    Text24->setText(QString::number(definitionsRead));
    platform.yield();
    sinceRepaint.restart();
  };
  int definitions = 0;
  okn::IndexProgress progress;
  progress.step = [&](int step) {
    progressStep = step;
    if (sinceRepaint.elapsed() >= progressRepaintMs) repaint(nullptr, definitions);
  };
  progress.nameRead = [&](std::string_view name, int definitionsRead) {
    definitions = definitionsRead;
    if (sinceRepaint.elapsed() >= progressRepaintMs) repaint(&name, definitions);
  };
  index = okn::buildIndex(sceneImage, progress);
  ProgressBar1->setValue(progressStep);

  fillLists();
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
  if (Check1->isChecked()) RichTextBox1->clear();
  Text1->clear();
  QPalette pal = properties->Text5->palette();
  pal.setColor(QPalette::Text, systemColour(okn::SystemColour::WindowText));
  properties->Text5->setPalette(pal);
  FlagValueSave2 = false;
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
