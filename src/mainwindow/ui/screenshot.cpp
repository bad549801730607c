#include "mainwindow/ui/screenshot.h"

#include <QLineEdit>
#include <QApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>

#include "mainwindow/ui/about_box.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "scripts/ui/script_find_bar.h"

static_assert(okn::kMinWindowWidth == MDIForm1::kWidth && okn::kMinWindowHeight == MDIForm1::kHeight,
              "--size accepts what the window's minimum allows");

namespace {

struct View {
  std::function<QWidget*(MDIForm1&)> show;
  ScreenshotView::Writes writes = ScreenshotView::Writes::Nothing;
};
using Views = std::map<std::pair<std::string, std::string>, View>;
Views& views() {
  static Views v;
  return v;
}

// Views that take any value, by option, with the value's name for the usage.
struct AnyValueView {
  std::string valueName;
  std::function<QWidget*(MDIForm1&, const std::string&)> show;
};
std::map<std::string, AnyValueView>& anyValueViews() {
  static std::map<std::string, AnyValueView> v;
  return v;
}

void settle() {
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
}

ScreenshotView scriptTab("--tab", "script", [](MDIForm1& w) -> QWidget* {
  w.SSTab1->setCurrentIndex(0);
  return nullptr;
});
ScreenshotView parameterTab("--tab", "parameter", [](MDIForm1& w) -> QWidget* {
  w.SSTab1->setCurrentIndex(1);
  return nullptr;
});

ScreenshotView scriptList("--list", "scripts", [](MDIForm1& w) -> QWidget* {
  w.lists->Option2->click();
  return nullptr;
});
ScreenshotView thingList("--list", "things", [](MDIForm1& w) -> QWidget* {
  w.lists->Option3->click();
  return nullptr;
});
// `--script find`: the find bar open on the selected script, at its first
// "wait".
ScreenshotView findView("--script", "find", [](MDIForm1& w) -> QWidget* {
  auto* bar = w.findChild<ScriptFindBar*>();
  bar->open();
  bar->findField->setText("wait");
  bar->replaceField->setText("sleep");
  bar->findNext();
  return nullptr;
});

ScreenshotView aboutBox("--dialog", "about", [](MDIForm1& w) -> QWidget* {
  w.InfoMenu_Click();
  return w.findChild<frmAbout*>("frmAbout");
});

// Copies the files of the open scene's folder under `tmp`, at the folder's
// own absolute path, so that every name the scene's path holds (the mission's
// name, "missions") is found in the copy's path as well, and opens the copy.
// Folders a package writes into (the game's models, sounds, ...) lie under
// `tmp` too. Returns an error message or "".
std::string openMissionCopy(MDIForm1& w, const QTemporaryDir& tmp) {
  namespace fs = std::filesystem;
  if (w.filenameanalyse.empty()) return "";
  std::error_code ec;
  fs::path scene = fs::absolute(w.filenameanalyse, ec);
  fs::path copy = fs::path(tmp.path().toStdString()) / scene.parent_path().relative_path();
  fs::create_directories(copy, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(scene.parent_path(), ec)) {
    if (ec) break;
    if (e.is_regular_file(ec)) fs::copy_file(e.path(), copy / e.path().filename(), ec);
    if (ec) break;
  }
  if (ec) return "cannot copy the mission folder " + scene.parent_path().string() + ": " + ec.message();
  std::string copied = (copy / scene.filename()).string();
  w.loadScene(copied);
  // A copy that could not be opened leaves the user's scene open: stop
  // before anything writes.
  if (!fs::equivalent(w.filenameanalyse, copied, ec)) return "cannot open the copy " + copied;
  return "";
}

bool writesFiles(const okn::EditorOptions& o) {
  for (const auto& key : o.views) {
    auto it = views().find(key);
    if (it != views().end() && it->second.writes == ScreenshotView::Writes::MissionCopy) return true;
  }
  return false;
}

}  // namespace

ScreenshotView::ScreenshotView(std::string option, std::string value, std::function<QWidget*(MDIForm1&)> show,
                               Writes writes) {
  views()[{std::move(option), std::move(value)}] = {std::move(show), writes};
}

ScreenshotView::ScreenshotView(std::string option, std::string valueName,
                               std::function<QWidget*(MDIForm1&, const std::string&)> show) {
  anyValueViews()[std::move(option)] = {std::move(valueName), std::move(show)};
}

std::string screenshotViewList() {
  std::string out;
  for (const auto& [key, fn] : views()) out += "  " + key.first + " " + key.second + "\n";
  for (const auto& [option, view] : anyValueViews()) out += "  " + option + " " + view.valueName + "\n";
  return out;
}

std::string takeScreenshot(MDIForm1& w, const okn::EditorOptions& o) {
  if (o.size) w.resize(o.size->width, o.size->height);
  settle();
  // Removed with everything written into it once the picture is saved.
  std::unique_ptr<QTemporaryDir> missionCopy;
  if (writesFiles(o)) {
    missionCopy = std::make_unique<QTemporaryDir>();
    if (!missionCopy->isValid()) return "cannot create a temporary folder for the mission's copy";
    if (std::string error = openMissionCopy(w, *missionCopy); !error.empty()) return error;
    settle();
  }
  if (o.select) {
    if (*o.select < 0 || *o.select >= w.lists->List2->count())
      return "--select " + std::to_string(*o.select) + ": the scene has entries 0 to " +
             std::to_string(w.lists->List2->count() - 1);
    w.lists->List2->setListIndex(*o.select);
  }
  QWidget* target = &w;
  for (const auto& [option, value] : o.views) {
    QWidget* shown = nullptr;
    if (auto it = views().find({option, value}); it != views().end())
      shown = it->second.show(w);
    else if (auto any = anyValueViews().find(option); any != anyValueViews().end())
      shown = any->second.show(w, value);
    else
      return "unknown view " + option + " " + value + "; known:\n" + screenshotViewList();
    if (shown) target = shown;
    settle();
  }
  settle();
  QPixmap picture = target->grab();
  if (!picture.save(QString::fromStdString(*o.screenshot), "PNG")) return "cannot write " + *o.screenshot;
  return "";
}
