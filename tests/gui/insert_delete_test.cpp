// Deleting and inserting objects through the window: the Delete button, the
// Insert menu and the insert dialog.
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <functional>

#include "fixtures/scene_probe.h"
#include "harness.h"
#include "insertion/ui/insertform.h"
#include "mainwindow/object_deletion.h"
#include "mainwindow/ui/deletion_handler.h"
#include "scene/structure_check.h"

using okn::guitest::Harness;
using namespace okn::fixture;

namespace {

// Looks the dialog up among the window's children by its object name, so it is null until an
// Insert menu item has created it; the test that has no scene relies on that.
insertform* dialogOf(MDIForm1& w) { return w.findChild<insertform*>("insertform"); }

// A light whose 0x4041 value (its recorded type) is `type`.
Chunk lightOfType(const std::string& name, std::uint32_t type) {
  // The light is built with fixed colour and brightness, and only its 0x4041 child is then
  // rewritten. Only the low byte of `type` is stored, followed by three zero bytes, which is
  // enough for the types 1 and 2 used here.
  Chunk c = lightObject(name, {}, 0.2f, 0.4f, 0.6f, 3);
  for (Chunk& k : c.kids)
    if (k.id == 0x4041) k.data = {static_cast<std::uint8_t>(type), 0, 0, 0};
  return c;
}

// Doors of each material, an object without a definition, lights of both
// types and a script.
okn::Bytes kindsScene() {
  // Each door has a definition carrying its material, while Plain has none. That lets the door
  // cases check both the chosen material and the fallback to wood, and the two lamps cover both
  // branches of the light's type option.
  return scene({objectSection({modelObject("WoodDoor", "d.i3d"), modelObject("BrassDoor", "d.i3d"),
                               modelObject("GlassDoor", "d.i3d"), modelObject("Plain", "p.i3d"),
                               lightOfType("LampTwo", 2), lightOfType("LampOne", 1)}),
                definitionSection({definition("WoodDoor", 6, doorData("wood")),
                                   definition("BrassDoor", 6, doorData("brass")),
                                   definition("GlassDoor", 6, doorData("glass"))}),
                scriptSection({gameScript("Start", "end\r\n")})});
}

}  // namespace

// Qt Test runs each private slot as its own test. Each slot builds its own Harness and loads its
// own scene, so no window, dialog or file is shared between slots.
class InsertDeleteTest : public QObject {
  Q_OBJECT
 private slots:
  // The expected image comes from calling deleteEntry directly on the loaded bytes and index
  // before the click. The click must then produce exactly those bytes, with the list shrinking by
  // one and the entry gone.
  void deleteCutsObjectAndDefinitionAndRebuilds() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    const okn::Bytes before = h.sceneBytes();
    int i = entryNamed(w.index, "Crate");
    // This must run before the click, because the click rewrites both the file and `w.index`.
    okn::Bytes expected = okn::deleteEntry(before, w.index, i).image;
    int count = w.lists->List2->count();
    std::vector<int> steps;
    // Only values set while the bar's maximum is 5 are recorded, which picks out the delete's own
    // progress run from the one made during loading; the run must start at 1 and end at 5.
    QObject::connect(w.statusStrip->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
      if (w.statusStrip->ProgressBar1->maximum() == 5) steps.push_back(v);
    });
    h.select(i);
    QVERIFY(w.lists->Command1->isEnabled());
    QTest::mouseClick(w.lists->Command1, Qt::LeftButton);
    QCOMPARE(h.sceneBytes(), expected);
    QVERIFY(okn::checkStructure(expected).empty());
    QCOMPARE(w.lists->List2->count(), count - 1);
    QCOMPARE(entryNamed(w.index, "Crate"), -1);
    QCOMPARE(w.lists->List2->listIndex(), i);  // the entry that followed takes its place
    QCOMPARE(h.status(), QString(" **** Deleted ****"));
    QCOMPARE(h.statusColour(), QColor(0, 128, 0));
    QCOMPARE(h.platform.pausedSeconds, 0.5);
    QCOMPARE(steps.front(), 1);
    QCOMPARE(steps.back(), 5);
    // After the delete finishes, the block flag is cleared, the wait cursor is gone and no message
    // box was shown.
    QVERIFY(!w.VFL_Blocked && !h.platform.waitCursor && h.platform.messages.empty());
  }

  void deleteRefusesScriptsAndKeepsTheFileOnFailure() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    const okn::Bytes before = h.sceneBytes();
    // MerkePosGameInit is the list position just past the last object, which in the sample scene
    // holds a script entry, so the delete is refused with a message box.
    h.select(w.index.MerkePosGameInit);
    Command1_Click(w);
    QCOMPARE(h.prompts(), QStringList{"Could not be deleted!"});
    QCOMPARE(h.platform.messages.back().title, std::string("Delete Model"));

    h.select(entryNamed(w.index, "Thomas"));
    // The fault is cleared right after this one click, so only this deletion meets the failing
    // rename. The file must come back byte for byte, and the progress frame must be hidden again.
    okn::setCommitFault(okn::CommitStep::Rename);
    Command1_Click(w);
    okn::setCommitFault(std::nullopt);
    QCOMPARE(h.prompts().back(), QString("****** Close File ******"));
    QCOMPARE(h.sceneBytes(), before);
    QVERIFY(!w.VFL_Blocked && !w.statusStrip->Frame1->isVisible());
  }

  // Without a loaded scene the menu item must not show the insert dialog; an absent dialog also
  // passes.
  void insertMenuDoesNothingWithoutAScene() {
    Harness h;
    h.window->CarMenu->trigger();
    QVERIFY(!dialogOf(*h.window) || !dialogOf(*h.window)->isVisible());
  }

  void insertCarThroughTheDialog() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    const okn::Bytes before = h.sceneBytes();
    h.select(entryNamed(w.index, "Box01"));
    w.CarMenu->trigger();
    insertform* d = dialogOf(w);
    QVERIFY(d && d->isVisible() && !d->isModal());
    QCOMPARE(d->windowTitle(), QString("OKN Insert"));
    QCOMPARE(d->Label5->text(), QString("---------------------- Car -----------------------"));
    QCOMPARE(d->Text1->text(), QString("Box01"));  // filled from the selection
    QCOMPARE(d->Text2->text(), QString("-20.5"));
    QCOMPARE(d->Text8->text(), QString("blackha00.i3d"));
    QVERIFY(d->Frame3->isVisible() && !d->Frame1->isVisible() && !d->Frame9->isVisible());

    // The name field still holds the selected entry's name. The insert is therefore refused with a
    // "Name already known" box, and the file stays unchanged.
    QTest::mouseClick(d->insert, Qt::LeftButton);  // the selected name is taken
    QCOMPARE(h.prompts(), QStringList{"Put another!"});
    QCOMPARE(h.platform.messages.back().title, std::string("Name already known"));
    QCOMPARE(h.sceneBytes(), before);

    d->Text1->setText("Abcd");
    const int objectsBefore = w.index.MerkePosGameInit;
    QTest::mouseClick(d->insert, Qt::LeftButton);
    // With a free name the insert goes through, and the test pins the file's growth at exactly
    // 2829 bytes for this car.
    QCOMPARE(h.sceneBytes().size(), before.size() + 2829);
    QVERIFY(okn::checkStructure(h.sceneBytes()).empty());
    // The new object stands behind every object that was there.
    int added = entryNamed(w.index, "Abcd");
    // The new object takes the old MerkePosGameInit position, and that marker moves up by one, so
    // the object becomes the last object before the scripts.
    QCOMPARE(added, objectsBefore);
    QCOMPARE(added, w.index.MerkePosGameInit - 1);
    QCOMPARE(w.lists->List2->listIndex(), added);
    QCOMPARE(h.status(), QString(" **** Saved ****"));
    QVERIFY(!w.VFL_Blocked && !h.platform.waitCursor);

    // The dialog follows the main window's state.
    emit w.windowStateFollow(Qt::WindowMinimized);
    // The dialog takes on the main window's minimised and restored states through the
    // windowStateFollow signal.
    QVERIFY(d->windowState() & Qt::WindowMinimized);
    emit w.windowStateFollow(Qt::WindowNoState);
    QVERIFY(!(d->windowState() & Qt::WindowMinimized));
  }

  // What each Insert menu item prepares, from the entry selected in the main
  // window: the door's material, uwall's fixed model, the human and things
  // defaults (also over values typed before), the light's type option.
  void eachKindIsPreparedFromTheSelection() {
    // `menu` is a pointer to the window's QAction member, so one table drives every Insert menu
    // item. `typedBefore` opens the dialog for the same kind and types into it first, to show that
    // reopening overwrites those values.
    struct Case {
      const char* what;
      const char* selected;
      QAction* MDIForm1::*menu;
      std::function<void(insertform&)> typedBefore;  // into the dialog as opened for the same kind
      std::function<bool(insertform&)> prepared;
    };
    const Case cases[] = {
        {"a wooden door", "WoodDoor", &MDIForm1::DoorMenu, {}, [](insertform& d) { return d.Option1->isChecked(); }},
        {"a brass door", "BrassDoor", &MDIForm1::DoorMenu, {}, [](insertform& d) { return d.Option2->isChecked(); }},
        {"a glass door", "GlassDoor", &MDIForm1::DoorMenu, {}, [](insertform& d) { return d.Option3->isChecked(); }},
        {"an entry without material gives wood", "Plain", &MDIForm1::DoorMenu,
         [](insertform& d) { d.Option3->setChecked(true); },
         [](insertform& d) { return d.Option1->isChecked() && d.Text8->text() == "FMVVincOutDoor.i3d"; }},
        {"uwall always takes its own model", "Plain", &MDIForm1::UWallMenu,
         [](insertform& d) { d.Text8->setText("mine.i3d"); },
         [](insertform& d) {
           return d.Text8->text() == "???.i3d" && d.Text8->isEnabled() && d.Frame1->isVisible() &&
                  d.Frame3->isVisible() &&
                  d.Label5->text() == "-------------- Invisible Wall ------------------";
         }},
        {"the human defaults", "Plain", &MDIForm1::MaleMenu,
         [](insertform& d) {
           d.Text23->setText("3");
           d.Text22->setText("1");
           d.Text21->setText("99");
           d.Combo3->setCurrentIndex(0);
           d.Text8->clear();
         },
         [](insertform& d) {
           // These are the values the human defaults must restore over the 3, 1, 99, combo index 0
           // and empty model typed before.
           return d.Text23->text() == "17" && d.Text22->text() == "0.5" && d.Text21->text() == "80" &&
                  d.Combo3->currentText() == "Reaction on Player" && d.Text8->text() == "Enemy12K.i3d" &&
                  d.Frame9->isVisible();
         }},
        {"the things defaults", "Plain", &MDIForm1::ThingsMenu,
         [](insertform& d) {
           d.Combo1->setCurrentIndex(0);
           d.Text18->setText("5");
           d.Text8->clear();
         },
         [](insertform& d) {
           return d.Combo1->currentText() == "Barrel 2" && d.Text18->text() == "80" &&
                  d.Text8->text() == "xbarel 2.i3d" && d.Frame8->isVisible();
         }},
        {"a light of recorded type 2 selects Option5", "LampTwo", &MDIForm1::LightMenu,
         [](insertform& d) { d.Option4->setChecked(true); },
         [](insertform& d) { return d.Option5->isChecked() && d.Text13->text() == "3"; }},
        {"a light of another type selects Option4", "LampOne", &MDIForm1::LightMenu,
         [](insertform& d) { d.Option5->setChecked(true); }, [](insertform& d) { return d.Option4->isChecked(); }},
    };
    // Every case gets a fresh window and a fresh kindsScene, so only its own typedBefore can leave
    // state in the dialog.
    for (const Case& c : cases) {
      Harness h;
      h.loadScene(kindsScene());
      MDIForm1& w = *h.window;
      h.select(entryNamed(w.index, c.selected));
      if (c.typedBefore) {
        (w.*c.menu)->trigger();
        c.typedBefore(*dialogOf(w));
      }
      (w.*c.menu)->trigger();
      insertform* d = dialogOf(w);
      QVERIFY2(d && d->isVisible(), c.what);
      // Every kind fills the name field from the selected entry.
      QCOMPARE(d->Text1->text(), QString(c.selected));
      QVERIFY2(c.prepared(*d), c.what);
    }
  }

  // The dialog's vertical slider takes the selected entry's stored value by
  // its own rule: exactly 1 or -1 is one radian, whatever the panel shows.
  void theVerticalSliderTakesOneRadianForExactlyOne() {
    // A stored 1 gives -57 and -1 gives 57, so the sign is reversed and one radian is shown as 57
    // degrees. A stored 0.5 gives -30, so values other than ±1 follow a different rule.
    for (auto [rotD, slider] : {std::pair{1.0f, -57}, {-1.0f, 57}, {0.5f, -30}}) {
      Placement at;
      at.rot[3] = rotD;
      Harness h;
      h.loadScene(scene({objectSection({modelObject("Tilted", "t.i3d", at)})}));
      h.select(0);
      h.window->CarMenu->trigger();
      QCOMPARE(dialogOf(*h.window)->Slider2->value(), slider);
    }
  }

  void lightAndSoundPrepareTheirFields() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    h.select(entryNamed(w.index, "Light01"));  // colour 1, 0.5, 0; brightness 3.5
    w.LightMenu->trigger();
    insertform* d = dialogOf(w);
    QCOMPARE(d->Text13->text(), QString("3.5"));
    // The colour 1, 0.5, 0 is shown multiplied by 255 without rounding, so 0.5 becomes 127.5. The
    // brightness 3.5 is shown as stored.
    QCOMPARE(d->Text14->text(), QString("255"));
    QCOMPARE(d->Text15->text(), QString("127.5"));
    QCOMPARE(d->Text16->text(), QString("0"));
    QVERIFY(d->Frame2->isVisible() && !d->Text8->isEnabled() && d->Text8->text().isEmpty());

    // The same dialog object is reused for the next kind, so `d` stays valid, and the light frame
    // gives way to the sound frame.
    w.SoundMenu->trigger();
    QVERIFY(d->Frame6->isVisible() && !d->Frame2->isVisible());
    QCOMPARE(d->Combo2->currentText(), QString("distance!"));
    QCOMPARE(d->soundMode, 1);
    d->Combo2->setCurrentIndex(0);
    // Combo2_Click is called directly after the index change, and it is this call that switches
    // soundMode from 1 to 3 and locks Text29 and Text34.
    d->Combo2_Click();
    QCOMPARE(d->soundMode, 3);
    QVERIFY(d->Text29->isReadOnly() && d->Text34->isReadOnly());
  }

  void browseTurnsA4dsIntoAnI3dName() {
    Harness h;
    h.loadScene(sampleScene());
    h.window->MaleMenu->trigger();
    insertform* d = dialogOf(*h.window);
    // Each Browse_Click takes the next answer in order. An upper-case .4DS is accepted and becomes
    // the bare file name with .i3d, a .txt is refused with a prompt, and the empty answer stands
    // for a cancelled dialog.
    h.platform.fileChoices = {std::string("/models/guard.4DS"), std::string("/models/guard.txt"), std::nullopt};
    d->Browse_Click();
    QCOMPARE(d->Text8->text(), QString("guard.i3d"));
    d->Browse_Click();
    QCOMPARE(h.prompts(), QStringList{"****** Select *.4ds file ******"});
    d->Browse_Click();  // cancelled
    QCOMPARE(d->Text8->text(), QString("guard.i3d"));
    QCOMPARE(h.platform.fileFilters.back(), std::string(" (*.4ds)|*.4ds|(*.*)|*.*"));
  }

  void slidersWriteTheRotationTexts() {
    Harness h;
    h.loadScene(sampleScene());
    h.window->MaleMenu->trigger();
    insertform* d = dialogOf(*h.window);
    QString angle = d->Text11->text();
    d->Slider1->setValue(90);
    QCOMPARE(d->Text9->text(), QString("1"));
    // Slider1 at 90 must give Text10 as zero, but it is compared numerically within 1e-6, because
    // the computed value need not print as exactly "0".
    QVERIFY(std::abs(d->Text10->text().toDouble()) < 1e-6);
    d->Slider2->setValue(60);
    QCOMPARE(d->Text12->text(), QString("0.5"));
    // Moving Slider2 to 60 writes 0.5 into Text12 and must leave Text11 as it was before either
    // slider moved.
    QCOMPARE(d->Text11->text(), angle);
    d->cancel_Click();
    QVERIFY(!d->isVisible());
  }
};

// Generates main, which creates the application and runs each private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(InsertDeleteTest)
#include "insert_delete_test.moc"
