// The "Parameter" tab: which panels show for each kind, the locked fields of
// section entries, the sliders and edit markers, the save button with its
// checks, and the Yes / No of "Save values?".
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <cstring>

#include "harness.h"
#include "properties/property_save.h"
#include "properties/ui/property_panel.h"
#include "scene/chunk.h"

using okn::guitest::Harness;
using namespace okn::fixture;

namespace {

const QColor kRed(255, 0, 0);

// Sample scene entries.
constexpr int kLight01 = 0, kSound01 = 2, kSector = 4, kThomas = 5, kBox01 = 6, kCrate = 9, kMissionStart = 11;

QColor textColour(QWidget* w) { return w->palette().color(QPalette::Text); }

// The user types `text` into `field` (a click, select all, typing).
void typeInto(QLineEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  field->selectAll();
  QTest::keyClicks(field, text);
}

// A harness with a scene loaded and the "Parameter" tab in front.
void showParameterTab(Harness& h) {
  h.window->SSTab1->setCurrentIndex(1);
  QCoreApplication::processEvents();
}

float floatAt(const okn::Bytes& b, std::uint32_t position) { return okn::readF32(b, okn::toOffset(position)); }

}  // namespace

class PropertyPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void showsThePanelOfEachKind() {
    Harness h;
    h.loadScene(sampleScene());
    showParameterTab(h);
    PropertyPanel& p = *h.window->properties;
    struct Case {
      int entry;
      QWidget* shown;
    } cases[] = {{kLight01, p.Frame3}, {kSound01, p.Frame10}, {kThomas, p.Frame9}, {kBox01, p.Frame8},
                 {kCrate, nullptr}};
    for (const Case& c : cases) {
      h.select(c.entry);
      for (QWidget* f : {static_cast<QWidget*>(p.Frame3), static_cast<QWidget*>(p.Frame8),
                         static_cast<QWidget*>(p.Frame9), static_cast<QWidget*>(p.Frame10)})
        QCOMPARE(f->isVisible(), f == c.shown);
      QVERIFY(p.Frame4->isVisible() && !p.Frame2->isVisible());
    }
    h.select(kLight01);  // colour 1.0, 0.5, 0.0
    QCOMPARE(p.Text15->text(), QString("127.5"));
    QCOMPARE(p.Slider3->value(), 255);
    QCOMPARE(p.Slider4->value(), 128);
    QCOMPARE(p.Slider5->value(), 0);
    QCOMPARE(p.Picture4->palette().color(QPalette::Window), QColor(255, 128, 0));
    h.select(kSound01);  // type 3
    QCOMPARE(p.Combo2->currentText(), QString("general"));
    QVERIFY(p.Text29->isReadOnly() && p.Text34->isReadOnly());
    h.select(kSector);   // no type chunk
    QVERIFY(p.Frame2->isVisible() && !p.Frame4->isVisible() && !p.Text5->isVisible());
    QCOMPARE(p.Text17->text(), QString("Sector"));
    QVERIFY(h.window->properties->FlagValueSave == false);
  }

  // Each kind's panel fits the tab of the fixed-size window: every visible
  // control lies inside the panel and gets at least the size it asks for.
  void everyKindFitsTheTab() {
    Harness h;
    h.loadScene(sampleScene());
    showParameterTab(h);
    PropertyPanel& p = *h.window->properties;
    for (int entry : {kLight01, kSound01, kThomas, kBox01, kSector}) {
      h.select(entry);
      // The "More values" rows are made by the fill: their size reaches the
      // tab's scroll area in the second round of layout events.
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
      for (QWidget* c : p.findChildren<QWidget*>()) {
        if (!c->isVisible()) continue;
        QRect r(c->mapTo(&p, QPoint(0, 0)), c->size());
        QString name = c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName();
        QVERIFY2(p.rect().contains(r), qPrintable(QString("%1 outside the tab (entry %2)").arg(name).arg(entry)));
        QSize need = c->minimumSizeHint();
        if (qobject_cast<QLineEdit*>(c)) need.setWidth(0);  // a field scrolls its text
        QVERIFY2(c->width() >= need.width() && c->height() >= need.height(),
                 qPrintable(QString("%1 clipped (entry %2)").arg(name).arg(entry)));
      }
    }
  }

  void devodAndUnknownBehaviour() {
    Harness h;
    h.loadScene(scene({objectSection({modelObject("Devod", "d.i3d"), modelObject("Known", "k.i3d"),
                                      modelObject("Odd", "o.i3d")}),
                       definitionSection({definition("Devod", 27, humanData(8, 1, 0.5f, 70, "")),
                                          definition("Known", 27, humanData(16, 1, 0.5f, 70, "")),
                                          definition("Odd", 27, humanData(3, 1, 0.5f, 70, ""))})}));
    showParameterTab(h);
    PropertyPanel& p = *h.window->properties;
    h.select(0);
    QVERIFY(!p.Frame9->isVisible());  // the player shows no kind panel
    h.select(1);
    QCOMPARE(p.Combo3->currentText(), QString("Reaction on Player"));
    h.select(2);
    QVERIFY(p.Frame9->isVisible());
    QCOMPARE(p.Combo3->currentText(), QString("Reaction on Player"));  // kept
    // Saving without choosing a behaviour keeps the stored one.
    typeInto(p.Text22, "0.25");
    p.SaveValue->click();
    okn::EntryValues e = okn::buildIndex(h.sceneBytes()).entries[2].values();
    QCOMPARE(*e.humanBehaviour, std::uint8_t(3));
    QCOMPARE(*e.humanAggression, 0.25f);
  }

  void sectionEntriesAreLockedAndUnmarkable() {
    Harness h;
    h.loadScene(sampleScene());
    PropertyPanel& p = *h.window->properties;
    h.select(kMissionStart);
    for (QLineEdit* f : {p.Text5, p.Text6, p.Text7, p.Text8, p.Text9, p.Text10}) QVERIFY(f->isReadOnly());
    QVERIFY(!p.Slider1->isEnabled() && !p.Slider2->isEnabled());
    QTest::mouseClick(p.Text5, Qt::LeftButton);
    QVERIFY(!h.window->properties->FlagValueSave);
    h.select(kCrate);
    QVERIFY(!p.Text5->isReadOnly() && p.Slider1->isEnabled());
    QTest::mouseClick(p.Text5, Qt::LeftButton);
    QVERIFY(h.window->properties->FlagValueSave);
    QCOMPARE(h.window->properties->editIndex, kCrate);
    QCOMPARE(textColour(p.Text5), kRed);
  }

  void soundTypeChoice() {
    Harness h;
    h.loadScene(sampleScene());
    PropertyPanel& p = *h.window->properties;
    const int soundIns = 3;  // type 1
    h.select(soundIns);
    QCOMPARE(p.Combo2->currentText(), QString("distance!"));
    QVERIFY(!p.Text29->isReadOnly());
    p.Text29->clear();
    p.Combo2->setCurrentIndex(0);
    emit p.Combo2->activated(0);
    QCOMPARE(p.Text28->text(), QString("3"));
    QCOMPARE(p.Text29->text(), QString("1"));  // an emptied first value starts at 1
    QVERIFY(p.Text29->isReadOnly() && p.Text34->isReadOnly());
    QVERIFY(h.window->properties->FlagValueSave);
    p.SaveValue->click();
    okn::EntryValues e = okn::buildIndex(h.sceneBytes()).entries[soundIns].values();
    QCOMPARE(*e.soundType, 3);
    QCOMPARE(*e.soundVal1, 1.0f);
  }

  // The sliders set the rotation the save writes; the index keeps describing
  // the file until then.
  void slidersSetTheRotationTheSaveWrites() {
    Harness h;
    h.loadScene(sampleScene());
    PropertyPanel& p = *h.window->properties;
    h.select(kCrate);
    const float rotB = *h.window->index.entries[kCrate].rotB();
    p.Slider1->setValue(150);
    QCOMPARE(*h.window->index.entries[kCrate].rotB(), rotB);
    QCOMPARE(p.Label30->palette().color(QPalette::WindowText), kRed);
    QVERIFY(h.window->properties->FlagValueSave);
    p.Slider2->setValue(-30);
    p.SaveValue->click();
    okn::EntryValues e = okn::buildIndex(h.sceneBytes()).entries[kCrate].values();
    QCOMPARE(*e.rotB, 0.5f);
    QCOMPARE(*e.rotD, 0.5f);
    QCOMPARE(p.Slider1->value(), 30);  // the slider angle v reads back as 180 - v
    QVERIFY(!h.window->properties->FlagValueSave);
  }

  void slidersShowWhatTheyStandAt() {
    Harness h;
    h.loadScene(sampleScene());
    showParameterTab(h);
    PropertyPanel& p = *h.window->properties;
    const QChar degree(0x00B0);
    h.select(kLight01);  // colour 1.0, 0.5, 0.0
    QCOMPARE(p.RedValue->text(), QString("255"));
    QCOMPARE(p.GreenValue->text(), QString("128"));
    QCOMPARE(p.BlueValue->text(), QString("0"));
    p.Slider5->setValue(64);
    QCOMPARE(p.BlueValue->text(), QString("64"));
    h.select(kCrate);
    QCOMPARE(p.HorzAngle->text(), QString::number(p.Slider1->value()) + degree);
    QCOMPARE(p.VertAngle->text(), QString::number(p.Slider2->value()) + degree);
    p.Slider1->setValue(150);
    p.Slider2->setValue(-30);
    QCOMPARE(p.HorzAngle->text(), QString("150") + degree);
    QCOMPARE(p.VertAngle->text(), QString("-30") + degree);
    for (QLabel* l : {p.HorzAngle, p.VertAngle}) QVERIFY(l->isVisible() && l->width() >= l->sizeHint().width());
  }

  void sectionEntriesShowNoZeroFields() {
    // A script of the script section has no place: a note instead of fields at 0.
    Harness h;
    h.loadScene(sampleScene());
    showParameterTab(h);
    PropertyPanel& p = *h.window->properties;
    auto* note = p.findChild<QLabel*>("NoPlacement");
    h.select(kMissionStart);
    for (QLineEdit* f : {p.Text5, p.Text6, p.Text7, p.Text8, p.Text9, p.Text10}) {
      QVERIFY(!f->isVisible());
      QVERIFY(f->isReadOnly());
    }
    QVERIFY(!p.Frame4->isVisible() && !p.SaveValue->isVisible());  // no dials at 0, nothing to save
    QVERIFY(note->isVisible());
    QCOMPARE(p.Text17->text(), QString("Mission start"));
    h.select(kCrate);  // an object shows them again
    QVERIFY(p.Text5->isVisible() && p.Frame4->isVisible() && p.SaveValue->isVisible() && !note->isVisible());
  }

  void saveButtonChecksAndWrites() {
    Harness h;
    okn::Bytes before = sampleScene();
    h.loadScene(before);
    MDIForm1& w = *h.window;
    PropertyPanel& p = *w.properties;
    h.select(kLight01);
    typeInto(p.Text20, "6");
    p.SaveValue->click();
    QCOMPARE(h.prompts(), QStringList{"Value 0 ... 5"});
    QCOMPARE(h.platform.messages[0].title, std::string("Light brightness"));
    QVERIFY(h.sceneBytes() == before);
    QVERIFY(w.properties->FlagValueSave);

    typeInto(p.Text20, "5.5");
    p.Slider3->setValue(51);
    p.SaveValue->click();
    QCOMPARE(h.prompts().size(), 1);
    okn::Bytes after = h.sceneBytes();
    QCOMPARE(after.size(), before.size());
    okn::EntryView e = w.index.entries[kLight01];
    QCOMPARE(floatAt(after, *e.lightPowerPos()), 5.5f);
    QCOMPARE(floatAt(after, *e.lightColourPos()), 0.2f);
    QCOMPARE(std::memcmp(after.data() + okn::toOffset(*e.positionDataPos()) + 18, okn::props::kLightRotation, 16), 0);
    QVERIFY(!w.properties->FlagValueSave);
    QCOMPARE(textColour(p.Text20), w.systemColour(okn::SystemColour::WindowText));
    QCOMPARE(h.platform.pausedSeconds, 1.0);  // "SAVED" for a second
    QVERIFY(!w.statusStrip->Label1->isVisible());
    QVERIFY(w.document.bytes() == after);
  }

  // A question box opened from a click in the visible list cannot leave the
  // highlighted entry and the entry the commands act on apart.
  void aQuestionFromAClickLeavesOneSelection() {
    Harness h;
    h.loadScene(sampleScene());
    MDIForm1& w = *h.window;
    h.select(kCrate);
    typeInto(w.properties->Text5, "7.25");
    w.lists->Option3->click();  // the list of entries without a script
    int k = 0;
    while (k < w.lists->List3->count() && w.lists->List3->entryAt(k) == kCrate) ++k;
    QVERIFY(k < w.lists->List3->count());
    h.platform.answers.push_back(okn::Answer::Yes);
    w.lists->List3->setListIndex(k);  // as a click does
    QCOMPARE(h.prompts(), QStringList{"Save values?"});
    QCOMPARE(w.lists->List3->listIndex(), k);
    QCOMPARE(w.lists->List2->listIndex(), w.lists->List3->entryAt(k));
    QCOMPARE(*okn::buildIndex(h.sceneBytes()).entries[kCrate].posX(), 7.25f);
  }

  void saveValuesPromptYesAndNo() {
    for (auto answer : {okn::Answer::Yes, okn::Answer::No}) {
      Harness h;
      okn::Bytes before = sampleScene();
      h.loadScene(before);
      MDIForm1& w = *h.window;
      PropertyPanel& p = *w.properties;
      h.select(kCrate);
      typeInto(p.Text5, "7.25");
      h.platform.answers.push_back(answer);
      h.select(kThomas);
      QCOMPARE(h.prompts(), QStringList{"Save values?"});
      QCOMPARE(h.platform.messages[0].title, std::string("Values not saved!"));
      QVERIFY(!w.properties->FlagValueSave);
      QCOMPARE(textColour(p.Text5), w.systemColour(okn::SystemColour::WindowText));
      float x = *okn::buildIndex(h.sceneBytes()).entries[kCrate].posX();
      if (answer == okn::Answer::Yes) {
        // The values went to the entry they were typed for; the entry clicked
        // is the one selected and shown.
        QCOMPARE(x, 7.25f);
        QCOMPARE(w.lists->List2->listIndex(), kThomas);
        QCOMPARE(p.Text5->text(), QString::fromStdString(okn::props::fieldsFromEntry(w.index.entries[kThomas]).posX));
      } else {
        QVERIFY(h.sceneBytes() == before);
        QCOMPARE(w.lists->List2->listIndex(), kThomas);
      }
    }
  }
};

QTEST_MAIN(PropertyPanelTest)
#include "property_panel_test.moc"
