// Start-up, File -> Load, File -> Exit, closing, and the window size.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

#include "mainwindow/failure_reason.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/status_strip.h"
#include "platform/file_io.h"
#include "properties/ui/property_panel.h"
#include "scripts/ui/script_overview.h"
#include "scripts/ui/script_pane.h"

namespace {

// The trial open of a chosen scene: it must open for reading and writing and
// no other program may hold a lock on it. Why not, or "" when it can.
std::string whyNotOpen(const std::string& path) {
  try {
    if (okn::trialOpenForChange(path)) return okn::failureReason(path, okn::FileError("locked"), "");
  } catch (const okn::FileError& e) {
    return okn::failureReason(path, e, "");
  }
  return "";
}

}  // namespace

// The lists, the progress panel and "SAVED" start hidden with their parts;
// the kind panels wait for an entry.
void MDIForm1::MDIForm_Load() { properties->hideKindPanels(); }

// Not while a command runs, nor before an edited script is saved or dropped;
// values not saved are dropped.
bool MDIForm1::readyToLoad() {
  if (VFL_Blocked || !leaveUnsavedScript()) return false;
  properties->dropEdits();
  return true;
}

void MDIForm1::LoadMenu_Click() {
  if (!readyToLoad()) return;
  std::optional<std::string> chosen = platform.openFile(" (scene2.bin)|*.bin|(*.*)|*.*", "", sceneFolder());
  if (!chosen) return;  // cancelled: nothing changes
  loadScene(*chosen);
}

void MDIForm1::openScene(const std::string& path) {
  if (readyToLoad()) loadScene(path);
}

void MDIForm1::loadScene(const std::string& path) {
  if (VFL_Blocked) return;
  const std::string previousPath = filenameanalyse;
  QFileInfo chosen(QString::fromStdString(path));
  filenameanalyse = path.empty() ? path : chosen.absoluteFilePath().toStdString();
  statusStrip->setScenePath(QString::fromStdString(filenameanalyse));
  if (filenameanalyse.empty()) return;
  if (std::string why = whyNotOpen(filenameanalyse); !why.empty()) {
    platform.message("****** File used by another ******", "Ostrakon", okn::Buttons::Ok,
                     why + (previousPath.empty() ? "" : " The lists keep the scene shown before."));
    // The lists still show the previous scene: keep its path with them, so
    // that no command applies their positions to the refused file.
    filenameanalyse = previousPath;
    statusStrip->setScenePath(QString::fromStdString(filenameanalyse));
    return;
  }

  if (!readScene(filenameanalyse)) {
    filenameanalyse = previousPath;
    statusStrip->setScenePath(QString::fromStdString(filenameanalyse));
    return;
  }
  scriptPane->clear();
  setStatus(QString(), QColor());
  RefreshAll = true;
  overview->clearListing();
  properties->markPositionUnedited();
  overview->Check1->setChecked(true);
  FindModels();
  emit sceneLoaded(QString::fromStdString(filenameanalyse));
}

void MDIForm1::ExitMenu_Click() {
  if (VFL_Blocked) return;
  close();
}

void MDIForm1::MDIForm_QueryUnload() {
  // Every window of the program goes with the main window; nothing is asked.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
}

void MDIForm1::MDIForm_Resize() {
  // The window keeps the size the user gives it. The insert dialog follows
  // it into and out of the task bar, but is never maximised with it.
  emit windowStateFollow(windowState() & Qt::WindowMinimized);
}
