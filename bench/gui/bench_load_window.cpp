// File -> Load of the benchmark's large scene in the main window (rendered
// offscreen, the window repainting at each yield) as a ratio to reading the
// file and building its index in the core.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "platform/file_io.h"
#include "platform/scripted_platform.h"

namespace {

// Answers the file dialog with the scene and keeps the window painting;
// measures the longest stretch without a repaint.
struct BenchPlatform : okn::ScriptedPlatform {
  QElapsedTimer sinceYield;
  double longestGap = 0;
  void yield() override {
    ++yields;
    longestGap = std::max(longestGap, sinceYield.nsecsElapsed() / 1e6);
    QApplication::processEvents();
    sinceYield.restart();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::string path = okn::bench::largeScenePath();

  int entries = 0;
  double core = okn::bench::bestOf(25, [&] { entries = okn::buildIndex(okn::readWholeFile(path)).entryCount; });

  BenchPlatform platform;
  MDIForm1 window(platform);
  window.show();
  QApplication::processEvents();
  // The lists are filled when List2 (filled last) is reset with the new index.
  QElapsedTimer clock;
  double filled = 0, bestFilled = 1e300;
  QObject::connect(window.List2->model(), &QAbstractItemModel::modelReset, [&] {
    if (window.List2->count() == 0) return;
    filled = clock.nsecsElapsed() / 1e9;
    platform.longestGap = std::max(platform.longestGap, platform.sinceYield.nsecsElapsed() / 1e6);
  });
  int listed = 0, yields = 0;
  double load = okn::bench::bestOf(25, [&] {
    platform.fileChoices.push_back(path);
    platform.yields = 0;
    clock.start();
    platform.sinceYield.start();
    window.LoadMenu_Click();
    bestFilled = std::min(bestFilled, filled);
    listed = window.List2->count();
    yields = platform.yields;
  });
  std::printf("load window: %d entries listed (%d in the index), %d yields, at most %.1f ms without a repaint "
              "until the lists are filled; read+index %.2f ms; "
              "File -> Load to filled lists %.2f ms, ratio %.2f (goal <= 2); "
              "to the end of the rebuild (selection and script listing) %.2f ms, ratio %.2f\n",
              listed, entries, yields, platform.longestGap, core * 1e3, bestFilled * 1e3, bestFilled / core,
              load * 1e3, load / core);
  return 0;
}
