// The circuit dialog: opening from "&Racing", the remembered paths, the
// browse buttons, the progress widgets, and the two operations it starts.
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "fixtures/circuit_builder.h"
#include "harness.h"
#include "platform/qt/qt_platform.h"
#include "racing/track_points.h"
#include "racing/race_messages.h"
#include "racing/ui/circuit_view.h"
#include "racing/ui/trackform.h"

using okn::guitest::Harness;

namespace {

// Triggers the "&Racing" action, then processes pending events so the dialog is built and shown
// before it is looked up by its object name; `findChild` gives null when no such dialog exists.
trackform* openDialog(Harness& h) {
  h.window->TrackMenu->trigger();
  QCoreApplication::processEvents();
  return h.window->findChild<trackform*>("trackform");
}

// Whether the progress label, counter box and bar of Transform (0) or Put
// Track (1) are shown: 1 all, 0 none, -1 some.
int progressShown(trackform* f, int which) {
  // Transform (0) pairs `Text3` with `ProgressBar2`, while Put Track (1) pairs `Text4` with
  // `ProgressBar1`. The cast gives both branches of the conditional one pointer type.
  QWidget* parts[] = {f->Label3[which], which == 0 ? f->Text3 : f->Text4,
                      which == 0 ? static_cast<QWidget*>(f->ProgressBar2) : f->ProgressBar1};
  int shown = 0;
  for (QWidget* w : parts) shown += w->isVisible();
  // Counts the visible widgets, so a label and box shown with a hidden bar gives 2, reported as
  // -1.
  return shown == 3 ? 1 : shown == 0 ? 0 : -1;
}

// Bytes of a scene file holding a straight circuit with `pairs` marker pairs.
okn::Bytes circuit(int pairs) { return okn::fixture::circuitScene(okn::fixture::straightCircuit(pairs)); }

// A platform whose first yield closes the dialog, as a user clicking "close"
// while the walk runs would.
class ClosingPlatform : public okn::ScriptedPlatform {
 public:
  // Set by the test; cleared after use, so only the first yield closes anything.
  QWidget* toClose = nullptr;
  // Keeps the scripted platform's own yield behaviour, then closes the target once.
  void yield() override {
    okn::ScriptedPlatform::yield();
    if (toClose) toClose->close();
    toClose = nullptr;
  }
};

}  // namespace

class CircuitDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // On the first opening, the menu is enabled and the dialog is non-modal. Both path fields are
  // empty and neither group's progress widgets are shown.
  void firstOpeningShowsEmptyPathsAndNoProgress() {
    Harness h;
    QVERIFY(h.window->TrackMenu->isEnabled());
    trackform* f = openDialog(h);
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QString("OKN Create Circuit"));
    QVERIFY(f->isVisible());
    QVERIFY(!f->isModal());
    QCOMPARE(f->Frame1->title(), QString("Transform TrackPoint"));
    QCOMPARE(f->Frame2->title(), QString("Insert into check.bin"));
    QCOMPARE(f->Label1->text(), QString("Source file"));
    QCOMPARE(f->Label2->text(), QString("Destination file"));
    // Two buttons share the caption "Browse": `Browse` picks the source and `Command2` picks the
    // check file.
    for (auto [b, caption] : {std::pair{f->Browse, "Browse"}, {f->Command1, "Transform"}, {f->Command2, "Browse"},
                              {f->Command3, "Put Track"}, {f->Command4, "close"}})
      QCOMPARE(b->text(), QString(caption));
    QCOMPARE(f->Text1->text(), QString());
    QCOMPARE(f->Text2->text(), QString());
    QCOMPARE(progressShown(f, 0), 0);
    QCOMPARE(progressShown(f, 1), 0);
  }

  void browseTakesAPathAndCancelKeepsIt() {
    Harness h;
    trackform* f = openDialog(h);
    std::string scene = h.writeScene(circuit(3));
    std::string check = h.writeScene(okn::fixture::checkFile(), "check.bin");
    // Each browse button is clicked twice. The first click takes a path; the second gets
    // `nullopt`, a cancelled pick, which must leave the path in both the window and the field.
    h.platform.fileChoices = {scene, std::nullopt, check, std::nullopt};
    f->Browse->click();
    f->Browse->click();
    f->Command2->click();
    f->Command2->click();
    QCOMPARE(h.window->trackfile, scene);
    QCOMPARE(h.window->checkfile, check);
    QCOMPARE(f->Text1->text().toStdString(), scene);
    QCOMPARE(f->Text2->text().toStdString(), check);
    // A filter is recorded for every browse call, including the cancelled ones: two for the
    // source, then two for the check file.
    QCOMPARE(h.platform.fileFilters,
             (std::vector<std::string>{" (scene2.bin)|*.bin|(*.*)|*.*", " (scene2.bin)|*.bin|(*.*)|*.*",
                                       "check(*.bin)|*.bin", "check(*.bin)|*.bin"}));
    // The chosen source is previewed: three marker pairs, nothing moved yet.
    QCOMPARE(f->circuitView->picture().pairs.size(), 3u);
    QVERIFY(f->circuitView->caption().startsWith("Before: 3 marker pairs"));
  }

  // Transform with no source prompts for one. It leaves its progress group shown with the counter
  // cleared. Put Track with no source gives the same prompt, and only a fresh opening hides the
  // widgets again.
  void transformWithoutSourceKeepsItsProgressShownUntilReopened() {
    Harness h;
    trackform* f = openDialog(h);
    f->Text3->setText("7");
    f->Command1->click();
    QCOMPARE(h.prompts(), QStringList{okn::race::kSelectSource});
    QCOMPARE(progressShown(f, 0), 1);
    QCOMPARE(f->Text3->text(), QString());
    f->Command3->click();
    QCOMPARE(h.prompts().last(), QString(okn::race::kSelectSource));
    f = openDialog(h);
    QCOMPARE(progressShown(f, 0), 0);
    QCOMPARE(progressShown(f, 1), 0);
  }

  void closingAndReopeningKeepsBothPaths() {
    Harness h;
    trackform* f = openDialog(h);
    h.platform.fileChoices = {h.writeScene(circuit(2)), h.writeScene(okn::fixture::checkFile(), "check.bin")};
    f->Browse->click();
    f->Command2->click();
    f->Command4->click();
    // Processing deferred deletions destroys the closed dialog, so the lookup below fails. The
    // reopened dialog can then get its paths only from the window's `trackfile` and `checkfile`.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!h.window->findChild<trackform*>("trackform"));
    f = openDialog(h);
    QCOMPARE(f->Text1->text().toStdString(), h.window->trackfile);
    QCOMPARE(f->Text2->text().toStdString(), h.window->checkfile);
    QVERIFY(!h.window->trackfile.empty() && !h.window->checkfile.empty());
  }

  // A four-pair source is transformed in place: the file changes but keeps its size. The progress
  // widgets are hidden at the end, and the preview switches to the placed rows.
  void transformPlacesTheCircuitAndShowsIt() {
    Harness h;
    okn::Bytes before = circuit(4);
    h.window->trackfile = h.writeScene(before);
    trackform* f = openDialog(h);
    f->Command1->click();
    QCOMPARE(h.prompts(), QStringList{okn::race::kDone});
    QCOMPARE(progressShown(f, 0), 0);
    QCOMPARE(f->ProgressBar2->maximum(), 113);
    // The counter keeps the last number the walk reached, one past the last pair index 3.
    QCOMPARE(f->Text3->text(), QString("5"));  // the walk last looked for pair 4
    okn::Bytes after = okn::readWholeFile(h.window->trackfile);
    QVERIFY(after != before);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(f->circuitView->picture().pairs.size(), 4u);
    QVERIFY(f->circuitView->caption().startsWith("After: rows 0 to 3 placed"));
    QVERIFY(f->Command1->isEnabled() && f->Command4->isEnabled());
  }

  // Runs once with start marker 0 of side A removed and once with side B's removed. A gives an Ok
  // box and hides the progress; B gives an Ok/Cancel box and leaves it shown. In both cases the
  // file is unchanged and the window is not blocked.
  void missingStartMarkersChangeNothing() {
    for (char side : {'A', 'B'}) {
      Harness h;
      std::vector<okn::fixture::Chunk> objects = okn::fixture::circuitObjects(okn::fixture::straightCircuit(3));
      okn::fixture::removeObject(objects, okn::fixture::markerName(0, side));
      okn::Bytes scene = okn::fixture::scene({okn::fixture::objectSection(objects)});
      h.window->trackfile = h.writeScene(scene);
      trackform* f = openDialog(h);
      f->Command1->click();
      QCOMPARE(h.platform.messages.size(), 1u);
      QCOMPARE(h.platform.messages[0].prompt, std::string(side == 'A' ? okn::race::kStartAMissing : okn::race::kStartBMissing));
      QCOMPARE(h.platform.messages[0].buttons, side == 'A' ? okn::Buttons::Ok : okn::Buttons::OkCancel);
      QCOMPARE(progressShown(f, 0), side == 'B' ? 1 : 0);
      QCOMPARE(okn::readWholeFile(h.window->trackfile), scene);
      QVERIFY(!h.window->VFL_Blocked);
    }
  }

  // A check file built for 551 entries is refused without a write. A correct one is then filled
  // from a scene holding only TR1, so every other name is reported as not found.
  void putTrackRefusesAWrongCheckFileAndFillsARightOne() {
    Harness h;
    okn::Bytes scene = circuit(1);
    h.window->trackfile = h.writeScene(scene);
    okn::Bytes wrong = okn::fixture::checkFile(551);
    h.window->checkfile = h.writeScene(wrong, "check.bin");
    trackform* f = openDialog(h);
    f->Command3->click();
    QCOMPARE(h.prompts(), QStringList{okn::race::kWrongCheckFile});
    QCOMPARE(progressShown(f, 1), 0);
    QCOMPARE(okn::readWholeFile(h.window->checkfile), wrong);

    h.platform.messages.clear();
    okn::Bytes right = okn::fixture::checkFile();
    // Offsets follow the file as an 8-byte start plus 30-byte records. 8 + 30*3 = 98 lies in
    // record 3, where a marker is planted to show that missing entries are not written.
    okn::writeU32(right, 8 + 30 * 3, 0xDEADBEEF);
    okn::fixture::writeFile(h.window->checkfile, right);
    std::vector<okn::fixture::Chunk> fewer = {okn::fixture::placedAt("TR1", {1, 2, 3})};
    okn::fixture::writeFile(h.window->trackfile, okn::fixture::scene({okn::fixture::objectSection(fewer)}));
    f->Command3->click();
    QCOMPARE(h.prompts().size(), 2);
    QCOMPARE(h.prompts()[0], QString(okn::race::kDone));
    QVERIFY(h.prompts()[1].contains("not found: TR0, TR2-TR551"));
    okn::Bytes filled = okn::readWholeFile(h.window->checkfile);
    // 8 + 30*1 + 8 = 46 lies in record 1, which takes the value 3.0 given to TR1's placement.
    QCOMPARE(okn::readF32(filled, 8 + 30 * 1 + 8), 3.0f);
    QCOMPARE(okn::readU32(filled, 8 + 30 * 3), 0xDEADBEEFu);  // skipped, not written
    QCOMPARE(f->ProgressBar1->maximum(), 554);
    QCOMPARE(f->Text4->text(), QString("551"));
    QCOMPARE(progressShown(f, 1), 0);
  }

  // The source is also the scene open in the window. After Transform, the window's index is
  // rebuilt from the new bytes, and its document matches the file on disk.
  void transformingTheOpenSceneRebuildsTheIndex() {
    Harness h;
    std::string path = h.loadScene(circuit(2));
    h.window->trackfile = path;
    trackform* f = openDialog(h);
    f->Command1->click();
    const okn::SceneIndex& idx = h.window->index;
    auto it = std::find_if(idx.entries.begin(), idx.entries.end(), [](auto e) { return e.name() == "TR417"; });
    QVERIFY(it != idx.entries.end());
    QCOMPARE(*it->posX(), 10.0f);  // StartPointA
    QCOMPARE(h.window->document.bytes(), okn::readWholeFile(path));
  }

  // With no scene open, both file dialogs start from an empty path. Once a scene is open, they
  // start at that scene and the check.bin beside it.
  void browseStartsAtTheOpenSceneAndItsCheckFile() {
    Harness h;
    trackform* f = openDialog(h);
    f->Browse->click();  // no scene open: where the system likes
    f->Command2->click();
    QCOMPARE(h.platform.fileStarts, (std::vector<std::string>{"", ""}));

    QDir(h.dir.path()).mkpath("race");
    QDir(h.dir.path()).mkpath("other");
    std::string scene = h.writeScene(circuit(2), "race/scene2.bin");
    std::string check = h.writeScene(okn::fixture::checkFile(), "race/check.bin");
    std::string other = h.writeScene(circuit(2), "other/scene2.bin");
    h.load(scene);
    f = openDialog(h);
    // The paths start empty as ever; Browse offers the open scene and the
    // check.bin beside it.
    QCOMPARE(f->Text1->text(), QString());
    QCOMPARE(f->Text2->text(), QString());
    h.platform.fileStarts.clear();
    f->Browse->click();
    f->Command2->click();
    QCOMPARE(h.platform.fileStarts, (std::vector<std::string>{scene, check}));

    // A source without a check file beside it: its folder; a chosen check file: itself.
    h.platform.fileChoices = {other, check};
    h.platform.fileStarts.clear();
    f->Browse->click();
    f->Command2->click();
    f->Browse->click();
    f->Command2->click();
    const std::string otherFolder = QFileInfo(QString::fromStdString(other)).absolutePath().toStdString();
    QCOMPARE(h.platform.fileStarts, (std::vector<std::string>{scene, otherFolder, other, check}));
  }

  // The expected count comes from running `CreateTrack1` directly on the same bytes with a table
  // filled by `FillTrackTable`. The label announces that count after Browse and repeats it after
  // Transform.
  void theCountOfObjectsToMoveShowsBeforeTransform() {
    Harness h;
    trackform* f = openDialog(h);
    QCOMPARE(f->TransformMoves->text(), QString());  // no source yet
    okn::Bytes scene = circuit(3);
    okn::TrackPointTable table;
    okn::FillTrackTable(table);
    const int moves = static_cast<int>(okn::CreateTrack1(scene, table).moves.size());
    QVERIFY(moves > 1);
    h.platform.fileChoices = {h.writeScene(scene)};
    f->Browse->click();
    QCOMPARE(f->TransformMoves->text(), QString("Transform will move %1 objects.").arg(moves));
    QVERIFY(f->TransformMoves->isVisible());
    f->Command1->click();
    QCOMPARE(f->TransformMoves->text(), QString("%1 objects moved.").arg(moves));

    // A source the walk cannot start on moves nothing.
    std::vector<okn::fixture::Chunk> objects = okn::fixture::circuitObjects(okn::fixture::straightCircuit(3));
    okn::fixture::removeObject(objects, okn::fixture::markerName(0, 'A'));
    // A source missing start marker A gives no walk, so the label reports no moves.
    h.platform.fileChoices = {h.writeScene(okn::fixture::scene({okn::fixture::objectSection(objects)}), "start.bin")};
    f->Browse->click();
    QCOMPARE(f->TransformMoves->text(), QString("Transform would move nothing."));
  }

  // In these cases, boxes belong to the circuit dialog when it, or a widget inside it, is active.
  // Otherwise, including when nothing is active or the active widget is unrelated, they belong to
  // the main window.
  void boxesAndFileDialogsBelongToTheDialogInFront() {
    Harness h;
    trackform* f = openDialog(h);
    QWidget stranger;
    QWidget* main = h.window.get();
    struct Case {
      QWidget* active;
      QWidget* owner;
    };
    for (const Case& c : {Case{f, f}, {main, main}, {nullptr, main}, {&stranger, main}, {f->Text1, f}})
      QCOMPARE(okn::dialogOwner(main, c.active), c.owner);

    // After its own file dialog the circuit dialog is in front again.
    main->activateWindow();
    // Brings the main window to the front first, so that the later wait shows the dialog taking
    // focus back after Browse.
    QVERIFY(QTest::qWaitForWindowActive(main));
    f->Browse->click();
    QVERIFY(QTest::qWaitForWindowActive(f));
  }

  // Uses its own window on a `ClosingPlatform`, so a close request arrives during the transform's
  // first yield. The dialog must survive it and finish with `kDone`. Only the later click on
  // "close" hides it.
  void closeWaitsForARunningTransform() {
    ClosingPlatform platform;
    MDIForm1 w(platform);
    w.show();
    QTemporaryDir dir;
    w.trackfile = dir.filePath("scene2.bin").toStdString();
    okn::fixture::writeFile(w.trackfile, circuit(3));
    w.TrackMenu->trigger();
    // A `QPointer` becomes null if the dialog is deleted, so `QVERIFY(f)` below proves it outlived
    // the close request.
    QPointer<trackform> f = w.findChild<trackform*>("trackform");
    platform.toClose = f;
    f->Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QCOMPARE(platform.messages.back().prompt, std::string(okn::race::kDone));
    f->Command4->click();
    QVERIFY(!f->isVisible());
  }
};

// Builds the test program's `main` around `CircuitDialogTest`.
QTEST_MAIN(CircuitDialogTest)
#include "circuit_dialog_test.moc"
