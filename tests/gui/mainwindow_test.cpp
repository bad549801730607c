// The main window: start-up, File -> Load, the rebuild, the lists and their
// check marks, exit, the window size and the About box.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include "mainwindow/ui/about_box.h"
#include "properties/ui/property_panel.h"
#include "harness.h"

using okn::guitest::Harness;
using namespace okn::fixture;

namespace {

// The indices of the checked (or unchecked) entries, in List2 order.
std::vector<int> entriesWithCheck(const okn::SceneIndex& idx, bool checked) {
  // Visits each entry from 0 to entryCount - 1 once, so the result is ascending; with no entries
  // it is empty. Example: with entries 0 and 2 checked out of 0..3, true gives {0, 2} and false
  // gives {1, 3}.
  std::vector<int> out;
  for (int i = 0; i < idx.entryCount; ++i)
    if (idx.entries[i].checked() == checked) out.push_back(i);
  return out;
}

// A scene whose script section ends in a script chunk with a broken length.
okn::Bytes sceneWithBrokenScript() {
  Chunk broken = gameScript("Broken", "end\r\n");
  // The declared length of 4 disagrees with the chunk's content, so reading stops at this last
  // script; malformedFileKeepsWhatWasRead expects only Box, Sector and First to be listed.
  broken.lengthOverride = 4;
  return scene({objectSection({modelObject("Box", "box.i3d"), untypedObject("Sector")}),
                scriptSection({gameScript("First", "end\r\n"), broken})});
}

// Both kinds are tried because a load has to notice a whole-file flock lock as well as a POSIX
// record lock.
enum class LockKind { Flock, Fcntl };

// A write lock on `path` held by another process while the object lives.
class ForeignLock {
 public:
  // Forks a child that opens the file, takes the lock and reports the outcome through the pipe.
  // The parent blocks on that read, so the lock is in place before the constructor returns.
  // Because the lock is held by another process, even an fcntl lock conflicts with the test
  // process.
  ForeignLock(const std::string& path, LockKind kind) {
    int ready[2];
    // The pipe carries a single ready byte from the child to the parent.
    if (::pipe(ready) != 0) qFatal("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      int fd = ::open(path.c_str(), O_RDWR);
      // The zeroed struct leaves l_start and l_len at 0, so the record lock covers the whole file.
      struct flock fl {};
      fl.l_type = F_WRLCK;
      fl.l_whence = SEEK_SET;
      // F_SETLK fails at once if the lock cannot be had, while LOCK_EX waits until it is granted.
      bool locked = kind == LockKind::Flock ? ::flock(fd, LOCK_EX) == 0 : ::fcntl(fd, F_SETLK, &fl) == 0;
      char c = locked ? 'y' : 'n';
      // 'y' or 'n' tells the parent whether the lock was taken.
      if (::write(ready[1], &c, 1) != 1) _exit(1);
      // The child never returns into the test code; it sleeps here, keeping the lock, until the
      // destructor kills it.
      for (;;) ::pause();
    }
    char c = 0;
    // The parent aborts the whole test unless it reads exactly the byte 'y'.
    if (::read(ready[0], &c, 1) != 1 || c != 'y') qFatal("the other process could not lock the file");
    ::close(ready[0]);
    ::close(ready[1]);
  }
  // SIGKILL ends the child, and the kernel drops its lock. waitpid reaps the child, so the lock is
  // gone by the time the destructor returns.
  ~ForeignLock() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  // The child's pid as returned by fork, read only by the destructor.
  pid_t pid_;
};

}  // namespace

// Each slot builds its own Harness, so no window, scene or recorded message carries over from one
// test to the next.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithListTwoAndNoScene() {
    Harness h;
    MDIForm1& w = *h.window;
    QCOMPARE(w.windowTitle(), QString("Ostrakon 5.0"));
    QCOMPARE(w.size(), QSize(800, 570));
    // With Option1 in force only the full List2 shows; Frame6 and Frame7 belong to the partial
    // lists, and the status strip's Frame1 appears only during a rebuild.
    QVERIFY(!w.lists->Frame6->isVisible() && !w.lists->Frame7->isVisible() && !w.statusStrip->Frame1->isVisible() && !w.statusStrip->Label1->isVisible());
    QVERIFY(w.lists->List2->isVisible());
    QVERIFY(w.overview->Check1->isChecked());
    // The rebuild and re-entry flags all start cleared, otherwise the first Load would be refused.
    QVERIFY(!w.RefreshAll && !w.reentryGuard && !w.VFL_Blocked);
    QCOMPARE(w.SSTab1->tabText(0), QString("Script Overview"));
    QCOMPARE(w.SSTab1->tabText(1), QString("Parameter"));
    // QVERIFY2 prints the widget name, so a failure shows which frame was visible.
    for (const char* name : {"Frame2", "Frame3", "Frame8", "Frame9", "Frame10"})
      QVERIFY2(!w.findChild<QWidget*>(name)->isVisible(), name);
  }

  void menusCarryTheirCaptions() {
    Harness h;
    MDIForm1& w = *h.window;
    // Each action paired with its expected text; '&' marks the mnemonic letter and is part of the
    // compared text.
    const std::pair<QAction*, const char*> items[] = {
        {w.LoadMenu, "&Load"},      {w.ExitMenu, "&Exit"},         {w.MaleMenu, "&Human"},
        {w.CarMenu, "&Car"},        {w.TruckMenu, "&Truck"},       {w.PolicecarMenu, "&Policecar"},
        {w.BuildingMenu, "&Building"}, {w.DoorMenu, "&Door"},      {w.ThingsMenu, "&Things"},
        {w.LightMenu, "&Light"},    {w.SoundMenu, "&Sound"},       {w.OtherMenu, "&Other"},
        {w.UWallMenu, "&InvisibleWall"}, {w.PluginMenu, "&ADDin"}, {w.TrackMenu, "&Racing"},
        {w.InfoMenu, "I&nfo"}};
    for (auto [action, caption] : items) QCOMPARE(action->text(), QString(caption));
    QCOMPARE(w.FileMenu->title(), QString("&File"));
    QCOMPARE(w.InsertMenu->title(), QString("&Insert"));
    // QMenu stores separators as actions too, so the count of 11 includes them.
    QCOMPARE(w.InsertMenu->actions().size(), 11);
    QVERIFY(w.sim->isSeparator());
  }

  void loadFillsTheListsAndSelectsTheLastEntry() {
    Harness h;
    // loadScene writes the bytes to a file, loads it through the window and returns the path used.
    std::string path = h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    // The filter is a single string of description|pattern pairs, checked exactly as the dialog
    // received it.
    QCOMPARE(h.platform.fileFilters.front(), std::string(" (scene2.bin)|*.bin|(*.*)|*.*"));
    QCOMPARE(w.filenameanalyse, path);
    QCOMPARE(w.statusStrip->Label4->text(), QString::fromStdString(path));
    QCOMPARE(w.lists->List2->count(), w.index.entryCount);
    QCOMPARE(w.lists->List2->listIndex(), w.index.entryCount - 1);  // RefreshAll selects the last entry
    QCOMPARE(w.properties->editIndex, w.index.entryCount - 1);
    QVERIFY(!w.VFL_Blocked && !w.RefreshAll && !w.statusStrip->Frame1->isVisible());
    QCOMPARE(h.status(), QString(" ---- Ready ---- "));
    QCOMPARE(h.statusColour(), QColor(0, 128, 0));
    QVERIFY(h.platform.messages.empty());
    QVERIFY(!h.platform.waitCursor);
  }

  void rebuildMovesTheProgressAndShowsWorking() {
    Harness h;
    h.window->session.progressRepaintMs = 0;  // repaint at every step of the scan
    std::vector<int> values;
    // A value is recorded only while the frame shows, the window is blocked and the status reads
    // Working, so the assertions below concern the rebuild alone and not the state after it.
    QObject::connect(h.window->statusStrip->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
      if (h.window->statusStrip->Frame1->isVisible() && h.window->VFL_Blocked && h.status() == "**** Working **** ")
        values.push_back(v);
    });
    h.loadScene(sampleScene());
    QVERIFY(values.size() > 10);
    // The recorded values must never go down; the asserts also want more than 10 steps, the last
    // no higher than 51.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(values.back() <= 51);
    // More than 10 yields show that the scan repeatedly hands control back to the platform while
    // it runs.
    QVERIFY(h.platform.yields > 10);
    QVERIFY(!h.window->statusStrip->Frame1->isVisible());
  }

  void cancelChangesNothing() {
    Harness h;
    std::string path = h.loadScene(sampleScene());
    // A marker text; if the cancelled load wrote any status, it would be replaced.
    h.window->statusStrip->Status->setText("untouched");
    int selected = h.window->lists->List2->listIndex();
    h.window->LoadMenu_Click();  // the dialog is cancelled
    QCOMPARE(h.window->filenameanalyse, path);
    QCOMPARE(h.status(), QString("untouched"));
    QCOMPARE(h.window->statusStrip->Label4->text(), QString::fromStdString(path));
    QCOMPARE(h.window->lists->List2->listIndex(), selected);
    QVERIFY(h.platform.messages.empty());
  }

  void loadAndExitDoNothingWhileBlocked() {
    Harness h;
    h.window->VFL_Blocked = true;
    // A file choice is queued, so the test can tell a refused load (nothing read) apart from a
    // cancelled dialog.
    h.platform.fileChoices.push_back(h.writeScene(sampleScene()));
    h.window->LoadMenu_Click();
    // An empty filter list means no file dialog was opened at all.
    QVERIFY(h.platform.fileFilters.empty());  // no dialog
    QCOMPARE(h.window->lists->List2->count(), 0);
    h.window->ExitMenu_Click();
    QVERIFY(h.window->isVisible());
    // Once unblocked, the same Exit call closes the window.
    h.window->VFL_Blocked = false;
    h.window->ExitMenu_Click();
    QVERIFY(!h.window->isVisible());
  }

  void lockedFileIsRefusedAndTheOldSceneStays() {
    // Each lock kind gets a fresh harness that first loads a good scene.
    for (LockKind kind : {LockKind::Flock, LockKind::Fcntl}) {
      Harness h;
      std::string first = h.loadScene(sampleScene());
      std::string second = h.writeScene(sampleScene(), "other.bin");
      {
        // The lock lives only for this inner scope: the load runs while it is held, and the
        // destructor frees it before the checks.
        ForeignLock lock(second, kind);
        h.load(second);
      }
      // The refusal produces exactly one prompt.
      QCOMPARE(h.prompts(), QStringList{"****** File used by another ******"});
      QCOMPARE(h.window->filenameanalyse, first);  // the lists still belong to the first scene
      QCOMPARE(h.window->statusStrip->Label4->text(), QString::fromStdString(first));
      QCOMPARE(h.window->lists->List2->count(), h.window->index.entryCount);
      QVERIFY(h.window->lists->List2->count() > 0 && !h.window->VFL_Blocked);
    }
  }

  // The lists come from the scene as read; a scene that has since gone from
  // disk is said to be missing at the next command, and the lists stay.
  void aSceneGoneFromDiskIsMissingAtTheNextCommand() {
    Harness h;
    std::string path = h.loadScene(sampleScene());
    const int entries = h.window->lists->List2->count();
    // The file goes away after the lists were built from it; nothing reloads them.
    std::remove(path.c_str());
    h.select(0);
    // Command1 has to reach the file on disk, which is what reports it missing.
    h.window->lists->Command1->click();
    QCOMPARE(h.prompts().front(), QString("****** Close File ******"));
    QVERIFY(QString::fromStdString(h.platform.messages.front().reason).contains("missing"));
    QCOMPARE(h.window->lists->List2->count(), entries);
    QVERIFY(!h.window->VFL_Blocked && !h.window->statusStrip->Frame1->isVisible() && !h.platform.waitCursor);
  }

  void malformedFileKeepsWhatWasRead() {
    Harness h;
    h.loadScene(sceneWithBrokenScript());
    MDIForm1& w = *h.window;
    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    QString prompt = h.prompts().front();
    // index.problem holds the reader's description of the damage, and the prompt must quote it;
    // QVERIFY2 prints the prompt on failure.
    QVERIFY2(prompt.contains("damaged") && prompt.contains(QString::fromStdString(*w.index.problem)),
             qPrintable(prompt));
    QCOMPARE(w.lists->List2->count(), 3);  // Box, Sector, First
    QCOMPARE(QString::fromStdString(std::string(w.lists->List2->itemName(2))), QString("First"));
    QVERIFY(!w.VFL_Blocked);
  }

  void unreadableScriptIsSkippedAndTheLaterOnesListed() {
    Harness h;
    // An unreadable chunk sits between two scripts; reading has to step over it and still list
    // Last.
    h.loadScene(scene({objectSection({modelObject("Box", "box.i3d")}),
                       scriptSection({gameScript("First", "end\r\n"), leaf(0xAE51, okn::Bytes(8, ' ')),
                                      gameScript("Last", "end\r\n")})}));
    MDIForm1& w = *h.window;
    QCOMPARE(w.lists->List2->count(), 3);  // Box, First, Last
    QCOMPARE(QString::fromStdString(std::string(w.lists->List2->itemName(2))), QString("Last"));
    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    QVERIFY(h.prompts().front().contains("could not be read"));
    const QString reason = QString::fromStdString(h.platform.messages.front().reason);
    // index.skipped records each skipped chunk, and the message body has to name the first one.
    QVERIFY2(reason.contains(QString::fromStdString(w.index.skipped.front())), qPrintable(reason));
  }

  void checkMarksCannotBeChangedByAClick() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    for (EntryList* list : {w.lists->List2, w.lists->List1, w.lists->List3}) {
      // The matching option is clicked first so that the list under test is the visible one.
      if (list == w.lists->List1) w.lists->Option2->click();
      if (list == w.lists->List3) w.lists->Option3->click();
      // Pending layout events are processed so that visualRect returns real on-screen geometry.
      QCoreApplication::processEvents();
      // Checks the first row and the last row, which may lie below the visible area.
      for (int row : {0, list->count() - 1}) {
        bool before = list->itemChecked(row);
        QRect r = list->visualRect(list->model()->index(row, 0));
        // Scrolling first gives the last row an on-screen rectangle, which is why the rectangle is
        // taken again after it.
        list->scrollTo(list->model()->index(row, 0));
        r = list->visualRect(list->model()->index(row, 0));
        // The click lands 8 pixels in from the row's left edge, within the check-mark area.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
        QCOMPARE(list->itemChecked(row), before);
        // Both the list's own flag and the model's check-state role must keep the earlier state.
        QCOMPARE(list->model()->index(row, 0).data(Qt::CheckStateRole).toInt(),
                 int(before ? Qt::Checked : Qt::Unchecked));
      }
    }
  }

  void partialListsHoldTheCheckedAndUncheckedEntriesInOrder() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    struct Case {
      QRadioButton* option;
      EntryList* list;
      bool checked;
    } cases[] = {{w.lists->Option2, w.lists->List1, true}, {w.lists->Option3, w.lists->List3, false}};
    for (const Case& c : cases) {
      c.option->click();
      QVERIFY(c.list->isVisible());
      QCOMPARE(w.lists->Frame6->isVisible(), c.list == w.lists->List1);
      QCOMPARE(w.lists->Frame7->isVisible(), c.list == w.lists->List3);
      // The expected rows come from the index, not from a widget, so the lists are checked against
      // the file as read.
      std::vector<int> expected = entriesWithCheck(w.index, c.checked);
      QCOMPARE(c.list->count(), int(expected.size()));
      for (int k = 0; k < c.list->count(); ++k) {
        // Row k must carry the name of the k-th matching List2 entry, which also proves the order.
        QCOMPARE(c.list->itemName(k), w.lists->List2->itemName(expected[k]));
        QCOMPARE(c.list->itemChecked(k), c.checked);
      }
    }
    // Option1 brings back the full list and hides both partial frames.
    w.lists->Option1->click();
    QVERIFY(w.lists->List2->isVisible() && !w.lists->Frame6->isVisible() && !w.lists->Frame7->isVisible());
  }

  void partialListClickSelectsTheListTwoEntryWhileHidden() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    w.lists->Option3->click();
    QVERIFY(!w.lists->List2->isVisible());
    // The third row of List3, clicked while List2 is hidden.
    int k = 2;
    QRect r = w.lists->List3->visualRect(w.lists->List3->model()->index(k, 0));
    // The click is made near the row's right edge, away from the check mark.
    QTest::mouseClick(w.lists->List3->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
    // thingListMap turns a List3 row into its List2 entry index.
    QCOMPARE(w.lists->List2->listIndex(), w.index.thingListMap[k]);
    // The List3 entry has no script, so the status says so.
    QCOMPARE(h.status(), QString(" ---- No Script ---- "));
    w.lists->Option2->click();
    // Setting the index directly acts as a click; scriptListMap does for List1 what thingListMap
    // does for List3.
    w.lists->List1->setListIndex(0);
    QCOMPARE(w.lists->List2->listIndex(), w.index.scriptListMap[0]);
    QCOMPARE(h.status(), QString(" ---- Ready ---- "));
  }

  void selectionFollowsInThePartialLists() {
    // Two entries of one name: selecting the second in List2 marks the second
    // in List3, and List2 keeps the entry the user chose.
    Harness h;
    h.loadScene(scene({objectSection({modelObject("Twin", "a.i3d"), modelObject("Other", "b.i3d"),
                                      modelObject("Twin", "c.i3d")})}));
    MDIForm1& w = *h.window;
    // All three objects are unchecked, so List3 holds them in List2 order.
    h.select(2);
    QCOMPARE(w.lists->List2->listIndex(), 2);
    QCOMPARE(w.lists->List3->listIndex(), 2);
    h.select(1);
    QCOMPARE(w.lists->List3->listIndex(), 1);
    QCOMPARE(w.lists->List1->listIndex(), -1);  // no item of that name: kept as it was
  }

  // An entry the partial list does not hold selects the first item of its
  // name there: List1 is shorter than what lies outside it, List3 longer,
  // and both answer alike, also after the index was made anew in place.
  void thePartialListsFindTheFirstItemOfANameFromEitherSide() {
    Harness h;
    // Entries: 0 Other, 1 Twin, 2 Twin, 3 Lamp (things); 4 Twin, 5 Lamp, 6 Twin (scripts).
    h.loadScene(scene({objectSection({modelObject("Other", "a.i3d"), modelObject("Twin", "b.i3d"),
                                      modelObject("Twin", "c.i3d"), modelObject("Lamp", "d.i3d")}),
                       scriptSection({gameScript("Twin", "end\r\n"), gameScript("Lamp", "end\r\n"),
                                      gameScript("Twin", "end\r\n")})}));
    MDIForm1& w = *h.window;
    // List1 holds the three scripts, List3 the four things.
    QCOMPARE(w.lists->List1->count(), 3);
    QCOMPARE(w.lists->List3->count(), 4);
    struct Case {
      int entry, list1, list3;
    } cases[] = {{4, 0, 1}, {6, 2, 1}, {3, 1, 3}, {2, 0, 2}, {5, 1, 3}, {0, 1, 0}};  // 0: List1 keeps its item
    // The second round repeats every case on the index rebuilt by the save.
    for (int round = 0; round < 2; ++round) {
      for (const Case& c : cases) {
        h.select(c.entry);
        QCOMPARE(w.lists->List1->listIndex(), c.list1);
        QCOMPARE(w.lists->List3->listIndex(), c.list3);
      }
      // A save of equal length makes the index anew without a rebuild.
      h.select(4);
      // Saving the unchanged script keeps the file length, so the status reads Saved.
      w.scriptPane->SaveScript_Click();
      QCOMPARE(h.status(), QString(" **** Saved ****"));
    }
  }

  void aboutBoxShowsNameVersionAndNoSystemInformation() {
    Harness h;
    h.window->InfoMenu_Click();
    auto* about = h.window->findChild<frmAbout*>("frmAbout");
    // The About box has to be visible yet not modal.
    QVERIFY(about && about->isVisible() && !about->isModal());
    QStringList texts;
    for (auto* l : about->findChildren<QLabel*>()) texts << l->text();
    QVERIFY(texts.join(" ").contains("Ostrakon") && texts.join(" ").contains("5.0"));
    QVERIFY(about->findChild<QPushButton*>("cmdOK"));
    // The system information button only reports, in a prompt, that it is not available.
    about->findChild<QPushButton*>("cmdSysInfo")->click();
    QCOMPARE(h.prompts(), QStringList{"System-Informationen sind augenblicklich nicht verfügbar."});
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
