// The Delete button: the selected object (and its definition) leave the
// scene at once, without confirmation; the index is then rebuilt.
#include "mainwindow/ui/deletion_handler.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QPlainTextEdit>

#include "mainwindow/failure_reason.h"
#include "mainwindow/object_deletion.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/progress_panel.h"
#include "mainwindow/ui/window_extensions.h"
#include "platform/file_io.h"
#include "platform/refusal.h"
#include "properties/ui/property_panel.h"

namespace {

constexpr double kPauseSeconds = 0.5;
const QColor kRed(255, 0, 0), kDarkGreen(0, 128, 0);

// The file as it is on disk now, with its own index unless it is the file
// the window shows: the entry must still be the one the list shows, or
// nothing is deleted.
okn::Deletion deletionFromDisk(MDIForm1& w, int i, okn::LockedFile& held) {
  okn::Bytes image = held.read();
  if (image == w.sceneImage) return okn::deleteEntry(image, w.index, i);
  okn::SceneIndex fresh = okn::buildIndex(image);
  const okn::IndexEntry& shown = w.index.entries[i];
  if (i >= static_cast<int>(fresh.entries.size()) || fresh.entries[i].name != shown.name ||
      fresh.entries[i].entryChunkPos != shown.entryChunkPos)
    throw okn::FileError("the file changed on disk since it was read; load it again");
  return okn::deleteEntry(image, fresh, i);
}

void failed(MDIForm1& w, const std::exception& e) {
  w.platform.setWaitCursor(false);
  w.Frame1->hide();
  w.Status->clear();
  if (dynamic_cast<const okn::Refusal*>(&e))
    w.showRefusal(e);
  else
    w.platform.message("****** Close File ******", e.what(), okn::Buttons::Ok,
                       okn::failureReason(w.filenameanalyse, e, "Nothing was deleted; the file is as it was.",
                                          &w.sceneImage));
  w.VFL_Blocked = false;
  w.indexRefresh = false;
}

WindowExtension attach([](MDIForm1& w) {
  QObject::connect(w.Command1, &QPushButton::clicked, &w, [&w] { Command1_Click(w); });
  w.Command1->setEnabled(true);
});

}  // namespace

void Command1_Click(MDIForm1& w) {
  if (!w.indexReady()) return;
  int i = w.selectedIndex();
  if (i < 0) return;
  if (w.index.isSectionEntry(i)) {
    w.platform.message("Could not be deleted!", "Delete Model", okn::Buttons::Ok,
                       "This entry is a script of the mission's script section, not an object. Only objects can "
                       "be deleted.");
    return;
  }
  w.VFL_Blocked = true;
  w.setStatus("**** Working **** ", kRed);
  {
    ProgressPanel progress(w, 5, 1);
    w.platform.pause(kPauseSeconds);
    w.platform.setWaitCursor(true);
    try {
      okn::LockedFile held(w.filenameanalyse, "scene");
      okn::Deletion d = deletionFromDisk(w, i, held);
      progress.step(3);  // the object is cut
      if (d.definitionLen) progress.step(5);  // and its definition
      held.commit(d.image);
    } catch (const std::exception& e) {
      failed(w, e);
      return;
    }
  }
  w.platform.setWaitCursor(false);

  // The entry that follows the deleted one takes its place in the list.
  w.lastScenePath = w.filenameanalyse;
  w.rebuildAfterChange(std::max(0, std::min(i, w.index.entryCount - 2)));
  w.setStatus(" **** Deleted ****", kDarkGreen);
  w.VFL_Blocked = false;
}
