#include "mainwindow/ui/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <map>

#include "mainwindow/ui/about_box.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"

namespace {

using Views = std::map<std::pair<std::string, std::string>, std::function<QWidget*(MDIForm1&)>>;
Views& views() {
  static Views v;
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
  w.Option2->click();
  return nullptr;
});
ScreenshotView thingList("--list", "things", [](MDIForm1& w) -> QWidget* {
  w.Option3->click();
  return nullptr;
});
ScreenshotView aboutBox("--dialog", "about", [](MDIForm1& w) -> QWidget* {
  w.InfoMenu_Click();
  return w.findChild<frmAbout*>("frmAbout");
});

}  // namespace

ScreenshotView::ScreenshotView(std::string option, std::string value, std::function<QWidget*(MDIForm1&)> show) {
  views()[{std::move(option), std::move(value)}] = std::move(show);
}

std::string screenshotViewList() {
  std::string out;
  for (const auto& [key, fn] : views()) out += "  " + key.first + " " + key.second + "\n";
  return out;
}

std::string takeScreenshot(MDIForm1& w, const okn::EditorOptions& o) {
  settle();
  if (o.select) {
    if (*o.select < 0 || *o.select >= w.List2->count())
      return "--select " + std::to_string(*o.select) + ": the scene has entries 0 to " +
             std::to_string(w.List2->count() - 1);
    w.List2->setListIndex(*o.select);
  }
  QWidget* target = &w;
  for (const auto& [option, value] : o.views) {
    auto it = views().find({option, value});
    if (it == views().end()) return "unknown view " + option + " " + value + "; known:\n" + screenshotViewList();
    if (QWidget* shown = it->second(w)) target = shown;
    settle();
  }
  settle();
  QPixmap picture = target->grab();
  if (!picture.save(QString::fromStdString(*o.screenshot), "PNG")) return "cannot write " + *o.screenshot;
  return "";
}
