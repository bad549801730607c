// ADDin -> a package applied through the main window: the dialog, the
// progress panel, the questions, the rebuild and every early end.
#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include "fixtures/mission_folder.h"
#include "harness.h"
#include "mainwindow/command_line.h"
#include "mainwindow/ui/screenshot.h"
#include "scene/structure_check.h"

using okn::guitest::Harness;
using okn::guitest::entryNamed;
using okn::guitest::typeScript;
using okn::fixture::MissionFolder;

namespace {

// First entry whose name matches exactly, or -1 if none does.
int entryNamed(const okn::SceneIndex& idx, const std::string& name) {
  for (int i = 0; i < idx.entryCount; ++i)
    if (idx.entries[i].name() == name) return i;
  return -1;
}

}  // namespace

class AddinTest : public QObject {
  Q_OBJECT
 private slots:
  void appliesThePackageAndRebuildsTheIndex() {
    MissionFolder m;
    Harness h;
    h.load(m.scene());
    MDIForm1& w = *h.window;
    QVERIFY(w.PluginMenu->isEnabled());
    // The harness's platform answers the next file dialog with this package path; the queued
    // choices are used in order.
    h.platform.fileChoices.push_back(m.writePackage(okn::fixture::missionPackage()));
    w.PluginMenu->trigger();

    QCOMPARE(h.platform.messages.size(), std::size_t{0});
    // The filter the ADDin dialog offered, as the platform recorded it.
    QCOMPARE(h.platform.fileFilters.back(), std::string("*(*.okn)|*.okn"));
    QCOMPARE(h.status(), QString(" **** complete ****"));
    QCOMPARE(h.statusColour(), QColor(0, 128, 0));
    QVERIFY(okn::checkStructure(h.sceneBytes()).empty());
    int crate = entryNamed(w.index, "PackCrate");
    QVERIFY(crate >= 0);
    QCOMPARE(int(w.index.entries[crate].objectKind()), 35);
    QCOMPARE(w.selectedIndex(), w.index.entryCount - 1);  // the rebuild selects the last entry
    QVERIFY(!w.statusStrip->Frame1->isVisible() && !w.VFL_Blocked && !h.platform.waitCursor);
    QCOMPARE(h.platform.pausedSeconds, 10.0);
    // Labels 1 and 2 of the progress panel are hidden again once the package has been applied.
    for (int i : {1, 2}) QVERIFY(!w.statusStrip->Frame1->findChild<QLabel*>(QString("Label3(%1)").arg(i))->isVisible());
  }

  void questionsShowThePanelAndNoEndsWithoutChange() {
    MissionFolder m;
    Harness h;
    h.load(m.scene());
    MDIForm1& w = *h.window;
    okn::fixture::PackageSpec spec = okn::fixture::missionPackage();
    // Changes the key of the first patch in the second list, which leads to the question checked
    // below.
    spec.patches[1][0].key = {'G', 'O', 'N', 'E'};
    h.platform.fileChoices.push_back(m.writePackage(spec));
    // The queued answer declines the question, so the package must stop without a change.
    h.platform.answers.push_back(okn::Answer::No);
    okn::Bytes before = h.sceneBytes();
    w.PluginMenu->trigger();

    QCOMPARE(h.prompts(), QStringList{"**Sorry, cannot mod your cache.bin!! Maybe it's modded already. Go on? **"});
    QCOMPARE(h.platform.messages[0].buttons, okn::Buttons::YesNo);
    QCOMPARE(h.sceneBytes(), before);
    // Declining must not even leave a backup copy of the scene.
    QVERIFY(!QFile::exists(QString::fromStdString(m.path("Missions/m1/scene2.bin.sav"))));
    QVERIFY(!w.statusStrip->Frame1->isVisible() && !w.VFL_Blocked && !h.platform.waitCursor);
    QCOMPARE(h.status(), QString());
  }

  void earlyEndsShowTheirMessage() {
    struct Case {
      const char* packageName;
      std::string mission;
      QString prompt;
    };
    // A file that is not a .okn package, and a package made for the mission "Hafen" while the
    // loaded mission is m1.
    for (const Case& c : {Case{"pack.zip", "m1", "** No OKN ADDin File ** "},
                          Case{"pack.okn", "Hafen", "** This ADDin is for Mission - Hafen"}}) {
      MissionFolder m;
      Harness h;
      h.load(m.scene());
      okn::fixture::PackageSpec spec = okn::fixture::missionPackage();
      spec.mission = c.mission;
      h.platform.fileChoices.push_back(m.writePackage(spec, c.packageName));
      // A snapshot of the whole mission folder, so a write to any file in it would show.
      auto before = m.snapshot();
      h.window->PluginMenu->trigger();
      QCOMPARE(h.prompts(), QStringList{c.prompt});
      QCOMPARE(m.snapshot(), before);
      QVERIFY(!h.window->statusStrip->Frame1->isVisible() && !h.window->VFL_Blocked && !h.platform.waitCursor);
    }
  }

  void doesNothingWithoutAnIndexOrWhenCancelled() {
    Harness h;
    // With no scene loaded, the menu opens no dialog, so no filter is recorded.
    h.window->PluginMenu->trigger();  // no scene: no dialog
    QVERIFY(h.platform.fileFilters.empty());
    MissionFolder m;
    h.load(m.scene());
    okn::Bytes before = h.sceneBytes();
    // An empty choice stands for cancelling the file dialog.
    h.platform.fileChoices.push_back(std::nullopt);
    h.window->PluginMenu->trigger();
    // Two filters: one from loading the scene in h.load, one from the ADDin dialog that was
    // cancelled.
    QCOMPARE(h.platform.fileFilters.size(), std::size_t{2});  // Load, then ADDin
    QVERIFY(h.platform.messages.empty());
    QCOMPARE(h.sceneBytes(), before);
  }

  // The picture of an applied package is taken of a copy of the mission:
  // the package is applied there, and not one file of the user's game
  // folder is written (no patch, no backup, no model file).
  void theScreenshotAppliesThePackageToACopyOnly() {
    MissionFolder m;
    okn::fixture::writeFile((m.mission / "harbour_pack.okn").string(),
                            okn::fixture::buildPackage(okn::fixture::missionPackage()));
    const auto before = m.snapshot();
    Harness h;
    h.load(m.scene());
    okn::EditorOptions o;
    o.screenshot = h.dir.filePath("out.png").toStdString();
    // Asks the screenshot code to apply the package found in the mission folder before taking the
    // picture.
    o.views = {{"--addin", "apply"}};
    // An empty string from takeScreenshot means the picture was taken.
    QCOMPARE(QString::fromStdString(takeScreenshot(*h.window, o)), QString());
    QVERIFY(QFileInfo(QString::fromStdString(*o.screenshot)).size() > 0);
    QCOMPARE(h.status(), QString(" **** complete ****"));
    QVERIFY(entryNamed(h.window->index, "PackCrate") >= 0);  // applied, to the copy
    // The user's mission folder compares equal to its snapshot from before the harness loaded it.
    QVERIFY(m.snapshot() == before);
  }
};

// Generates main for the test class; the moc include after it is needed because a Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(AddinTest)
#include "addin_test.moc"
