// File -> Load of the benchmark's large scene, and of a scene of 150,400
// entries, in the main window (rendered offscreen, the window repainting at
// each yield) until it is ready and painted, as a ratio to reading the file
// and building its index in the core, and the longest time the window goes
// without a repaint. Then edits, clicks, the list filter and the find in the
// script listing on the large scene.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_registry.h"
#include "bench/large_scene.h"
#include "fixtures/many_entry_scene.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/entry_lists.h"
#include "mainwindow/ui/mdiform1.h"
#include "mainwindow/ui/status_strip.h"
#include "scripts/listing_text.h"
#include "scripts/script_listing.h"
#include "scripts/script_save.h"
#include "scripts/ui/listing_view.h"
#include "scripts/ui/script_editor.h"
#include "scripts/ui/script_overview.h"
#include "scripts/ui/script_pane.h"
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

// Loads `path` `reps` times into the window; prints the best times against
// the core's read+index.
void measure(MDIForm1& window, BenchPlatform& platform, const std::string& path, int reps, const char* label) {
  int entries = 0;
  double core = okn::bench::bestOf(reps, [&] { entries = okn::buildIndex(okn::readWholeFile(path)).entryCount; });

  // The lists are filled when List2 (filled last) is reset with the new index.
  QElapsedTimer clock;
  double filled = 0, bestFilled = 1e300;
  QMetaObject::Connection watch = QObject::connect(window.lists->List2->model(), &QAbstractItemModel::modelReset, [&] {
    if (window.lists->List2->count() == 0) return;
    filled = clock.nsecsElapsed() / 1e9;
  });
  int listed = 0, yields = 0;
  platform.longestGap = 0;
  double load = okn::bench::bestOf(reps, [&] {
    platform.fileChoices.push_back(path);
    platform.yields = 0;
    clock.start();
    platform.sinceYield.start();
    window.LoadMenu_Click();
    window.repaint();  // the window as the user then sees it
    platform.longestGap = std::max(platform.longestGap, platform.sinceYield.nsecsElapsed() / 1e6);
    bestFilled = std::min(bestFilled, filled);
    listed = window.lists->List2->count();
    yields = platform.yields;
  });
  QObject::disconnect(watch);
  // The window is ready for the user: every entry listed, an entry
  // selected, its script and the listing of all scripts shown.
  okn::bench::require(listed == entries && window.lists->List1->count() > 0 && window.lists->List3->count() > 0,
                      std::string(label) + ": the lists are not filled");
  okn::bench::require(window.selectedIndex() >= 0, std::string(label) + ": no entry is selected");
  const okn::ListingText wanted(okn::BuildScriptListing(window.document.bytes(), window.index), window.codePage);
  okn::bench::require(!wanted.empty() && window.overview->RichTextBox1->listing().length() == wanted.length() &&
                          window.overview->RichTextBox1->isVisible(),
                      std::string(label) + ": the listing of all scripts is not shown");
  okn::bench::require(!window.scriptPane->Text1->document()->isEmpty(), std::string(label) + ": the selected script is not shown");
  std::printf("load window, %s: %d entries listed (%d in the index), %d yields, at most %.1f ms between "
              "two repaints; read+index %.2f ms; "
              "File -> Load to filled lists %.2f ms, ratio %.2f; "
              "to the window ready (lists filled, entry selected, script and listing shown) %.2f ms, ratio %.2f "
              "(goal <= 2: %s)\n",
              label, listed, entries, yields, platform.longestGap, core * 1e3, bestFilled * 1e3, bestFilled / core,
              load * 1e3, load / core, okn::bench::verdict(load / core, 2));
  std::fflush(stdout);
}

// A script save that changes the scene's length, in the window, against
// indexing the same scene in memory: the window works from the bytes it
// wrote and reads nothing back. Then clicks in the list, which read no file.
void measureEdits(MDIForm1& window, const char* label) {
  const okn::Bytes image = window.document.bytes();
  double index = okn::bench::bestOf(3, [&] { okn::buildIndex(image); });
  const int entry = window.index.MerkePosGameInit + (window.index.entryCount - window.index.MerkePosGameInit) / 2;
  QElapsedTimer clock;
  double filled = 0, best = 1e300;
  QMetaObject::Connection watch = QObject::connect(window.lists->List2->model(), &QAbstractItemModel::modelReset, [&] {
    if (window.lists->List2->count() > 0) filled = clock.nsecsElapsed() / 1e9;
  });
  for (int k = 0; k < 3; ++k) {
    window.lists->List2->setListIndex(entry);
    window.scriptPane->Text1->moveCursor(QTextCursor::End);
    window.scriptPane->Text1->insertPlainText(k % 2 ? "// shorter\n" : "// a longer line this time\n");
    clock.start();
    window.scriptPane->SaveScript_Click();
    best = std::min(best, filled);
  }
  QObject::disconnect(watch);
  okn::bench::require(okn::storedScriptText(window.document.bytes(), window.index, entry).size() > 0,
                      std::string(label) + ": the saved script is empty");
  std::printf("edit window, %s: index in memory %.1f ms; length-changing script save to filled lists %.1f ms "
              "(commit, index, lists), ratio %.2f (goal <= 1.3: %s)\n",
              label, index * 1e3, best * 1e3, best / index, okn::bench::verdict(best / index, 1.3));

  // Clicks on entries spread over the list, each to a shown entry.
  const int count = window.lists->List2->count();
  double slowest = 0;
  for (int k = 1; k <= 50; ++k) {
    const int i = static_cast<int>(static_cast<long long>(count) * k / 51);
    clock.start();
    window.lists->List2->setListIndex(i);
    slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    okn::bench::require(window.selectedIndex() == i, std::string(label) + ": a click did not select its entry");
  }
  std::printf("edit window, %s: slowest of 50 list clicks %.2f ms (goal < 2: %s)\n", label, slowest,
              slowest < 2 ? "met" : "MISSED");
  std::fflush(stdout);
}

// Typing into List2's search field, a letter at a time, then clearing it:
// each keystroke filters the rows, against one list click.
void measureFilter(MDIForm1& window, const char* label) {
  const std::string name(window.lists->List2->itemName(window.lists->List2->count() / 2));
  QElapsedTimer clock;
  clock.start();
  window.lists->List2->setListIndex(window.lists->List2->count() / 3);
  const double click = clock.nsecsElapsed() / 1e6;
  double slowest = 0;
  int shown = 0;
  QString typed;
  for (std::size_t k = 0; k < std::min<std::size_t>(name.size(), 6); ++k) {
    typed += QChar(name[k]);
    clock.start();
    window.lists->Text2[1]->setText(typed);
    slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    shown = window.lists->List2->shownCount();
  }
  clock.start();
  window.lists->Text2[1]->clear();
  const double cleared = clock.nsecsElapsed() / 1e6;
  okn::bench::require(shown > 0 && window.lists->List2->shownCount() == window.lists->List2->count(),
                      std::string(label) + ": the filter kept nothing or clearing it did not show every row");
  std::printf("filter window, %s: typing \"%s\" leaves %d rows; slowest keystroke %.2f ms, clearing %.2f ms, "
              "a list click %.2f ms; ratio of keystroke to click %.1f (goal: a keystroke < 50 ms: %s)\n",
              label, typed.toStdString().c_str(), shown, slowest, cleared, click, slowest / std::max(click, 1e-3),
              slowest < 50 ? "met" : "MISSED");
  std::fflush(stdout);
}

// The find in the script listing, from its top to the banner of the last
// script: it reads the listing in place, however long it is.
void measureListingSearch(MDIForm1& window, const char* label) {
  const okn::ListingText& listing = window.overview->RichTextBox1->listing();
  const std::string last(window.index.entries[window.index.entryCount - 1].name());
  window.overview->Text2[3]->setText(QString::fromStdString(" -- " + last + " -- "));
  const std::u32string wanted = window.overview->Text2[3]->text().toStdU32String();
  const long expected = listing.find(wanted, 0);
  QElapsedTimer clock;
  double slowest = 0;
  for (int k = 0; k < 3; ++k) {
    window.overview->searchFrom = 0;
    clock.start();
    window.overview->search2_Click();
    slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
  }
  okn::bench::require(expected > listing.length() / 2 && window.overview->RichTextBox1->selectionStart() == expected,
                      std::string(label) + ": the find did not reach the last script");
  std::printf("listing search, %s: %.1f MB listing, find from its top to the last script %.2f ms "
              "(goal < 50: %s)\n",
              label, listing.length() / 1e6, slowest, slowest < 50 ? "met" : "MISSED");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  BenchPlatform platform;
  MDIForm1 window(platform);
  window.show();
  QApplication::processEvents();

  measure(window, platform, okn::bench::largeScenePath(), 25, "8300 entries");

  // A scene far past 8001 entries: 150,400 entries, 32 MB.
  okn::fixture::TempDir dir;
  const std::string huge = dir.file("scene2.bin");
  okn::fixture::writeFile(huge, okn::fixture::manyEntryScene(okn::fixture::kLoadScene));
  measure(window, platform, huge, 3, "150,400 entries");
  measureEdits(window, "150,400 entries");
  measureFilter(window, "150,400 entries");
  measureListingSearch(window, "150,400 entries");
  return 0;
}
