// File -> Load of the benchmark's large scene in the main window (rendered
// offscreen, the window repainting at each yield) as a ratio to reading the
// file and building its index in the core.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "platform/file_io.h"
#include "platform/scripted_platform.h"

namespace {

// Answers the file dialog with the scene and keeps the window painting.
struct BenchPlatform : okn::ScriptedPlatform {
  void yield() override {
    ++yields;
    QApplication::processEvents();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::string path = okn::bench::largeScenePath();

  int entries = 0;
  double core = okn::bench::bestOf(7, [&] { entries = okn::buildIndex(okn::readWholeFile(path)).entryCount; });

  BenchPlatform platform;
  MDIForm1 window(platform);
  window.show();
  QApplication::processEvents();
  int listed = 0, yields = 0;
  double load = okn::bench::bestOf(7, [&] {
    platform.fileChoices.push_back(path);
    platform.yields = 0;
    window.LoadMenu_Click();
    listed = window.List2->count();
    yields = platform.yields;
  });
  std::printf("load window: %d entries listed (%d in the index), %d yields; read+index %.2f ms, "
              "File -> Load to filled lists %.2f ms, ratio %.2f (goal <= 2)\n",
              listed, entries, yields, core * 1e3, load * 1e3, load / core);
  return 0;
}
