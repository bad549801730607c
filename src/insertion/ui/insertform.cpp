// The insert dialog's handlers: preparing it for a kind, the browse buttons,
// the sliders, and `insert`, which hands the fields to the insert writer.
#include "insertion/ui/insertform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QPlainTextEdit>

#include "insertion/insert_kinds.h"
#include "insertion/insert_rotation.h"
#include "insertion/insert_writer.h"
#include "mainwindow/failure_reason.h"
#include "mainwindow/ui/entry_list.h"
#include "mainwindow/ui/mdiform1.h"
#include "platform/file_io.h"
#include "platform/refusal.h"
#include "properties/number_text.h"
#include "properties/panel_fields.h"
#include "properties/ui/property_panel.h"
#include "properties/ui/rotation_dial.h"
#include "scripts/ui/script_editor.h"

namespace {
// The colour of the " **** Saved ****" status after a successful insert.
const QColor kDarkGreen(0, 128, 0);
constexpr const char* kTitle = "OKN Insert";
// Given to applyEdit for a refused edit.
constexpr const char* kNothingInserted = "Nothing was inserted; the file is as it was.";

// Copies the palette and changes one role only, so the widget's other colours stay as they were.
void setColour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(role, c);
  w->setPalette(pal);
}
}  // namespace

// Parented to the main window and named "insertform", which is how the Insert menu finds this one
// dialog again. Controls must exist before the handlers are connected.
insertform::insertform(MDIForm1& main) : QDialog(&main), main_(main) {
  setObjectName("insertform");
  setWindowTitle(kTitle);
  setModal(false);
  buildControls();
  connectHandlers();
  Form_Load();
}

void insertform::connectHandlers() {
  connect(insert, &QPushButton::clicked, this, &insertform::insert_Click);
  // The dialog is minimised and restored with the main window.
  connect(&main_, &MDIForm1::windowStateFollow, this, [this](Qt::WindowStates s) { setWindowState(s); });
  connect(cancel, &QPushButton::clicked, this, &insertform::cancel_Click);
  connect(Browse, &QPushButton::clicked, this, &insertform::Browse_Click);
  connect(Command3, &QPushButton::clicked, this, &insertform::Command3_Click);
  connect(Combo2, &QComboBox::activated, this, &insertform::Combo2_Click);
  // displaying_ keeps a slider set from a stored value from rewriting Text9, Text10 and Text12
  // with texts derived from the rounded slider angle.
  connect(Slider1, &QSlider::valueChanged, this, [this] {
    if (!displaying_) Slider1_Click();
  });
  connect(Slider2, &QSlider::valueChanged, this, [this] {
    if (!displaying_) Slider2_Click();
  });
  // All three colour sliders share one handler, which rewrites all three colour fields.
  for (QSlider* s : {Slider3, Slider4, Slider5})
    connect(s, &QSlider::valueChanged, this, &insertform::colourSlider_Change);
}

void insertform::Form_Load() {
  setFixedWidth(kWidthTwips / 15);
  Check1->setChecked(false);
  // No frame is shown until a kind is chosen.
  showFrames(0);
}

// ---- the Insert menu ----

void insertform::showForKind(okn::InsertKind kind) {
  // Returns without a message.
  if (main_.index.entries.empty() || main_.VFL_Blocked) return;  // no scene, or a command runs
  const okn::KindRow& row = okn::kindRow(kind);
  Label5->setText(QString::fromLatin1(row.header.data(), static_cast<int>(row.header.size())));
  // Set before prepareModelField and kindDefaults, which both read it.
  modelchoice = kind;
  prepareModelField();
  showFrames(row.frames);
  kindDefaults();
  fillFromMain();
  show();
  raise();
  activateWindow();
}

void insertform::prepareModelField() {
  const okn::KindRow& row = okn::kindRow(modelchoice);
  bool disabled = row.modelField == okn::ModelField::Disabled;
  // A model text that the scene's code page cannot hold becomes empty before preparedModel sees
  // it.
  std::string current = main_.codePage.fromUtf8(Text8->text().toStdString()).value_or("");
  Text8->setText(main_.fromScene(okn::preparedModel(modelchoice, current)));
  Text8->setEnabled(!disabled);
  Browse->setEnabled(!disabled);
  setLocked(Text8, disabled, okn::SystemColour::AppWorkspace);
}

void insertform::showFrames(unsigned frames) {
  const std::pair<QWidget*, unsigned> all[] = {{Frame1, okn::kFrame1}, {Frame2, okn::kFrame2}, {Frame3, okn::kFrame3},
                                               {Frame5, okn::kFrame5}, {Frame6, okn::kFrame6}, {Frame8, okn::kFrame8},
                                               {Frame9, okn::kFrame9}};
  // A frame is visible when its bit is set in the kind's mask.
  for (auto [frame, bit] : all) frame->setVisible(frames & bit);
  // uwall shows the door frame over the empty one.
  Frame1->raise();
}

void insertform::kindDefaults() {
  using okn::InsertKind;
  std::optional<okn::EntryView> selected;
  int i = main_.selectedIndex();
  // A selection outside the entries leaves `selected` empty, so the kind's plain defaults apply.
  if (i >= 0 && i < static_cast<int>(main_.index.entries.size())) selected = main_.index.entries[i];
  switch (modelchoice) {
    case InsertKind::Human:
      Text23->setText(QString::fromLatin1(okn::kHumanSex.data()));
      Text22->setText(QString::fromLatin1(okn::kHumanAggression.data()));
      Text21->setText(QString::fromLatin1(okn::kHumanWeight.data()));
      Combo3->setCurrentIndex(Combo3->findData(okn::kHumanBehaviour));
      break;
    case InsertKind::Things:
      Combo1->setCurrentIndex(okn::kThingSoundIndex);
      Text18->setText(QString::fromLatin1(okn::kThingWeight.data()));
      break;
    case InsertKind::Door: {
      // With no selection or no recorded material, the material is 1. Option2 and Option3 become
      // brass and glass in request(), which the writer turns into Door2 and Door3.
      int material = selected ? selected->entryMaterial().value_or(1) : 1;
      (material == 2 ? Option2 : material == 3 ? Option3 : Option1)->setChecked(true);
      break;
    }
    case InsertKind::Light: {
      // With nothing selected, every light value is missing and shows as 0.
      const okn::EntryValues e = selected ? selected->values() : okn::EntryValues{};
      Text13->setText(QString::fromStdString(okn::props::shortestText(e.lightPower.value_or(0.0f))));
      QLineEdit* fields[3] = {Text14, Text15, Text16};
      QSlider* sliders[3] = {Slider3, Slider4, Slider5};
      std::optional<float> colour[3] = {e.lightR, e.lightG, e.lightB};
      for (int k = 0; k < 3; ++k) {
        std::string text = okn::props::colourText(colour[k].value_or(0.0f));
        QSignalBlocker quiet(sliders[k]);  // the fields keep the recorded values
        sliders[k]->setValue(okn::props::colourSlider(text));
        fields[k]->setText(QString::fromStdString(text));
      }
      (e.lightValue == 2 ? Option5 : Option4)->setChecked(true);
      // The blocked sliders did not run colourSlider_Change, so the colour swatch is drawn here.
      showColour();
      break;
    }
    case InsertKind::Sound:
      Combo2->setCurrentIndex(1);  // "distance!"
      // setCurrentIndex does not emit QComboBox::activated, so the handler is called directly to
      // set soundMode and the locks.
      Combo2_Click();
      // Defaults go only into empty fields, so values typed before survive the dialog being shown
      // again.
      if (Text29->text().isEmpty()) Text29->setText(QString::fromLatin1(okn::kSoundVolume.data()));
      if (Text34->text().isEmpty()) Text34->setText(QString::fromLatin1(okn::kSoundDistance.data()));
      break;
    default:
      break;
  }
}

// The main window's selection: its name, placement and rotation.
void insertform::fillFromMain() {
  setFixedWidth(kWidthTwips / 15);
  int i = main_.selectedIndex();
  // A negative selection leaves the name field empty.
  Text1->setText(i >= 0 ? main_.fromScene(main_.index.entries[i].name()) : QString());
  // The placement as the window shows it, typed values included.
  const okn::props::PlacementTexts p = main_.properties->placementShown();
  auto show = [](QLineEdit* field, const std::string& text) { field->setText(QString::fromStdString(text)); };
  show(Text2, p.posX), show(Text3, p.posY), show(Text4, p.posZ);
  show(Text5, p.scaleX), show(Text6, p.scaleY), show(Text7, p.scaleZ);
  show(Text9, p.rotB), show(Text10, p.rotA), show(Text11, p.verticalDegrees), show(Text12, p.rotD);
  // The sliders follow the stored horizontal sine and vertical cosine. Texts that are not numeric
  // leave the sliders where they are.
  DisplaySlider1(QString::fromStdString(p.rotB));
  DisplaySlider2(QString::fromStdString(p.rotD));
}

// ---- sliders and dials ----

void insertform::Slider1_Click() {
  // Both slider values are passed, but only the two horizontal texts are used here.
  okn::SliderTexts t = okn::sliderTexts(Slider1->value(), Slider2->value());
  Text9->setText(QString::fromStdString(t.horizontalSin));
  Text10->setText(QString::fromStdString(t.horizontalCos));
  Shape1->setLines(okn::insertDialLines(Slider1->value(), 500));
}

void insertform::Slider2_Click() {
  okn::SliderTexts t = okn::sliderTexts(Slider1->value(), Slider2->value());
  Text12->setText(QString::fromStdString(t.verticalCos));
  // The pointer is drawn at 90 minus the slider: slider 0 points at 90 degrees, and slider 30 at
  // 60.
  Shape2->setLines(okn::insertDialLines(90 - Slider2->value(), 240));
}

void insertform::DisplaySlider1(const QString& Value) {
  std::optional<int> angle = okn::displaySlider1(Value.toStdString());
  if (!angle) return;
  // The guard is held only while setValue runs.
  displaying_ = true;
  Slider1->setValue(*angle);
  displaying_ = false;
  // The dial is redrawn here because Slider1_Click was skipped.
  Shape1->setLines(okn::insertDialLines(Slider1->value(), 500));
}

void insertform::DisplaySlider2(const QString& Value) {
  std::optional<int> angle = okn::displaySlider2(Value.toStdString());
  if (!angle) return;
  displaying_ = true;
  Slider2->setValue(*angle);
  displaying_ = false;
  Shape2->setLines(okn::insertDialLines(90 - Slider2->value(), 240));
}

void insertform::colourSlider_Change() {
  Text14->setText(QString::number(Slider3->value()));
  Text15->setText(QString::number(Slider4->value()));
  Text16->setText(QString::number(Slider5->value()));
  showColour();
}

void insertform::showColour() {
  setColour(Picture1, QPalette::Window, QColor(Slider3->value(), Slider4->value(), Slider5->value()));
}

// ---- sound mode and the browse buttons ----

void insertform::Combo2_Click() {
  // The first entry locks volume and distance and sets mode 3; any other entry unlocks them and
  // sets mode 1, which soundBlock writes as the sound type.
  bool general = Combo2->currentIndex() == 0;
  soundMode = general ? 3 : 1;
  setLocked(Text29, general, okn::SystemColour::InactiveBorder);
  setLocked(Text34, general, okn::SystemColour::InactiveBorder);
}

void insertform::setLocked(QLineEdit* field, bool locked, okn::SystemColour lockedColour) {
  field->setReadOnly(locked);
  setColour(field, QPalette::Base,
            main_.systemColour(locked ? lockedColour : okn::SystemColour::WindowBackground));
}

// A browse button: the chosen file's name without its directory goes into
// `field` when `accept` takes it; another ending shows `refusal`.
void insertform::browseInto(QLineEdit* field, const char* filter,
                            std::optional<std::string> (*accept)(const std::string&), const char* refusal,
                            const char* wanted) {
  // A cancelled file dialog returns nullopt and leaves the field as it was.
  std::optional<std::string> path = main_.platform.openFile(filter, "", main_.sceneFolder());
  if (!path) return;
  // The directory is dropped before `accept` sees the file name; `accept` may still return a
  // changed name.
  std::string title = QFileInfo(QString::fromStdString(*path)).fileName().toStdString();
  if (std::optional<std::string> name = accept(title))
    field->setText(QString::fromStdString(*name));
  else
    main_.platform.message(refusal, kTitle, okn::Buttons::Ok,
                           "The chosen file \"" + title + "\" is not " + wanted + ". The field keeps its text.");
}

void insertform::Browse_Click() {
  browseInto(Text8, " (*.4ds)|*.4ds|(*.*)|*.*", okn::modelFromBrowse, "****** Select *.4ds file ******",
             "a model (.4ds)");
}

void insertform::Command3_Click() {
  browseInto(Text20, " (*.wav)|*.wav|(*.*)|*.*", okn::soundFromBrowse, "****** Select *.wav file ******",
             "a sound (.wav)");
}

// The next showForKind runs showFrames again, so hiding these two frames only affects the hidden
// dialog.
void insertform::cancel_Click() {
  hide();
  Frame1->hide();
  Frame2->hide();
}

// ---- insert ----

std::optional<okn::InsertRequest> insertform::request() {
  okn::InsertRequest r;
  bool ok = true;
  // Converts a field to the scene's code page. Only the first field that fails shows a refusal;
  // later failures return an empty text without a message.
  auto bytes = [&](QLineEdit* f, const char* title) {
    std::string bad;
    std::optional<std::string> b = main_.codePage.fromUtf8(f->text().toStdString(), &bad);
    if (!b && ok) {
      main_.showRefusal(okn::Refusal("The character \"" + bad + "\" cannot be stored in code page " +
                                         std::to_string(main_.codePage.number()),
                                     title, "Replace it or leave it out; nothing was inserted."));
      ok = false;
    }
    return b.value_or("");
  };
  // Numeric and rotation fields are kept as UTF-8 text; the writer parses them.
  auto text = [](QLineEdit* f) { return f->text().toStdString(); };
  r.modelchoice = modelchoice;
  r.name = bytes(Text1, "Name");
  r.modelFile = bytes(Text8, "Model");
  r.soundFile = bytes(Text20, "Audio File");
  r.posX = text(Text2), r.posY = text(Text3), r.posZ = text(Text4);
  r.scaleX = text(Text5), r.scaleY = text(Text6), r.scaleZ = text(Text7);
  r.horizontalSin = text(Text9), r.horizontalCos = text(Text10);
  r.verticalDegrees = text(Text11), r.verticalCos = text(Text12);
  r.noScript = Check1->isChecked();
  r.material = Option2->isChecked() ? okn::DoorMaterial::Brass
               : Option3->isChecked() ? okn::DoorMaterial::Glass
                                      : okn::DoorMaterial::Wood;
  r.lightPower = text(Text13);
  r.lightR = text(Text14), r.lightG = text(Text15), r.lightB = text(Text16);
  r.lightType2 = Option4->isChecked();
  // No selection (-1) gives index 0.
  r.thingSound = std::max(0, Combo1->currentIndex());
  r.thingWeight = text(Text18);
  r.humanSex = text(Text23), r.humanAggression = text(Text22), r.humanWeight = text(Text21);
  // The behaviour is the entry's data, not its position; no selection gives the default behaviour.
  r.humanBehaviour = Combo3->currentIndex() >= 0 ? Combo3->currentData().toInt() : okn::kHumanBehaviour;
  r.soundMode = soundMode;
  r.soundVolume = text(Text29), r.soundDistance = text(Text34);
  // Every field is read first, so at most one refusal shows; then nothing is returned.
  if (!ok) return std::nullopt;
  return r;
}

void insertform::insert_Click() {
  // Returns without a message when a command runs or no scene file is open.
  if (main_.VFL_Blocked || main_.filenameanalyse.empty()) return;
  // The stored rotation follows the sliders as they stand.
  Slider1_Click();
  Slider2_Click();
  std::optional<okn::InsertRequest> r = request();
  if (!r) return;

  // A refused field, a scene the writer cannot place the object in, or a
  // scene another program changed: nothing is written, the box says why.
  if (!main_.applyEdit(*okn::insertEdit(std::move(*r), main_.codePage.number()), "****** Close File ******",
                       kNothingInserted))
    return;
  // Runs only after applyEdit succeeded, so a refused edit leaves the window and its status as
  // they were.
  main_.rebuildAfterChange(main_.AktIndex);
  main_.setStatus(" **** Saved ****", kDarkGreen);
}
