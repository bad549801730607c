// ADDin -> apply a package to the open scene's mission: the file dialog, the
// progress panel with its two captions, the questions, and the rebuild.
#include <QAction>

#include "addin/apply.h"
#include "addin/mission_paths.h"
#include "addin/ui/plugin_menu.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/screenshot.h"
#include "mainwindow/ui/window_extensions.h"
#include "mainwindow/ui/status_strip.h"
#include "scripts/ui/script_pane.h"

namespace {

constexpr const char* kTitle = "ADDin";

bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// The body of a "Maybe it's modded already" question: what it means and
// what each answer does. Nothing is written before the last question.
constexpr const char* kQuestionReason =
    "A text this package replaces was not found in the file, or its objects are in the scene already: the "
    "package may have been applied before. Yes goes on without this change; No stops, and nothing is changed.";

// The body of the box that ends an application.
std::string endReason(const okn::addin::ApplyResult& r) {
  using okn::addin::Ending;
  const std::string& m = r.message;
  if (r.ending == Ending::Failed)
    return std::string("That file could not be opened, read or written. ") +
           (r.written.empty() ? "Nothing was changed."
                              : "The files written before it stay written; the *.sav backups hold the state before.");
  if (startsWith(m, "** No OKN ADDin File"))
    return "The chosen file is not an ADDin package (a .okn file). Nothing was changed.";
  if (startsWith(m, "** This ADDin is for Mission - "))
    return "The package is made for that mission, and the open scene lies in another mission's folder. Nothing "
           "was changed.";
  if (m.find("Directory - missions - missing") != std::string::npos)
    return "The scene's folder does not lie in the game's missions folder, so the package's files have no place "
           "to go. Nothing was changed.";
  return "";
}

// The window's side of the application: captions, progress bar, pauses that
// keep the window alive, and Yes/No boxes. The captions take the place of
// the index's name field, which has nothing to show meanwhile.
class WindowUi : public okn::addin::ApplyUi {
 public:
  explicit WindowUi(MDIForm1& w) : w_(w) { w_.statusStrip->startCaptions(); }

  void caption(int index, const std::string& text) override { w_.statusStrip->setCaption(index, w_.fromScene(text)); }
  void progress(int value) override { w_.statusStrip->setProgress(value); }
  void pause(double seconds) override { w_.platform.pause(seconds); }
  bool ask(const std::string& question, const std::string& title) override {
    return w_.platform.message(question, title.empty() ? kTitle : title, okn::Buttons::YesNo,
                               kQuestionReason) == okn::Answer::Yes;
  }
  void close() { w_.statusStrip->endCaptions(); }

 private:
  MDIForm1& w_;
};

void report(MDIForm1& w, const okn::addin::ApplyResult& r) {
  if (r.message.empty()) return;
  // Refusals quote the package's texts, which are in the scene's code page.
  std::string prompt = r.ending == okn::addin::Ending::Refused ? w.codePage.toUtf8(r.message) : r.message;
  std::string reason = endReason(r);
  if (!r.reason.empty()) reason += "\n" + r.reason;  // the system's own words
  w.platform.message(prompt, r.title.empty() ? kTitle : r.title, okn::Buttons::Ok, reason);
}

// Applies `package` with the progress panel showing; every end hides the
// progress, restores the pointer and clears the busy flag.
void applyChosenPackage(MDIForm1& w, const std::string& package) {
  // The package works on the scene on disk: it must be the one shown.
  if (!w.document.unchangedOnDisk()) {
    w.platform.message("****** Can't find - " + w.filenameanalyse + "- ******", kTitle, okn::Buttons::Ok,
                       "The scene was changed by another program since Ostrakon read it. Load it again (File > "
                       "Load), then apply the package. Nothing was changed.");
    return;
  }
  BusyScope busy(w.session, BusyScope::FlagOnly);  // over the report and the rebuild too
  okn::addin::ApplyResult r;
  {
    BusyScope working(w.session);
    w.platform.yield();
    WindowUi ui(w);
    // The scene as the window holds it: unchanged on disk, so not read again.
    r = okn::addin::applyPackage(w.filenameanalyse, package, ui,
                                 okn::FileSnapshot{w.document.bytes(), w.document.identity()});
    report(w, r);
    ui.close();
  }
  w.setStatus(QString(), QColor());
  // The index follows the scene on disk: it is rebuilt whenever the scene
  // was written, even when a later file could not be.
  if ((r.sceneWritten || r.ending == okn::addin::Ending::Complete) && w.readScene(w.filenameanalyse)) {
    w.scriptPane->clear();
    w.RefreshAll = true;
    w.FindModels();
  }
  if (r.ending == okn::addin::Ending::Complete) w.setStatus(" **** complete ****", QColor(0, 128, 0));
}

WindowExtension attach([](MDIForm1& w) {
  QObject::connect(w.PluginMenu, &QAction::triggered, &w, [&w] { PluginMenu_Click(w); });
  w.PluginMenu->setEnabled(true);
});

// Pictures: the panel while a package is applied, and the window after the
// demo mission's package was applied.
ScreenshotView progressView("--addin", "progress", [](MDIForm1& w) -> QWidget* {
  w.setStatus("**** Working **** ", QColor(255, 0, 0));
  WindowUi ui(w);
  ui.caption(1, "Harbour Pack");
  ui.caption(2, "  ---  scene2.bin ---");
  ui.progress(45);
  return nullptr;
});
// Applied to a copy of the mission: a picture never writes the user's files.
ScreenshotView applyView(
    "--addin", "apply",
    [](MDIForm1& w) -> QWidget* {
      if (!w.filenameanalyse.empty())
        applyChosenPackage(w, okn::addin::missionDir(w.filenameanalyse) + "harbour_pack.okn");
      return nullptr;
    },
    ScreenshotView::Writes::MissionCopy);

}  // namespace

void PluginMenu_Click(MDIForm1& w) {
  if (!w.indexReady() || w.reentryGuard || !w.leaveUnsavedScript()) return;
  std::optional<std::string> package = w.platform.openFile("*(*.okn)|*.okn", "", w.sceneFolder());
  if (!package || w.filenameanalyse.empty()) return;
  applyChosenPackage(w, *package);
}
