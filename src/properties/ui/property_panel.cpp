// Filling the "Parameter" tab for the selected entry, in the order the
// selection handler calls the steps.
#include "properties/ui/property_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "properties/dials.h"
#include "properties/number_text.h"
#include "properties/ui/more_values_panel.h"
#include "properties/ui/rotation_dial.h"
#include "scene/ui/scene_session.h"

using namespace okn::props;

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// Base is the background of an input field; the panel uses it to grey fields it makes read-only.
void setBase(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, c);
  w->setPalette(pal);
}

// Sets a slider from the program: its click handler does not run.
void setSlider(QSlider* s, int v) {
  // The blocker restores signals when it goes out of scope. Without it, every fill would run the
  // slider handlers and flag the entry as edited.
  QSignalBlocker quiet(s);
  s->setValue(v);
}

}  // namespace

void PropertyPanel::hideKindPanels() {
  for (QWidget* f : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame8),
                     static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10)})
    f->hide();
}

void PropertyPanel::fillLightFields(int i) {
  okn::EntryView e = session_.index.entries[i];
  // A value the entry lacks shows as 0.
  Text20->setText(text(shortestText(e.lightPower().value_or(0))));
  Text14->setText(text(colourText(e.lightR().value_or(0))));
  Text15->setText(text(colourText(e.lightG().value_or(0))));
  Text16->setText(text(colourText(e.lightB().value_or(0))));
  // Each slider is set from the text just written, so slider and hidden field agree before the
  // swatch and the labels are drawn from the sliders.
  setSlider(Slider3, colourSlider(Text14->text().toStdString()));
  setSlider(Slider4, colourSlider(Text15->text().toStdString()));
  setSlider(Slider5, colourSlider(Text16->text().toStdString()));
  showColour();
  showSliderValues();
}

void PropertyPanel::showSliderValues() {
  const QChar degree(0x00B0);
  HorzAngle->setText(QString::number(Slider1->value()) + degree);
  VertAngle->setText(QString::number(Slider2->value()) + degree);
  RedValue->setText(QString::number(Slider3->value()));
  GreenValue->setText(QString::number(Slider4->value()));
  BlueValue->setText(QString::number(Slider5->value()));
}

void PropertyPanel::showColour() {
  QPalette pal = Picture4->palette();
  pal.setColor(QPalette::Window, QColor(Slider3->value(), Slider4->value(), Slider5->value()));
  Picture4->setPalette(pal);
}

void PropertyPanel::choosePanels(int i) {
  const std::uint8_t kind = panelKind(session_.index.entries[i]);
  Frame3->setVisible(kind == kLight);
  Frame8->setVisible(kind == kThing);
  Frame9->setVisible(kind == kHuman);
  // A sound entry with no sound file name, or an empty one, gets no sound panel.
  Frame10->setVisible(kind == kSound && !session_.index.entries[i].soundFile().value_or("").empty());
  // The size fields are made editable here; fillEntry's later setTransformEditable call can make
  // them read-only again, so that call must come after this one.
  for (QLineEdit* f : {Text8, Text9, Text10}) {
    f->setReadOnly(false);
    setBase(f, session_.systemColour(okn::SystemColour::WindowBackground));
  }
}

void PropertyPanel::showNoData(int i) {
  values_->hide();
  Frame4->hide();
  SaveValue->hide();
  Frame2->show();
  moreValues->hide();  // more values
  Text17->setText(session_.fromScene(session_.index.entries[i].name()));
  // Text2[12] holds the model name.
  Text2[12]->clear();
}

void PropertyPanel::fillEntry(int i) {
  okn::EntryView e = session_.index.entries[i];
  // Reset first, so a save without slider moves takes the default rotation fields, not the
  // previous entry's slider values.
  sliderRotation_ = {};
  const PanelFields f = fieldsFromEntry(e.values());
  Frame2->hide();
  values_->show();
  placementFields_->show();
  noPlacement_->hide();
  Frame4->show();
  SaveValue->show();
  Text17->setText(session_.fromScene(e.name()));
  Text2[12]->setText(session_.fromScene(e.modelName().value_or("")));
  Text5->setText(text(f.posX));
  Text6->setText(text(f.posY));
  Text7->setText(text(f.posZ));
  // Rotation values the entry lacks are shown and set on the dials as 0.
  Text4->setText(text(shortestText(e.rotA().value_or(0))));
  Text3->setText(text(shortestText(e.rotB().value_or(0))));
  Text12->setText(text(shortestText(e.rotD().value_or(0))));
  SetHorizontalDial(e.rotB().value_or(0));
  SetVerticalDial(e.rotD().value_or(0), e.rotC().value_or(0));
  Text8->setText(text(f.scaleX));
  Text9->setText(text(f.scaleY));
  Text10->setText(text(f.scaleZ));
  setTransformEditable(!session_.index.isSectionEntry(i));
  // A section entry keeps its fields filled but read-only, and the note hides them and the save
  // button.
  if (session_.index.isSectionEntry(i)) showNoPlacement();
  // While set, Combo2_Click and the markEdited calls that pass true do nothing.
  filling_ = true;
  fillKindValues(e, f);
  filling_ = false;
  // The more values are read from the document's bytes, after the kind values.
  moreValues->fill(session_.codePage, session_.document.bytes(), session_.index, i);  // more values
}

void PropertyPanel::SetHorizontalDial(float v) {
  // The slider angle and the dial lines are computed from rotB; the slider is set without running
  // its handler.
  HorizontalDial h = okn::props::SetHorizontalDial(v);
  setSlider(Slider1, h.sliderAngle);
  HorzDial->setLines(h.lines);
  showSliderValues();
}

void PropertyPanel::SetVerticalDial(float d, float c) {
  VerticalDial v = okn::props::SetVerticalDial(d, c);
  setSlider(Slider2, v.sliderAngle);
  VertDial->setLines(v.lines);
  // Text11 receives the degrees that Slider2_Click later reads to derive rotC.
  Text11->setText(text(shortestText(v.verticalDegrees)));
  showSliderValues();
}

void PropertyPanel::showNoPlacement() {
  placementFields_->hide();
  noPlacement_->show();
  Frame4->hide();
  SaveValue->hide();
}

void PropertyPanel::setTransformEditable(bool editable) {
  // A read-only field gets the menu-bar colour as its background, an editable one the window
  // background.
  QColor base = session_.systemColour(editable ? okn::SystemColour::WindowBackground : okn::SystemColour::MenuBar);
  for (QLineEdit* f : {Text5, Text6, Text7, Text8, Text9, Text10}) {
    f->setReadOnly(!editable);
    setBase(f, base);
  }
  Slider1->setEnabled(editable);
  Slider2->setEnabled(editable);
  SaveValue->setEnabled(editable);  // a section entry has nothing to save
}

void PropertyPanel::setSoundValuesLocked(bool locked) {
  // Locked fields get the inactive-border colour and become read-only.
  QColor base =
      session_.systemColour(locked ? okn::SystemColour::InactiveBorder : okn::SystemColour::WindowBackground);
  for (QLineEdit* f : {Text29, Text34}) {
    f->setReadOnly(locked);
    setBase(f, base);
  }
}

void PropertyPanel::fillKindValues(okn::EntryView e, const PanelFields& f) {
  switch (panelKind(e)) {
    case kThing:
      // An entry with no stored sound leaves Combo1 with no current item.
      Combo1->setCurrentIndex(f.thingSound ? *itemWithData(kThingSoundItems, *f.thingSound) : -1);
      Text13->setText(text(f.thingWeight));
      break;
    case kHuman:
      // A value that is no item's data leaves the combo as it was; the save
      // then keeps the stored value unless the user picks an item.
      combo3Shows_ = f.humanBehaviour.has_value();
      if (f.humanBehaviour) Combo3->setCurrentIndex(*itemWithData(kBehaviourItems, *f.humanBehaviour));
      Text23->setText(text(f.humanSex));
      Text22->setText(text(f.humanAggression));
      Text21->setText(text(f.humanWeight));
      break;
    case kSound:
      Text27->setText(session_.fromScene(e.soundFile().value_or("")));
      Text28->setText(text(f.soundType));
      // Item 0 (general) is chosen when the stored type locks the values, and the lock of Text29
      // and Text34 follows the same test.
      Combo2->setCurrentIndex(soundValuesLocked(e.soundType().value_or(0)) ? 0 : 1);
      setSoundValuesLocked(soundValuesLocked(e.soundType().value_or(0)));
      Text29->setText(text(f.soundVal1));
      Text31->setText(text(f.soundVal2));
      Text32->setText(text(f.soundVal3));
      Text33->setText(text(f.soundVal4));
      Text34->setText(text(f.soundVal5));
      break;
    default:
      break;
  }
}
