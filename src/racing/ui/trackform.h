#pragma once
// The circuit dialog: chooses the source scene and the check file and starts
// the two circuit operations of the main window. It holds only its fields;
// the paths live in the main window (trackfile, checkfile).
#include <QDialog>
#include <array>

#include "racing/track_points.h"

class MDIForm1;
class CircuitView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class trackform : public QDialog {
  Q_OBJECT
 public:
  explicit trackform(MDIForm1& main);

  QGroupBox *Frame1, *Frame2;  // "Transform TrackPoint", "Insert into check.bin"
  QLabel *Label1, *Label2;
  QLineEdit *Text1, *Text2;  // the paths, shown only
  QLineEdit *Text3, *Text4;  // counter boxes of Transform and Put Track
  QPushButton *Browse, *Command1, *Command2, *Command3, *Command4;
  std::array<QLabel*, 2> Label3{};  // "Progress" of Transform (0) and Put Track (1)
  QProgressBar *ProgressBar2, *ProgressBar1;  // Transform, Put Track
  CircuitView* circuitView;
  // Beside "Transform": how many objects it will move (or moved).
  QLabel* TransformMoves;

  // Shows the main window's trackfile and checkfile in the path boxes.
  void showPaths();
  // Hides the progress label, counter box and bar of Transform (0) or Put Track (1).
  void showProgress(int which, bool shown);
  // The source's circuit as it stands: what a transform would move.
  void previewSource();
  // The circuit of a transform's result, before or after it.
  void showCircuit(const okn::TransformResult& r, bool after);
  // Back above the main window, after a box or file dialog of its own.
  void comeForward();

  void Browse_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  struct GroupNames {
    const char *title, *frame, *label, *labelText, *path, *browse, *run, *runText, *progress, *counter, *bar;
  };
  QGroupBox* buildGroup(const GroupNames& n, QLabel*& label, QLineEdit*& path, QPushButton*& browse, QPushButton*& run,
                        QLabel*& progress, QLineEdit*& counter, QProgressBar*& bar);
  // Runs an operation of the main window with the buttons locked.
  template <class F>
  void running(F&& operation);
  std::string sourceStart() const;
  std::string checkStart() const;

  MDIForm1& main_;
  bool running_ = false;
};
