// The panel's handlers: the rotation and colour sliders, the edit markers,
// the sound type, and the save button.
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "mainwindow/failure_reason.h"
#include "platform/file_io.h"
#include "platform/refusal.h"
#include "properties/dials.h"
#include "properties/more_values_save.h"
#include "properties/number_text.h"
#include "properties/property_save.h"
#include "properties/ui/field_colour.h"
#include "properties/ui/more_values_panel.h"
#include "properties/ui/property_panel.h"
#include "properties/ui/rotation_dial.h"
#include "scene/ui/scene_session.h"

using namespace okn::props;

namespace {

// Red marks a field or caption as edited; it stays red until a save or dropEdits sets every
// property field back to the window-text colour.
const QColor kRed(255, 0, 0);

QString text(const std::string& s) { return QString::fromStdString(s); }
// Reads a field as std::string, the form PanelFields, PlacementTexts and numericValue take.
std::string textOf(const QLineEdit* f) { return f->text().toStdString(); }

// Runs `handler` when the user presses the mouse in `field`.
class ClickFilter : public QObject {
 public:
  // The filter is parented to its field, so it is deleted with that field.
  ClickFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) handler_();
    // Returning false lets the press still reach the field, so the cursor and focus move as usual.
    return false;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void PropertyPanel::connectHandlers() {
  // A click into a value field marks it (its _Click handler); typing marks it
  // too, so that an edit reached with the keyboard is not lost unasked.
  for (QLineEdit* f : {Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text13, Text20, Text21, Text22, Text23}) {
    // The click and the typing lead to the same markEdited call, so marking an already red field
    // again changes nothing.
    f->installEventFilter(new ClickFilter(f, [this, f] { markEdited(f, false); }));
    connect(f, &QLineEdit::textEdited, this, [this, f] { markEdited(f, false); });
  }
  // Passing true makes markEdited ignore these while filling_ is set.
  for (QLineEdit* f : {Text29, Text34})
    connect(f, &QLineEdit::textEdited, this, [this, f] { markEdited(f, true); });
  connect(Combo1, &QComboBox::activated, this, [this] { markEdited(Combo1, true); });
  connect(Combo3, &QComboBox::activated, this, [this] {
    // Set before markEdited and even when markEdited returns early: from now on fieldsShown hands
    // Combo3's data to the save, also for an entry whose stored behaviour matched no item.
    combo3Shows_ = true;
    markEdited(Combo3, true);
  });
  connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
  // A fill sets the sliders through setSlider, which blocks this signal, so these handlers run
  // only when the user moves a slider.
  connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Click(); });
  connect(Slider2, &QSlider::valueChanged, this, [this] { Slider2_Click(); });
  connect(Slider3, &QSlider::valueChanged, this, [this] { colourSlider_Click(Slider3, Text14, Label9); });
  connect(Slider4, &QSlider::valueChanged, this, [this] { colourSlider_Click(Slider4, Text15, Label11); });
  connect(Slider5, &QSlider::valueChanged, this, [this] { colourSlider_Click(Slider5, Text16, Label14); });
  connect(SaveValue, &QPushButton::clicked, this, [this] { SaveValue_Click(); });
  // The more values panel has already turned the field red; this call only raises FlagValueSave
  // and records editIndex, as for the panel's own fields.
  connect(moreValues, &MoreValuesPanel::edited, this, [this](QWidget* f) { markEdited(f, false); });  // more values
}

// Every handler returns early unless this holds: an index with entries, no running task, a
// selection (i >= 0) and an entry outside the script section.
bool PropertyPanel::editableSelection() const {
  int i = session_.selected();
  return !session_.index.entries.empty() && !session_.busy && i >= 0 && !session_.index.isSectionEntry(i);
}

void PropertyPanel::markEdited(QWidget* field, bool needsIndexRefreshOff) {
  if (!editableSelection() || (needsIndexRefreshOff && filling_)) return;
  setTextColour(field, kRed);
  FlagValueSave = true;
  // The entry is recorded so that offerToSaveValues can save to the entry that was edited after
  // the selection has moved on.
  editIndex = session_.selected();
}

// Turns the slider angle into rotB and rotA. It shows them in the hidden Text3 and Text4 and keeps
// them in sliderRotation_, which fieldsShown hands to the save. The caption, not the slider, turns
// red.
void PropertyPanel::Slider1_Click() {
  if (!editableSelection()) return;
  int i = session_.selected();
  HorizontalValues h = horizontalFromSlider(Slider1->value());
  Text3->setText(text(shortestText(h.rotB)));
  Text4->setText(text(shortestText(h.rotA)));
  sliderRotation_.rotB = h.rotB;
  sliderRotation_.rotA = h.rotA;
  HorzDial->setLines(dialLines(Slider1->value(), kHorizontalLength));
  setTextColour(Label30, kRed);
  FlagValueSave = true;
  editIndex = i;
}

void PropertyPanel::Slider2_Click() {
  if (!editableSelection()) return;
  int i = session_.selected();
  setTextColour(Label3, kRed);
  FlagValueSave = true;
  editIndex = i;
  VertDial->setLines(dialLines(Slider2->value(), kVerticalLength));
  float d = verticalFromSlider(Slider2->value());
  Text12->setText(text(shortestText(d)));
  // rotC is taken from the degrees in Text11 only when they parse as a number; otherwise it keeps
  // the value it had since fillEntry reset sliderRotation_.
  if (auto degrees = numericValue(textOf(Text11))) sliderRotation_.rotC = rotCFromDegrees(*degrees);
  sliderRotation_.rotD = d;
}

// The slider's value goes into the hidden colour field, and fieldsShown reads lightR, lightG or
// lightB from that field. The swatch is repainted from all three sliders.
void PropertyPanel::colourSlider_Click(QSlider* slider, QLineEdit* field, QLabel* caption) {
  if (!editableSelection()) return;
  field->setText(QString::number(slider->value()));
  showColour();
  setTextColour(caption, kRed);
  FlagValueSave = true;
  editIndex = session_.selected();
}

void PropertyPanel::Combo2_Click() {
  if (!editableSelection() || filling_) return;
  setTextColour(Combo2, kRed);
  const QString before = Text28->text();
  // Item 0 is the general type. It gets the first sound-type item's data and locks Text29 and
  // Text34; any other item gets the second item's data.
  const bool general = Combo2->currentIndex() == 0;
  Text28->setText(QString::number(general ? kSoundTypeItems[0].data : kSoundTypeItems[1].data));
  setSoundValuesLocked(general);
  // A locked field left empty gets a default, 1 or 100, so the save has a number to write.
  if (general && Text29->text().isEmpty()) Text29->setText("1");
  if (general && Text34->text().isEmpty()) Text34->setText("100");
  // Picking the type already shown turns the combo red but raises no save, because Text28 is
  // unchanged.
  if (Text28->text() != before) {
    FlagValueSave = true;
    editIndex = session_.selected();
  }
}

QList<QWidget*> PropertyPanel::propertyFields() const {
  // Includes the captions of the sliders because the slider handlers colour their captions, not
  // the sliders.
  return {Text5,  Text6,  Text7,  Text8,  Text9,  Text10, Text11, Text13, Text20, Text21, Text22, Text23,
          Text29, Text34, Combo1, Combo2, Combo3, Label3, Label30, Label9, Label11, Label14};
}

void PropertyPanel::resetFieldColours() {
  const QColor windowText = session_.systemColour(okn::SystemColour::WindowText);
  for (QWidget* w : propertyFields()) setTextColour(w, windowText);
  moreValues->resetColours();  // more values
}

PanelFields PropertyPanel::fieldsShown() const {
  PanelFields f;
  // The rotation comes from sliderRotation_, not from the Text3, Text4 and Text12 texts.
  f.rotB = sliderRotation_.rotB, f.rotA = sliderRotation_.rotA;
  f.rotC = sliderRotation_.rotC, f.rotD = sliderRotation_.rotD;
  f.posX = textOf(Text5), f.posY = textOf(Text6), f.posZ = textOf(Text7);
  f.scaleX = textOf(Text8), f.scaleY = textOf(Text9), f.scaleZ = textOf(Text10);
  f.verticalDegrees = textOf(Text11);
  f.lightPower = textOf(Text20), f.lightR = textOf(Text14), f.lightG = textOf(Text15), f.lightB = textOf(Text16);
  f.thingWeight = textOf(Text13);
  // With no current item thingSound stays unset; with -1 from a fill, nothing is chosen.
  if (Combo1->currentIndex() >= 0) f.thingSound = Combo1->currentData().toInt();
  f.humanWeight = textOf(Text21), f.humanAggression = textOf(Text22), f.humanSex = textOf(Text23);
  if (combo3Shows_ && Combo3->currentIndex() >= 0) f.humanBehaviour = Combo3->currentData().toInt();
  f.soundType = textOf(Text28);
  f.soundVal1 = textOf(Text29), f.soundVal2 = textOf(Text31), f.soundVal3 = textOf(Text32);
  f.soundVal4 = textOf(Text33), f.soundVal5 = textOf(Text34);
  return f;
}

void PropertyPanel::SaveValue_Click() {
  // A press while the session is busy does nothing.
  if (!session_.busy) saveValuesOf(session_.selected());
}

void PropertyPanel::saveValuesOf(int i) {
  // Returns without a message when the index is empty, i is negative, or canSaveValues rejects
  // entry i.
  if (session_.index.entries.empty() || i < 0 || !canSaveValues(session_.index, i)) return;
  // The more values are saved with the values, as one change.
  auto edit = okn::props::withMoreValues(okn::props::valuesEdit(session_.index, i, fieldsShown()), i,
                                         moreValues->changes());
  // On failure it returns before the flag and colours are cleared, so the edits stay marked and
  // can be saved again.
  if (!session_.applyEdit(*edit, "****** Close File ******", "Nothing was saved; the file is as it was.")) return;
  FlagValueSave = false;
  resetFieldColours();
  // The light fields are refilled, then the entry, so the fields show what the index now holds
  // after the write.
  fillLightFields(i);
  fillEntry(i);
  showSaved();
}

void PropertyPanel::showSaved() {
  // The note is shown, then hidden after a pause of 1.0 passed to the platform.
  emit session_.savedNoteShown(true);
  session_.platform.pause(1.0);
  emit session_.savedNoteShown(false);
}

// Leaving an entry whose values were edited: Yes saves them for the entry
// they were typed for, No drops the changes.
void PropertyPanel::offerToSaveValues() {
  // With no unsaved edits, no question is asked.
  if (!FlagValueSave) return;
  const std::string reason = "The values of the entry edited before were changed and not saved. Yes saves "
                             "them, No drops the changes.";
  if (session_.platform.message("Save values?", "Values not saved!", okn::Buttons::YesNo, reason) ==
      okn::Answer::Yes) {
    // Saves to the entry the edits were made for (editIndex), which need not be the selection now.
    saveValuesOf(editIndex);
  } else {
    dropEdits();
  }
}

void PropertyPanel::markPositionUnedited() {
  // Only Text5 is reset; the other fields and FlagValueSave keep their state.
  setTextColour(Text5, session_.systemColour(okn::SystemColour::WindowText));
}

void PropertyPanel::dropEdits() {
  // Only the flag and the colours are reset; the edited texts remain until the next fill replaces
  // them.
  FlagValueSave = false;
  resetFieldColours();
}

// The values the panel shows for the placement of the selected entry, as
// the insert dialog starts from them.
okn::props::PlacementTexts PropertyPanel::placementShown() const {
  okn::props::PlacementTexts p;
  p.posX = textOf(Text5), p.posY = textOf(Text6), p.posZ = textOf(Text7);
  p.scaleX = textOf(Text8), p.scaleY = textOf(Text9), p.scaleZ = textOf(Text10);
  // The rotation is read from the Text3, Text4 and Text12 texts. Slider1_Click and Slider2_Click
  // update Text3, Text4 and Text12 as the sliders move, so these texts include any slider moves.
  p.rotB = textOf(Text3), p.rotA = textOf(Text4), p.verticalDegrees = textOf(Text11), p.rotD = textOf(Text12);
  return p;
}
