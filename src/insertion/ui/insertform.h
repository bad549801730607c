#pragma once
// The insert dialog "OKN Insert": the new object's name, model, placement and
// kind values. The Insert menu prepares it for a kind and shows it without
// blocking the main window; its `insert` button runs the insert writer.
#include <QDialog>
#include <optional>
#include <string>

#include "platform/platform.h"

#include "insertion/insert_request.h"

class MDIForm1;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class RotationDial;

class insertform : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidthTwips = 5100;

  explicit insertform(MDIForm1& main);

  // The Insert menu: prepares the dialog for `kind` from the main window's
  // selection and shows it. Nothing happens without a loaded scene.
  void showForKind(okn::InsertKind kind);

  // Handlers.
  void insert_Click();
  void cancel_Click();
  void Browse_Click();
  void Command3_Click();
  void Combo2_Click();
  void Slider1_Click();
  void Slider2_Click();
  void colourSlider_Change();
  void DisplaySlider1(const QString& Value);
  void DisplaySlider2(const QString& Value);

  // The fields as the writer takes them; nullopt after a message when a text
  // has a character the scene's code page cannot hold.
  std::optional<okn::InsertRequest> request();

  okn::InsertKind modelchoice = okn::InsertKind::Human;
  int soundMode = 1;

  // ---- controls ----
  QLabel* Label5;
  QLineEdit *Text1, *Text8;
  QPushButton* Browse;
  QLineEdit *Text2, *Text3, *Text4, *Text5, *Text6, *Text7;
  QSlider *Slider1, *Slider2;
  RotationDial *Shape1, *Shape2;
  QLineEdit *Text9, *Text10, *Text11, *Text12;
  QGroupBox* Frame1;
  QRadioButton *Option1, *Option2, *Option3;
  QFrame* Frame2;
  QLineEdit *Text13, *Text14, *Text15, *Text16;
  QSlider *Slider3, *Slider4, *Slider5;
  QRadioButton *Option4, *Option5;
  QFrame* Picture1;
  QFrame *Frame3, *Frame5;
  QCheckBox* Check1;
  QFrame* Frame6;
  QLineEdit* Text20;
  QPushButton* Command3;
  QComboBox* Combo2;
  QLineEdit *Text29, *Text34;
  QFrame* Frame8;
  QComboBox* Combo1;
  QLineEdit* Text18;
  QFrame* Frame9;
  QLineEdit *Text23, *Text22, *Text21;
  QComboBox* Combo3;
  QPushButton *insert, *cancel;

 private:
  void buildControls();
  QWidget* buildPlacement();
  QWidget* buildRotation();
  void buildKindFrames();
  QGroupBox* buildDoorFrame();
  QFrame* buildLightFrame();
  QFrame* buildSoundFrame();
  QFrame* buildThingsFrame();
  QFrame* buildHumanFrame();
  void connectHandlers();

  void Form_Load();
  void prepareModelField();
  void showFrames(unsigned frames);
  void kindDefaults();
  void fillFromMain();
  void setLocked(QLineEdit* field, bool locked, okn::SystemColour lockedColour);
  void showColour();
  // `wanted` names the kind of file in the refusal's reason ("a model (.4ds)").
  void browseInto(QLineEdit* field, const char* filter, std::optional<std::string> (*accept)(const std::string&),
                  const char* refusal, const char* wanted);

  MDIForm1& main_;
  bool displaying_ = false;  // DisplaySlider1/2 move the sliders: not a click
};
