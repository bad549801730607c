// The controls of the "Parameter" tab and where they sit: name and model on
// top, the placement fields with the kind panel below them on the left, the
// rotation dials with the save button on the right. Everything fits the tab
// of the 800 x 570 main window.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/qt/named.h"
#include "properties/dials.h"
#include "properties/ui/more_values_panel.h"
#include "properties/ui/property_panel.h"
#include "properties/ui/rotation_dial.h"
#include "scene/ui/scene_session.h"

using okn::named;

namespace {

// Used for both values_ and Frame2, which share one grid cell, so both keep the same width limit.
constexpr int kValuesMaxWidth = 560;

// A named line edit of fixed width: 84 by default; callers pass 78 for placement, 70 or 50 for
// short numbers.
QLineEdit* field(const char* name, QWidget* parent, int width = 84) {
  auto* f = named(new QLineEdit(parent), name);
  f->setFixedWidth(width);
  return f;
}

// A field that only carries a value between the fill, the sliders and the save.
QLineEdit* hiddenField(const char* name, QWidget* parent) {
  auto* f = named(new QLineEdit(parent), name);
  // Hidden at creation and never added to a layout, so it takes no room; as a child of parent it
  // is deleted with it.
  f->hide();
  return f;
}

// Captions get no object name, unlike the widgets of the other helpers.
QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QSlider* slider(const char* name, int lo, int hi, QWidget* parent) {
  auto* s = named(new QSlider(Qt::Horizontal, parent), name);
  // Callers take the range from the dial constants, or use 0 to 255 for a colour channel.
  s->setRange(lo, hi);
  return s;
}

// The value a slider stands at, beside it; wide enough for its longest text.
QLabel* sliderValue(const char* name, const QString& widest, QWidget* parent) {
  auto* l = named(new QLabel(parent), name);
  // The width is this label's own font advance of the widest text plus 2 pixels, so it follows the
  // font in use.
  l->setMinimumWidth(l->fontMetrics().horizontalAdvance(widest) + 2);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// items may be any range whose elements have text and data members; each becomes one entry
// carrying its data. Index -1 leaves the box showing no choice until a value is set.
QComboBox* combo(const char* name, const auto& items, QWidget* parent) {
  auto* c = named(new QComboBox(parent), name);
  for (const auto& item : items) c->addItem(item.text, item.data);
  c->setCurrentIndex(-1);
  return c;
}

QGroupBox* group(const char* name, const char* title, QWidget* parent) {
  auto* g = named(new QGroupBox(title, parent), name);
  return g;
}

// The grid installs itself as w's layout, so callers only add widgets to the returned grid.
QGridLayout* tightGrid(QWidget* w) {
  auto* g = new QGridLayout(w);
  g->setContentsMargins(6, 4, 6, 4);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(3);
  return g;
}

}  // namespace

// Builds the tab in a three-column grid: row 0 holds the name and model line across columns 0 and
// 1, row 1 the placement column and the rotation column, and column 2 stays empty as stretch.
// connectHandlers runs last, when every widget built here exists.
PropertyPanel::PropertyPanel(SceneSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("PropertyPanel");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);

  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  // Name and model are read only; of the Text2 array only element 12 is created here.
  Text17 = named(new QLineEdit(this), "Text17");
  Text17->setReadOnly(true);
  Text2[12] = named(new QLineEdit(this), "Text2(12)");
  Text2[12]->setReadOnly(true);
  top->addWidget(caption("Name", this));
  top->addWidget(Text17, 1);
  top->addSpacing(8);
  top->addWidget(caption("Model", this));
  top->addWidget(Text2[12], 1);
  grid->addLayout(top, 0, 0, 1, 2);

  // values_ and Frame2 are both placed in cell (1, 0), so they overlap there.
  values_ = buildPlacement();
  grid->addWidget(values_, 1, 0);
  Frame2 = named(new QFrame(this), "Frame2");
  Frame2->setFrameShape(QFrame::StyledPanel);
  auto* f2 = new QVBoxLayout(Frame2);
  // The note sits above a stretch that keeps it at the top of Frame2.
  auto* none = new QLabel("This object has no type and no values to show.", Frame2);
  none->setWordWrap(true);
  f2->addWidget(none);
  f2->addStretch(1);
  grid->addWidget(Frame2, 1, 0);

  auto* right = new QVBoxLayout;
  right->addWidget(buildRotation());
  SaveValue = named(new QPushButton("Save values", this), "SaveValue");
  right->addWidget(SaveValue);
  right->addStretch(1);
  grid->addLayout(right, 1, 1);
  // In a wide window the values keep a readable width, the dials stay
  // beside them and the room left over stays empty on the right.
  values_->setMaximumWidth(kValuesMaxWidth);
  Frame2->setMaximumWidth(kValuesMaxWidth);
  // Columns 0 and 2 share the spare width equally while column 1 gets only what the dials need;
  // row 1 takes all spare height, so row 0 stays one line high.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);
  // The values beside the sliders follow every move; the fill sets them too.
  for (QSlider* s : {Slider1, Slider2, Slider3, Slider4, Slider5})
    connect(s, &QSlider::valueChanged, this, [this] { showSliderValues(); });
  connectHandlers();
}

// Builds the left column from top to bottom: translation and size fields, the no-placement note,
// the four kind panels, the more-values panel, then a stretch. Of these, only the note starts
// hidden here.
QWidget* PropertyPanel::buildPlacement() {
  auto* box = named(new QWidget(this), "Placement");
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  placementFields_ = named(new QWidget(box), "PlacementFields");
  // The fields get their own widget, placementFields_, apart from the note below them.
  QWidget* fields = placementFields_;
  auto* g = new QGridLayout(fields);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(3);
  Text5 = field("Text5", fields, 78), Text6 = field("Text6", fields, 78), Text7 = field("Text7", fields, 78);
  Text8 = field("Text8", fields, 78), Text9 = field("Text9", fields, 78), Text10 = field("Text10", fields, 78);
  const char* axes[] = {"X", "Y", "Z"};
  QLineEdit* trans[] = {Text5, Text6, Text7};
  QLineEdit* size[] = {Text8, Text9, Text10};
  g->addWidget(caption("Trans", fields), 0, 0);
  g->addWidget(caption("Size", fields), 1, 0);
  // Each axis takes two columns, caption then field: X in 1 and 2, Y in 3 and 4, Z in 5 and 6.
  // Column 7 takes the spare width, so the fixed-width fields stay at the left.
  for (int k = 0; k < 3; ++k) {
    g->addWidget(caption(axes[k], fields), 0, 1 + 2 * k, Qt::AlignRight);
    g->addWidget(trans[k], 0, 2 + 2 * k);
    g->addWidget(caption(axes[k], fields), 1, 1 + 2 * k, Qt::AlignRight);
    g->addWidget(size[k], 1, 2 + 2 * k);
  }
  g->setColumnStretch(7, 1);
  v->addWidget(fields);
  noPlacement_ = named(new QLabel("A script of the script section: it has no place, size or rotation.", box),
                       "NoPlacement");
  noPlacement_->setWordWrap(true);
  noPlacement_->hide();
  v->addWidget(noPlacement_);
  // The kind panels are created with the panel itself as parent and are reparented to box when v
  // adds them.
  Frame3 = buildLight();
  Frame8 = buildThing();
  Frame9 = buildHuman();
  Frame10 = buildSound();
  for (QGroupBox* kind : {Frame3, Frame8, Frame9, Frame10}) v->addWidget(kind);
  moreValues = new MoreValuesPanel(box);  // more values: below the kind's panel
  v->addWidget(moreValues);
  v->addStretch(1);
  return box;
}

// Fills Frame4 with a five-row grid: captions, dials of 74 and 40 pixels, angle labels, sliders,
// then the Vert degrees line across both columns.
QWidget* PropertyPanel::buildRotation() {
  Frame4 = named(new QFrame(this), "Frame4");
  Frame4->setFrameShape(QFrame::StyledPanel);
  auto* g = tightGrid(Frame4);
  Label30 = named(caption("Horz", Frame4), "Label30");
  Label3 = named(caption("Vert", Frame4), "Label3");
  HorzDial = new RotationDial("HorzDial", 74, Frame4);
  VertDial = new RotationDial("VertDial", 40, Frame4);
  Slider1 = slider("Slider1", okn::props::kHorizontalSliderMin, okn::props::kHorizontalSliderMax, Frame4);
  Slider2 = slider("Slider2", okn::props::kVerticalSliderMin, okn::props::kVerticalSliderMax, Frame4);
  Slider1->setFixedWidth(96);
  Slider2->setFixedWidth(96);
  g->addWidget(Label30, 0, 0, Qt::AlignHCenter);
  g->addWidget(Label3, 0, 1, Qt::AlignHCenter);
  g->addWidget(HorzDial, 1, 0, Qt::AlignCenter);
  g->addWidget(VertDial, 1, 1, Qt::AlignCenter);
  // The labels are sized for their widest texts, 180 and -90 with the degree sign.
  HorzAngle = sliderValue("HorzAngle", QString("180") + QChar(0x00B0), Frame4);
  VertAngle = sliderValue("VertAngle", QString("-90") + QChar(0x00B0), Frame4);
  g->addWidget(HorzAngle, 2, 0, Qt::AlignHCenter);
  g->addWidget(VertAngle, 2, 1, Qt::AlignHCenter);
  g->addWidget(Slider1, 3, 0);
  g->addWidget(Slider2, 3, 1);
  auto* vert = new QHBoxLayout;
  vert->setSpacing(6);
  Text11 = field("Text11", Frame4, 70);
  vert->addWidget(caption("Vert degrees", Frame4));
  vert->addWidget(Text11);
  vert->addStretch(1);
  g->addLayout(vert, 4, 0, 1, 2);
  // Three hidden fields are children of Frame4 but stay out of its grid.
  Text3 = hiddenField("Text3", Frame4);
  Text4 = hiddenField("Text4", Frame4);
  Text12 = hiddenField("Text12", Frame4);
  return Frame4;
}

// Row 0 holds brightness with its range note; each colour channel then takes one row: caption, a
// slider over columns 1 and 2, its value in column 3. Picture4 spans rows 1 to 3 in column 4.
QGroupBox* PropertyPanel::buildLight() {
  QGroupBox* box = group("Frame3", "Light", this);
  auto* g = tightGrid(box);
  Text20 = field("Text20", box, 70);
  g->addWidget(caption("Brightness", box), 0, 0);
  g->addWidget(Text20, 0, 1);
  g->addWidget(caption("(0 ... 5)", box), 0, 2);
  Label9 = named(caption("Red", box), "Label9");
  Label11 = named(caption("Green", box), "Label11");
  Label14 = named(caption("Blue", box), "Label14");
  Slider3 = slider("Slider3", 0, 255, box);
  Slider4 = slider("Slider4", 0, 255, box);
  Slider5 = slider("Slider5", 0, 255, box);
  RedValue = sliderValue("RedValue", "255", box);
  GreenValue = sliderValue("GreenValue", "255", box);
  BlueValue = sliderValue("BlueValue", "255", box);
  QLabel* captions[] = {Label9, Label11, Label14};
  QSlider* sliders[] = {Slider3, Slider4, Slider5};
  QLabel* values[] = {RedValue, GreenValue, BlueValue};
  for (int k = 0; k < 3; ++k) {
    g->addWidget(captions[k], 1 + k, 0);
    g->addWidget(sliders[k], 1 + k, 1, 1, 2);
    g->addWidget(values[k], 1 + k, 3);
  }
  Picture4 = named(new QFrame(box), "Picture4");
  Picture4->setFrameShape(QFrame::Box);
  Picture4->setFixedSize(56, 56);
  // With background fill on, a colour set on its palette paints the whole box.
  Picture4->setAutoFillBackground(true);
  g->addWidget(Picture4, 1, 4, 3, 1, Qt::AlignCenter);
  g->setColumnStretch(2, 1);
  Text14 = hiddenField("Text14", box);
  Text15 = hiddenField("Text15", box);
  Text16 = hiddenField("Text16", box);
  return box;
}

// The sound combo spans columns 1 and 2, aligned left, and column 2 takes the spare width.
QGroupBox* PropertyPanel::buildThing() {
  QGroupBox* box = group("Frame8", "Thing", this);
  auto* g = tightGrid(box);
  Text13 = field("Text13", box);
  Combo1 = combo("Combo1", okn::props::kThingSoundItems, box);
  g->addWidget(caption("Weight", box), 0, 0);
  g->addWidget(Text13, 0, 1);
  g->addWidget(caption("Sound", box), 1, 0);
  g->addWidget(Combo1, 1, 1, 1, 2, Qt::AlignLeft);
  g->setColumnStretch(2, 1);
  return box;
}

// Four rows: model number with its range note, behaviour, aggression with its range, weight. The
// row 0 note is a layout of two captions placed in column 2.
QGroupBox* PropertyPanel::buildHuman() {
  QGroupBox* box = group("Frame9", "Human", this);
  auto* g = tightGrid(box);
  Text23 = field("Text23", box, 50);
  Text22 = field("Text22", box, 70);
  Text21 = field("Text21", box);
  Combo3 = combo("Combo3", okn::props::kBehaviourItems, box);
  g->addWidget(caption("Model no.", box), 0, 0);
  g->addWidget(Text23, 0, 1);
  auto* sexes = new QHBoxLayout;
  sexes->setSpacing(6);
  sexes->addWidget(caption("(0 to 28 male", box));
  sexes->addWidget(caption("29 to 31 female)", box));
  sexes->addStretch(1);
  g->addLayout(sexes, 0, 2);
  g->addWidget(caption("Behaviour", box), 1, 0);
  g->addWidget(Combo3, 1, 1, 1, 2, Qt::AlignLeft);
  g->addWidget(caption("Aggression", box), 2, 0);
  g->addWidget(Text22, 2, 1);
  g->addWidget(caption("(0 ...1)", box), 2, 2);
  g->addWidget(caption("Weight", box), 3, 0);
  g->addWidget(Text21, 3, 1, 1, 2, Qt::AlignLeft);
  g->setColumnStretch(2, 1);
  return box;
}

// The file name is read only and spans columns 1 to 4; Info1 and Info3 share row 2, column 4 takes
// the spare width, and four hidden fields follow.
QGroupBox* PropertyPanel::buildSound() {
  QGroupBox* box = group("Frame10", "Sound", this);
  auto* g = tightGrid(box);
  Text27 = named(new QLineEdit(box), "Text27");
  Text27->setReadOnly(true);
  Combo2 = combo("Combo2", okn::props::kSoundTypeItems, box);
  Text29 = field("Text29", box, 70);
  Text34 = field("Text34", box, 70);
  g->addWidget(caption("File", box), 0, 0);
  g->addWidget(Text27, 0, 1, 1, 4);
  g->addWidget(caption("Type", box), 1, 0);
  g->addWidget(Combo2, 1, 1, 1, 2, Qt::AlignLeft);
  g->addWidget(caption("Info1", box), 2, 0);
  g->addWidget(Text29, 2, 1);
  g->addWidget(caption("Info3", box), 2, 2, Qt::AlignRight);
  g->addWidget(Text34, 2, 3);
  g->setColumnStretch(4, 1);
  Text28 = hiddenField("Text28", box);
  Text31 = hiddenField("Text31", box);
  Text32 = hiddenField("Text32", box);
  Text33 = hiddenField("Text33", box);
  return box;
}
