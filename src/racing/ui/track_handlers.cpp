// The racing handlers of the main window: "&Racing" opens the circuit dialog;
// its Transform and Put Track buttons run the circuit operations on the paths
// the main window remembers.
#include "racing/ui/track_handlers.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <filesystem>

#include "mainwindow/failure_reason.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"
#include "platform/file_io.h"
#include "platform/refusal.h"
#include "racing/check_file.h"
#include "racing/race_messages.h"
#include "racing/track_points.h"
#include "racing/ui/trackform.h"

namespace {

trackform* circuitDialog(MDIForm1& w) { return w.findChild<trackform*>("trackform"); }

okn::Bytes readUnlocked(const std::string& path) {
  if (okn::isLockedByAnother(path)) throw okn::FileError(path + " is locked by another program");
  return okn::readWholeFile(path);
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}


// The box of a failed circuit operation. Its reason names the first of the
// operation's files that is missing or held by another program, or else
// says what went wrong.
void reportFailure(okn::Platform& platform, const std::exception& e, std::initializer_list<std::string> paths) {
  const std::string outcome = "Nothing was written.";
  std::string reason;
  for (const std::string& path : paths) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || okn::isLockedByAnother(path)) {
      reason = okn::failureReason(path, e, outcome);
      break;
    }
  }
  if (reason.empty()) reason = okn::failureReason("", e, outcome);
  platform.message("****** File used by another program ******", "OKN Create Circuit", okn::Buttons::Ok, reason);
}

constexpr const char* kChooseSource = "Choose the scene to work on first: Browse beside \"Source file\".";
constexpr const char* kChooseDestination =
    "Choose the race's check file first: Browse beside \"Destination file\".";

// Moves a progress bar and counter box of the dialog (when it is still
// there) and lets the window repaint.
okn::ProgressFn progressOn(okn::Platform& platform, QPointer<QProgressBar> bar, QPointer<QLineEdit> counter) {
  return [&platform, bar, counter](int value, int count) {
    if (bar) bar->setValue(std::min(value, bar->maximum()));
    if (counter && count) counter->setText(QString::number(count));
    platform.yield();
  };
}

WindowExtension racingMenu([](MDIForm1& w) {
  QObject::connect(w.TrackMenu, &QAction::triggered, &w, [&w] { TrackMenu_Click(w); });
  w.TrackMenu->setEnabled(true);
});

// The dialog as "&Racing" opens it, with the shown scene (and a check.bin
// beside it) chosen when no paths are set.
trackform* openForPicture(MDIForm1& w) {
  if (w.trackfile.empty()) w.trackfile = w.filenameanalyse;
  auto check = std::filesystem::path(w.trackfile).parent_path() / "check.bin";
  if (w.checkfile.empty() && !w.trackfile.empty() && std::filesystem::exists(check)) w.checkfile = check.string();
  TrackMenu_Click(w);
  return circuitDialog(w);
}

ScreenshotView beforePicture("--dialog", "circuit", [](MDIForm1& w) -> QWidget* { return openForPicture(w); });

// What Transform would show, worked out in memory: the scene is not written.
ScreenshotView afterPicture("--dialog", "circuit-after", [](MDIForm1& w) -> QWidget* {
  trackform* f = openForPicture(w);
  try {
    okn::TrackPointTable table;
    okn::FillTrackTable(table);
    f->showCircuit(okn::CreateTrack1(circuitSource(w), table), true);
  } catch (const std::exception&) {
    // the dialog shows why in its view already
  }
  return f;
});

}  // namespace

bool sourceIsOpenScene(const MDIForm1& w) { return w.document.isOpen() && sameFile(w.trackfile, w.filenameanalyse); }

okn::Bytes circuitSource(const MDIForm1& w) {
  return sourceIsOpenScene(w) ? w.document.bytes() : readUnlocked(w.trackfile);
}

void TrackMenu_Click(MDIForm1& w) {
  trackform* f = circuitDialog(w);
  if (f && w.VFL_Blocked) {  // an operation runs in it: only bring it forward
    f->raise();
    return;
  }
  if (!f) f = new trackform(w);
  f->Text3->clear();
  f->Text4->clear();
  f->showPaths();
  f->showProgress(0, false);
  f->showProgress(1, false);
  f->previewSource();
  f->show();
  f->raise();
  f->activateWindow();
}

void CreateTrack1(MDIForm1& w) {
  if (w.VFL_Blocked) return;  // one long command at a time
  QPointer<trackform> f = circuitDialog(w);
  okn::TrackPointTable table;
  okn::FillTrackTable(table);
  if (w.trackfile.empty()) {
    w.platform.message(okn::race::kSelectSource, "", okn::Buttons::Ok, kChooseSource);
    return;
  }
  bool hideProgress = true, openSceneChanged = false;
  {
    BusyScope busy(w.session, BusyScope::PointerOnly);
    if (f) {
      f->ProgressBar2->setMaximum(okn::kTransformProgressMax);
      f->ProgressBar2->setValue(1);
    }
    // The open scene is changed through its w.document, so that Edit -> Undo
    // takes the moves back; another scene is changed on disk directly.
    const bool onOpenScene = sourceIsOpenScene(w);
    try {
      okn::Bytes source = circuitSource(w);
      okn::TransformResult r = okn::CreateTrack1(
          source, table, progressOn(w.platform, f ? f->ProgressBar2 : nullptr, f ? f->Text3 : nullptr));
      // The rows placed so far go to disk whole, also when the walk stopped.
      if (r.image != source && onOpenScene) {
        auto moved = okn::makeEdit("Transform Circuit",
                                   [image = r.image](const okn::Bytes&, const okn::SceneIndex&) {
                                     return okn::EditResult{image, -1};
                                   });
        if (!w.applyEdit(*moved, "****** File used by another program ******", "Nothing was written.")) {
          if (f) f->showProgress(0, false);
          return;
        }
        openSceneChanged = true;
      } else if (r.image != source) {
        okn::commitFile(w.trackfile, r.image);
      }
      if (f) f->showCircuit(r, true);
      w.platform.message(r.stop ? *r.stop : okn::race::kDone, "", okn::Buttons::Ok,
                       r.stop ? "The rows before it are placed and written to the source file." : "");
    } catch (const okn::Refusal& e) {
      // A missing side B leaves the progress widgets shown, as its message box
      // has its own buttons.
      bool sideB = e.prompt == okn::race::kStartBMissing;
      w.platform.message(e.prompt, e.title, sideB ? okn::Buttons::OkCancel : okn::Buttons::Ok, e.reason);
      hideProgress = !sideB;
    } catch (const std::exception& e) {
      reportFailure(w.platform, e, {w.trackfile});
    }
    if (f && hideProgress) f->showProgress(0, false);
  }
  // The open scene holds the new positions: the lists and values follow.
  if (openSceneChanged) w.rebuildAfterChange(std::max(0, w.selectedIndex()));
}

void puttrack(MDIForm1& w) {
  if (w.VFL_Blocked) return;
  QPointer<trackform> f = circuitDialog(w);
  auto hideProgress = [&f] {
    if (f) f->showProgress(1, false);
  };
  if (w.trackfile.empty()) {
    w.platform.message(okn::race::kSelectSource, "", okn::Buttons::Ok, kChooseSource);
    return;
  }
  if (w.checkfile.empty()) {
    w.platform.message(okn::race::kSelectDestination, "", okn::Buttons::Ok, kChooseDestination);
    return;
  }
  okn::Bytes check;
  try {
    check = readUnlocked(w.checkfile);
    okn::checkCheckFile(check);
  } catch (const okn::Refusal& e) {
    w.platform.message(e.prompt, e.title, okn::Buttons::Ok, e.reason);
    hideProgress();
    return;
  } catch (const std::exception& e) {
    reportFailure(w.platform, e, {w.checkfile});
    hideProgress();
    return;
  }
  if (f) {
    f->ProgressBar1->setMaximum(okn::kPutTrackProgressMax);
    f->ProgressBar1->setValue(1);
  }
  BusyScope busy(w.session, BusyScope::PointerOnly);
  try {
    okn::Bytes scene = circuitSource(w);
    if (f) f->ProgressBar1->setValue(2);
    okn::PutTrackResult r =
        okn::puttrack(scene, check, progressOn(w.platform, f ? f->ProgressBar1 : nullptr, f ? f->Text4 : nullptr));
    if (r.check != check) okn::commitFile(w.checkfile, r.check);
    w.platform.message(okn::race::kDone, "", okn::Buttons::Ok);
    if (!r.skipped.empty())
      w.platform.message(okn::skippedReport(r.skipped), "Put Track", okn::Buttons::Ok,
                       "The entries of check.bin for these names keep what they held; every other entry was "
                       "copied.");
  } catch (const std::exception& e) {
    if (auto* refusal = dynamic_cast<const okn::Refusal*>(&e))
      w.platform.message(refusal->prompt, refusal->title, okn::Buttons::Ok, refusal->reason);
    else
      reportFailure(w.platform, e, {w.trackfile, w.checkfile});
  }
  hideProgress();
}
