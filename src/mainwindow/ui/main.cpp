// The editor: `ostrakon [--codepage N] [--size WxH] [SCENE]`, or with
// --screenshot a PNG of the window rendered offscreen.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "mainwindow/command_line.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/status_strip.h"
#include "mainwindow/ui/recent_menu.h"
#include "mainwindow/ui/screenshot.h"
#include "platform/process.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  okn::prepareProcess();
  std::vector<std::string> args = okn::programArguments(argc, argv);
  okn::EditorOptions options;
  try {
    options = okn::parseEditorArgs(args);
  } catch (const okn::EditorUsageError& e) {
    std::fprintf(stderr, "ostrakon: %s\n%s", e.what(), okn::kEditorUsage);
    return 2;
  }
  if (options.help) {
    std::printf("%s\nEvery view of --screenshot:\n%s", okn::kEditorUsage, screenshotViewList().c_str());
    return 0;
  }
  if (options.scene && !QFileInfo::exists(QString::fromStdString(*options.scene))) {
    std::fprintf(stderr, "ostrakon: %s: no such file\n", options.scene->c_str());
    return 2;
  }
  // A picture needs no display.
  if (options.screenshot && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  // On a HiDPI screen everything scales by the screen's own factor, 1.5 as
  // well as 2, rather than rounded to a whole one.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  // The window's size and splitters are remembered under this name; a
  // picture is taken at the opening layout and remembers nothing.
  if (!options.screenshot) QCoreApplication::setOrganizationName("Ostrakon");
  okn::QtPlatform platform;
  std::unique_ptr<MDIForm1> window;
  try {
    window = std::make_unique<MDIForm1>(platform, options.codePage);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "ostrakon: --codepage %d: %s\n", options.codePage, e.what());
    return 2;
  }
  if (options.size && !options.screenshot) window->resize(options.size->width, options.size->height);
  platform.setParent(window.get());
  platform.setUnattended(options.screenshot.has_value());
  window->show();

  if (options.screenshot) {
    if (options.scene) window->loadScene(*options.scene);
    std::string error = takeScreenshot(*window, options);
    if (!error.empty()) {
      std::fprintf(stderr, "ostrakon: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (options.scene) {
    std::string scene = *options.scene;
    QTimer::singleShot(0, window.get(), [&window, scene, &options] {
      window->loadScene(scene);
      if (options.select) window->lists->List2->setListIndex(*options.select);
    });
  } else {
    QTimer::singleShot(0, window.get(), [&window] { reopenLastScene(*window); });
  }
  return app.exec();
}
