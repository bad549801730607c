// The "More values" area of the "Parameter" tab and the Scene dialog: what
// each kind shows, a save of the edited values with the panel's own, the
// undo of it, a refused value, and the header values saved from the dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fixtures/more_values_scene.h"
#include "harness.h"
#include "properties/ui/more_values_panel.h"
#include "properties/ui/property_panel.h"
#include "properties/ui/scene_header_dialog.h"

using okn::guitest::Harness;
using namespace okn::fixture;
using namespace okn::fixture::more_scene;

namespace {

void showParameterTab(Harness& h) {
  // Tab 1 is "Parameter"; processing events lets its widgets become visible before they are
  // tested.
  h.window->SSTab1->setCurrentIndex(1);
  QCoreApplication::processEvents();
}

// The fields of the value `key` in `panel`.
QList<QLineEdit*> fieldsOf(QWidget* panel, const char* key) {
  QWidget* w = panel->findChild<QWidget*>(key);
  // An absent key yields an empty list, so a missing value shows up as isEmpty.
  return w ? w->findChildren<QLineEdit*>() : QList<QLineEdit*>{};
}

void retype(QLineEdit* field, const QString& text) {
  // Selecting everything first makes the typed text replace the field's contents instead of adding
  // to them.
  field->selectAll();
  QTest::keyClicks(field, text);
}

okn::MoreValue stored(const okn::Bytes& image, int entry, std::string_view key) {
  // The values are read again from the given bytes with a fresh index, not from the window, so a
  // save is judged by what it wrote. Entry -1 reads the scene header.
  return *(*okn::readMoreValues(image, okn::buildIndex(image), entry))[*okn::moreFieldOf(key)];
}

QString absentNote(QWidget* panel) {
  auto* note = panel->findChild<QLabel*>("MoreAbsent");
  // An empty string means the note is either absent or hidden, so a check for an empty result
  // covers both.
  return note && note->isVisibleTo(panel) ? note->text() : QString();
}

}  // namespace

// Each slot loads the more-values fixture scene into a fresh Harness.
class MoreValuesPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void eachKindShowsItsValuesInItsUnits() {
    Harness h;
    h.loadScene(moreValuesScene());
    showParameterTab(h);
    MoreValuesPanel* m = h.window->properties->moreValues;
    h.select(kLampFull);
    QVERIFY(m->isVisible());
    auto cone = fieldsOf(m, "lightCone");
    QCOMPARE(cone.size(), 2);
    QCOMPARE(cone[0]->text(), QString("28.64789"));  // 0.5 radians in degrees
    // Flags are shown in hexadecimal.
    QCOMPARE(fieldsOf(m, "lightFlags")[0]->text(), QString("0x6B"));
    QCOMPARE(m->findChild<QComboBox*>("lightType")->currentText(), QString("Spot"));
    // The sector is shown but cannot be edited.
    QVERIFY(fieldsOf(m, "lightSector")[0]->isReadOnly());
    QCOMPARE(absentNote(m), QString());
    h.select(kLampBare);  // a type of its own, and no cone, range, flags or sector
    QCOMPARE(m->findChild<QComboBox*>("lightType")->currentText(), QString("Other (7)"));
    QVERIFY(absentNote(m).contains("Cone"));
    QVERIFY(absentNote(m).contains("Sector"));
    h.select(kSndLoop);
    QVERIFY(m->findChild<QCheckBox*>("soundLoop")->isChecked());
    QCOMPARE(fieldsOf(m, "soundRadii").size(), 4);
    h.select(kShorty);  // a short data chunk: what fits, and the rest named
    QCOMPARE(fieldsOf(m, "humanStrength")[0]->text(), QString("0.7"));
    QVERIFY(fieldsOf(m, "humanSpeed").isEmpty());
    QVERIFY(absentNote(m).contains("Reactions"));
    h.select(h.window->index.entryCount - 1);  // a script: no more values
    QVERIFY(!m->isVisible());
    QVERIFY(!h.window->properties->FlagValueSave);
  }

  void editedValuesAreSavedWithThePanelsAndUndoneAsOne() {
    Harness h;
    h.loadScene(moreValuesScene());
    showParameterTab(h);
    MoreValuesPanel* m = h.window->properties->moreValues;
    // The scene bytes are copied here so the undo can be compared byte for byte.
    const okn::Bytes before = h.sceneBytes();
    h.select(kSndPlain);
    QTest::mouseClick(m->findChild<QCheckBox*>("soundLoop"), Qt::LeftButton);
    // Only the second radius is changed; the first must keep its stored 10.
    retype(fieldsOf(m, "soundRadii")[1], "75");
    QVERIFY(h.window->properties->FlagValueSave);
    QTest::mouseClick(h.window->properties->SaveValue, Qt::LeftButton);
    QCOMPARE(h.platform.messages.size(), std::size_t{0});
    QVERIFY(stored(h.sceneBytes(), kSndPlain, "soundLoop").present);
    QCOMPARE(stored(h.sceneBytes(), kSndPlain, "soundRadii").floats[1], 75.0f);
    QCOMPARE(stored(h.sceneBytes(), kSndPlain, "soundRadii").floats[0], 10.0f);
    QVERIFY(!h.window->properties->FlagValueSave);
    QVERIFY(m->findChild<QCheckBox*>("soundLoop")->isChecked());  // shown again from the file
    // One undo has to restore the whole file, checkbox and radius together.
    h.window->UndoMenu->trigger();
    QVERIFY(h.sceneBytes() == before);
    QVERIFY(!m->findChild<QCheckBox*>("soundLoop")->isChecked());
  }

  void aRefusedValueSavesNothingAndSaysWhy() {
    Harness h;
    h.loadScene(moreValuesScene());
    showParameterTab(h);
    MoreValuesPanel* m = h.window->properties->moreValues;
    const okn::Bytes before = h.sceneBytes();
    h.select(kLampFull);
    // A negative far radius has to be refused.
    retype(fieldsOf(m, "lightRange")[1], "-4");
    QTest::mouseClick(h.window->properties->SaveValue, Qt::LeftButton);
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    // rfind with position 0 tests that the prompt begins with this text.
    QCOMPARE(h.platform.messages[0].prompt.rfind("Value 0 or more", 0), std::size_t{0});
    // The title names the field that was refused.
    QCOMPARE(h.platform.messages[0].title, std::string("Range (near, far radius)"));
    QVERIFY(h.sceneBytes() == before);
  }

  void theSceneDialogSavesTheHeader() {
    Harness h;
    h.loadScene(moreValuesScene());
    // The dialog's action is looked up by object name.
    auto* action = h.window->findChild<QAction*>("HeaderValuesMenu");
    QVERIFY(action);
    action->trigger();
    auto* d = h.window->findChild<SceneHeaderDialog*>("SceneHeaderDialog");
    QVERIFY(d && d->isVisible());
    QCOMPARE(fieldsOf(d->values, "viewDistance")[0]->text(), QString("450"));
    retype(fieldsOf(d->values, "viewDistance")[0], "600");
    QTest::mouseClick(d->saveButton, Qt::LeftButton);
    QCOMPARE(h.platform.messages.size(), std::size_t{0});
    // The header value is read back with entry -1.
    QCOMPARE(stored(h.sceneBytes(), -1, "viewDistance").floats[0], 600.0f);
    QCOMPARE(h.window->UndoMenu->text(), QString("&Undo Save Scene header values"));
    // The undo also has to refresh the dialog that is still open.
    h.window->UndoMenu->trigger();  // the open dialog follows the scene
    QCOMPARE(fieldsOf(d->values, "viewDistance")[0]->text(), QString("450"));
    // A scene without header values says so and has nothing to save.
    h.loadScene(moreValuesScene(false));
    // The same dialog object is shown again for the new scene.
    action->trigger();
    QVERIFY(d->none->isVisible() && !d->saveButton->isEnabled());
  }
};

QTEST_MAIN(MoreValuesPanelTest)
#include "more_values_panel_test.moc"
