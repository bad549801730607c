// The index rebuild: reads the scene again, scans it with the progress panel
// moving, refills the three lists and shows the selected entry.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextEdit>

#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"

namespace {
// The window repaints at least this often while the scan runs.
constexpr qint64 kYieldMs = 40;
}  // namespace

void MDIForm1::FindModels() {
  List2->hide();
  List2->clear();
  List1->clear();
  List3->clear();
  RichTextBox1->clear();
  setStatus("**** Working **** ", QColor(255, 0, 0));
  Frame1->show();
  progressStep = 0;
  ProgressBar1->setValue(0);
  VFL_Blocked = true;
  platform.setWaitCursor(true);
  platform.yield();

  index = okn::SceneIndex{};
  if (!rereadScene()) {
    sceneImage.clear();
    openFileLen = 0;
    Status->clear();
    endRebuild();
    return;
  }

  QElapsedTimer sinceYield;
  sinceYield.start();
  std::string lastName;
  int definitionsRead = 0;
  auto showProgress = [&] {
    Text25->setText(fromScene(lastName));
    Text24->setText(QString::number(definitionsRead));
    platform.yield();
    sinceYield.restart();
  };
  okn::IndexProgress progress;
  progress.step = [&](int step) {
    progressStep = step;
    if (step < 52) ProgressBar1->setValue(step);
    showProgress();
  };
  progress.nameRead = [&](const std::string& name, int definitions) {
    lastName = name;
    definitionsRead = definitions;
    if (sinceYield.elapsed() >= kYieldMs) showProgress();
  };
  index = okn::buildIndex(sceneImage, progress);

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
    platform.message("The scene file is damaged: " + *index.problem +
                         ".\nThe lists show the entries read before that point.",
                     "Scene index", okn::Buttons::Ok);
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
