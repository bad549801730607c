#pragma once
// The "Parameter" tab of the main window: an object's placement and its
// kind-specific values. The window's selection handler calls the fill steps
// below in its order; the values come from the session's index, and a save
// goes through the session. The file logic (fields, dials, checks, writes)
// is in properties/.
#include <QWidget>
#include <array>
#include <map>

#include "properties/panel_fields.h"

class MoreValuesPanel;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class RotationDial;
class SceneSession;

class PropertyPanel : public QWidget {
  Q_OBJECT
 public:
  PropertyPanel(SceneSession& session, QWidget* parent = nullptr);

  // Start-up: every kind panel and Frame2 hidden.
  void hideKindPanels();
  // Light fields, for every selected entry (also those without values).
  void fillLightFields(int i);
  // The kind panels for entry i.
  void choosePanels(int i);
  // An entry without values: Frame2 with its name, no rotation panel.
  void showNoData(int i);
  // Placement and kind values of entry i.
  void fillEntry(int i);
  // Every property field back to the window-text colour ("No" to "Save values?").
  void resetFieldColours();
  // The property save: the save button, and the "Yes" to "Save values?".
  void SaveValue_Click();
  // Saves the fields shown as entry i's values.
  void saveValuesOf(int i);
  // Before another entry is shown: edited values are saved or dropped, as
  // the user answers "Save values?".
  void offerToSaveValues();
  void dropEdits();  // edited values are forgotten (another scene is loaded)
  void markPositionUnedited();  // the position field back to the window-text colour
  okn::props::PlacementTexts placementShown() const;

  bool FlagValueSave = false;  // values were edited and not saved
  int editIndex = 0;           // the entry they were edited for

  // ---- controls ----
  QFrame *Frame2, *Frame4;
  QGroupBox *Frame3, *Frame8, *Frame9, *Frame10;  // light, thing, human, sound
  MoreValuesPanel* moreValues;                    // further values of a light, sound or human
  QLineEdit* Text17;                              // the entry's name
  std::array<QLineEdit*, 13> Text2{};             // Text2(12): the model name
  QLineEdit *Text5, *Text6, *Text7;               // position ("Trans")
  QLineEdit *Text8, *Text9, *Text10;              // size ("Size")
  QLineEdit *Text3, *Text4, *Text12;              // raw rotation values (hidden)
  QLineEdit* Text11;                              // vertical rotation in degrees
  RotationDial *HorzDial, *VertDial;
  QSlider *Slider1, *Slider2;
  QLabel *Label30, *Label3;  // "Horz", "Vert"
  // light
  QLineEdit* Text20;
  QLineEdit *Text14, *Text15, *Text16;  // colour 0 to 255 (hidden)
  QSlider *Slider3, *Slider4, *Slider5;
  QLabel *Label9, *Label11, *Label14;  // "Red", "Green", "Blue"
  QFrame* Picture4;
  // thing
  QLineEdit* Text13;
  QComboBox* Combo1;
  // human
  QLineEdit *Text21, *Text22, *Text23;
  QComboBox* Combo3;
  // sound
  QLineEdit *Text27, *Text28;
  QComboBox* Combo2;
  QLineEdit *Text29, *Text31, *Text32, *Text33, *Text34;
  QPushButton* SaveValue;
  // Beside the sliders, what they stand at: each dial's angle in degrees and
  // each colour's value.
  QLabel *HorzAngle, *VertAngle, *RedValue, *GreenValue, *BlueValue;

 private:
  QWidget* buildPlacement();
  QWidget* buildRotation();
  QGroupBox* buildLight();
  QGroupBox* buildThing();
  QGroupBox* buildHuman();
  QGroupBox* buildSound();
  void connectHandlers();

  // Handlers.
  void Slider1_Click();
  void Slider2_Click();
  void colourSlider_Click(QSlider* slider, QLineEdit* field, QLabel* caption);
  void Combo2_Click();
  void markEdited(QWidget* field, bool needsIndexRefreshOff);

  // Parts of the fill and the save.
  void SetHorizontalDial(float v);
  void SetVerticalDial(float d, float c);
  void showColour();
  void showSliderValues();
  // A section entry (a script of the script section) has no place, size or
  // rotation: a note takes the place of their fields (which keep the zeros
  // the insert dialog starts from) and of the dials.
  void showNoPlacement();
  void setTransformEditable(bool editable);
  void setSoundValuesLocked(bool locked);
  void fillKindValues(okn::EntryView e, const okn::props::PanelFields& f);
  okn::props::PanelFields fieldsShown() const;
  bool editableSelection() const;  // an object entry is selected and nothing runs
  void showSaved();

  QList<QWidget*> propertyFields() const;
  QWidget* values_;          // placement and kind panels; Frame2 takes their place
  okn::props::PanelFields sliderRotation_;  // the rotation the sliders set since the fill
  QWidget* placementFields_; // "Trans" and "Size"
  QLabel* noPlacement_;      // their note for a section entry
  bool combo3Shows_ = false; // Combo3 holds this entry's behaviour (or the user's choice)
  bool filling_ = false;     // the fill sets the fields: no edit
  SceneSession& session_;
};
