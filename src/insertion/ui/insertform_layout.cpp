// The insert dialog's controls, placed as on the form (pixels; 15 twips each).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "insertion/ui/insertform.h"
#include "platform/qt/named.h"
#include "properties/dials.h"
#include "properties/panel_fields.h"
#include "properties/ui/rotation_dial.h"

using okn::named;

namespace {

// Twips become pixels at 15 per pixel, so the form's 5100 twips make a width of 340. The kind
// frame's rectangle works out to x 48, y 320, 273 wide and 161 high.
constexpr int kTwipsPerPixel = 15;
// Every kind frame lies at the same place.
const QRect kKindFrame(720 / kTwipsPerPixel, 4800 / kTwipsPerPixel, 4095 / kTwipsPerPixel, 2415 / kTwipsPerPixel);

// Makes an unnamed label that its parent owns, always 20 pixels high and 80 wide unless `width`
// says otherwise. Callers mostly drop the pointer because the parent keeps the label alive.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int width = 80) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, width, 20);
  return l;
}

// Every field is 22 pixels high and takes the control name given. Only the position and width
// vary.
QLineEdit* field(QWidget* parent, const char* name, int x, int y, int width) {
  auto* f = named(new QLineEdit(parent), name);
  f->setGeometry(x, y, width, 22);
  return f;
}

// The range includes both ends. Arrow keys move the slider by 1 and Page Up/Down by 5; the caller
// places it.
QSlider* slider(QWidget* parent, const char* name, Qt::Orientation o, int lo, int hi) {
  auto* s = named(new QSlider(o, parent), name);
  s->setRange(lo, hi);
  s->setSingleStep(1);
  s->setPageStep(5);
  return s;
}

// Items go in array order, each with its data as the item's user data, so a combo index equals the
// item's position in the array.
template <std::size_t N>
QComboBox* combo(QWidget* parent, const char* name, const std::array<okn::props::ComboItem, N>& items) {
  auto* c = named(new QComboBox(parent), name);
  for (const auto& item : items) c->addItem(item.text, item.data);
  return c;
}

// Every kind frame built here sits on the same rectangle, so the frames lie exactly on top of one
// another.
QFrame* kindFrame(QWidget* parent, const char* name) {
  auto* f = named(new QFrame(parent), name);
  f->setFrameShape(QFrame::Box);
  f->setFrameShadow(QFrame::Sunken);
  f->setGeometry(kKindFrame);
  return f;
}

}  // namespace

// The form is fixed at 340 by 530. The buttons are aligned on the kind frame's edges: insert at x
// 48, and cancel at 320 - 109 = 211, so its 110 pixels end at x 320, the frame's right edge.
void insertform::buildControls() {
  setFixedSize(kWidthTwips / kTwipsPerPixel, 530);
  Label5 = named(new QLabel(this), "Label5");
  // The heading spans the form with an 8-pixel margin on each side; its text is not set here.
  Label5->setGeometry(8, 8, width() - 16, 20);
  Label5->setAlignment(Qt::AlignCenter);

  label(this, "Name", 8, 38);
  Text1 = field(this, "Text1", 60, 36, 196);
  label(this, "Model", 8, 66);
  Text8 = field(this, "Text8", 60, 64, 196);
  Browse = named(new QPushButton("Browse", this), "Browse");
  Browse->setGeometry(262, 63, 70, 24);

  buildPlacement();
  buildRotation();
  buildKindFrames();

  insert = named(new QPushButton("insert", this), "insert");
  insert->setGeometry(kKindFrame.left(), 492, 110, 28);
  // As the default button, insert is pressed by Enter in any field of the dialog.
  insert->setDefault(true);
  cancel = named(new QPushButton("cancel", this), "cancel");
  cancel->setGeometry(kKindFrame.right() - 109, 492, 110, 28);
}

QWidget* insertform::buildPlacement() {
  // There are three columns, each field 86 wide with 6 pixels between them. The axis letters stand
  // 36 pixels into each column, above the Trans row.
  int col[3] = {60, 152, 244};
  const char* axes[3] = {"X", "Y", "Z"};
  for (int k = 0; k < 3; ++k) label(this, axes[k], col[k] + 36, 94, 20);
  label(this, "Trans", 8, 114);
  Text2 = field(this, "Text2", col[0], 112, 86);
  Text3 = field(this, "Text3", col[1], 112, 86);
  Text4 = field(this, "Text4", col[2], 112, 86);
  label(this, "Size", 8, 142);
  Text5 = field(this, "Text5", col[0], 140, 86);
  Text6 = field(this, "Text6", col[1], 140, 86);
  Text7 = field(this, "Text7", col[2], 140, 86);
  return this;
}

QWidget* insertform::buildRotation() {
  label(this, "Rotation", 8, 172);
  label(this, "Horz", 8, 196, 40);
  Slider1 = slider(this, "Slider1", Qt::Vertical, 0, 180);
  Slider1->setGeometry(44, 194, 22, 104);
  Shape1 = new RotationDial("Shape1", 76, this);
  Shape1->move(76, 206);

  label(this, "Vert", 176, 196, 40);
  Shape2 = new RotationDial("Shape2", 44, this);
  Shape2->move(232, 192);
  Slider2 = slider(this, "Slider2", Qt::Horizontal, -90, 90);
  Slider2->setGeometry(176, 242, 156, 22);
  Text11 = field(this, "Text11", 222, 272, 64);

  // The raw rotation values travel in hidden fields.
  Text9 = field(this, "Text9", 0, 0, 10);
  Text10 = field(this, "Text10", 0, 0, 10);
  Text12 = field(this, "Text12", 0, 0, 10);
  Text9->setText("Text9");
  Text10->setText("Text10");
  Text12->setText("Text12");
  for (QLineEdit* hidden : {Text9, Text10, Text12}) hidden->hide();
  return this;
}

// The frames are Door (Frame1), Light (Frame2), an empty Frame3, Frame5 holding only the "no
// script" box, Sound (Frame6), Things (Frame8) and Human (Frame9), all on one rectangle.
void insertform::buildKindFrames() {
  Frame1 = buildDoorFrame();
  Frame2 = buildLightFrame();
  Frame3 = kindFrame(this, "Frame3");
  Frame5 = kindFrame(this, "Frame5");
  Check1 = named(new QCheckBox("no script", Frame5), "Check1");
  Check1->setGeometry(16, 16, 160, 22);
  Frame6 = buildSoundFrame();
  Frame8 = buildThingsFrame();
  Frame9 = buildHumanFrame();
}

// The door frame is a group box titled "Sound:" rather than a plain frame, but it uses the same
// rectangle. Its three radio buttons share a parent, so they exclude one another; they sit at y
// 30, 60 and 90, and wood is checked first.
QGroupBox* insertform::buildDoorFrame() {
  auto* f = named(new QGroupBox("Sound:", this), "Frame1");
  f->setGeometry(kKindFrame);
  Option1 = named(new QRadioButton("wood", f), "Option1");
  Option2 = named(new QRadioButton("brass", f), "Option2");
  Option3 = named(new QRadioButton("glass", f), "Option3");
  int y = 30;
  for (QRadioButton* o : {Option1, Option2, Option3}) {
    o->setGeometry(20, y, 120, 22);
    y += 30;
  }
  Option1->setChecked(true);
  return f;
}

QFrame* insertform::buildLightFrame() {
  QFrame* f = kindFrame(this, "Frame2");
  label(f, "Brightness:", 8, 10);
  Text13 = field(f, "Text13", 92, 8, 56);
  label(f, "(1...5)", 154, 10, 60);
  const char* captions[3] = {"Red", "Green", "Blue"};
  // Arrays of pointers to the members let one loop create and assign Slider3..5 and Text14..16.
  QSlider** sliders[3] = {&Slider3, &Slider4, &Slider5};
  QLineEdit** fields[3] = {&Text14, &Text15, &Text16};
  const char* sliderNames[3] = {"Slider3", "Slider4", "Slider5"};
  const char* fieldNames[3] = {"Text14", "Text15", "Text16"};
  for (int k = 0; k < 3; ++k) {
    // The colour rows sit at y 40, 66 and 92. Each 0..255 slider has its value field beside it at
    // x 198.
    int y = 40 + 26 * k;
    label(f, captions[k], 8, y + 1, 44);
    *sliders[k] = slider(f, sliderNames[k], Qt::Horizontal, 0, 255);
    (*sliders[k])->setGeometry(52, y, 140, 22);
    *fields[k] = field(f, fieldNames[k], 198, y, 64);
  }
  // Type A and Type B are the frame's only radio buttons, so they exclude each other without a
  // button group.
  Option4 = named(new QRadioButton("Type A", f), "Option4");
  Option4->setGeometry(8, 126, 80, 22);
  Option5 = named(new QRadioButton("Type B", f), "Option5");
  Option5->setGeometry(90, 126, 80, 22);
  Option4->setChecked(true);
  Picture1 = named(new QFrame(f), "Picture1");
  Picture1->setFrameShape(QFrame::Box);
  // The swatch paints its whole background from its palette.
  Picture1->setAutoFillBackground(true);
  Picture1->setGeometry(198, 120, 64, 32);
  return f;
}

QFrame* insertform::buildSoundFrame() {
  QFrame* f = kindFrame(this, "Frame6");
  label(f, "Sound File", 8, 8);
  Text20 = field(f, "Text20", 8, 28, 180);
  Command3 = named(new QPushButton("Browse", f), "Command3");
  Command3->setGeometry(194, 27, 70, 24);
  label(f, "Sound", 8, 66, 60);
  Combo2 = combo(f, "Combo2", okn::props::kSoundTypeItems);
  Combo2->setGeometry(76, 64, 120, 24);
  label(f, "Volume", 8, 98, 60);
  Text29 = field(f, "Text29", 76, 96, 80);
  label(f, "Distance", 8, 126, 60);
  Text34 = field(f, "Text34", 76, 124, 80);
  return f;
}

QFrame* insertform::buildThingsFrame() {
  QFrame* f = kindFrame(this, "Frame8");
  label(f, "Sound", 8, 18, 60);
  Combo1 = combo(f, "Combo1", okn::props::kThingSoundItems);
  Combo1->setGeometry(76, 16, 140, 24);
  label(f, "Weight", 8, 54, 60);
  Text18 = field(f, "Text18", 76, 52, 80);
  label(f, "kg", 162, 54, 30);
  return f;
}

QFrame* insertform::buildHumanFrame() {
  QFrame* f = kindFrame(this, "Frame9");
  label(f, "Sex", 8, 14, 60);
  Text23 = field(f, "Text23", 84, 12, 44);
  // The sex range note is split over two labels, at y 4 and y 20, beside the field.
  label(f, "(0 to 28 male", 136, 4, 130);
  label(f, "29 to 31 female)", 136, 20, 130);
  label(f, "Behaviour", 8, 48, 76);
  Combo3 = combo(f, "Combo3", okn::props::kBehaviourItems);
  Combo3->setGeometry(84, 46, 180, 24);
  label(f, "Aggression", 8, 84, 76);
  Text22 = field(f, "Text22", 84, 82, 56);
  label(f, "(0 ...1)", 146, 84, 60);
  label(f, "Weight", 8, 118, 76);
  Text21 = field(f, "Text21", 84, 116, 56);
  label(f, "kg", 146, 118, 30);
  return f;
}
