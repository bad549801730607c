#pragma once
// The "Parameter" tab of the main window: an object's placement and its
// kind-specific values. The selection handler List2_Click calls the fill
// steps below in its order; the frames keep the names the window uses.
#include <QWidget>

class MDIForm1;
class QFrame;
class QLineEdit;

class PropertyPanel : public QWidget {
  Q_OBJECT
 public:
  PropertyPanel(MDIForm1& form, QWidget* parent = nullptr);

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
  // The property save (`SaveValue_Click`), the "Yes" to "Save values?".
  void saveValues();

  QFrame *Frame2, *Frame3, *Frame4, *Frame8, *Frame9, *Frame10;
  QLineEdit* Text5;   // x of the position ("Trans")
  QLineEdit* Text17;  // the entry's name

 private:
  MDIForm1& form_;
};
