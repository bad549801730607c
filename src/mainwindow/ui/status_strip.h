#pragma once
// The strip at the bottom of the main window: the status line, a short note
// beside it (the selected entry's number, a search that found nothing, what
// was deleted), the scene's path, "SAVED", and the progress panel. It shows
// what the session says; no pane reaches its controls.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class SceneSession;

class StatusStrip : public QWidget {
  Q_OBJECT
 public:
  StatusStrip(SceneSession& session, QWidget* parent);

  void setStatus(const QString& text, const QColor& colour);
  void setStatusNote(const QString& text);
  void setScenePath(const QString& path);

  // While a package is applied, the captions Label3(1) (its title) and
  // Label3(2) (the current step) take the place of the name field in the
  // progress panel, and the bar shows the package's steps.
  void startCaptions();
  void setCaption(int index, const QString& text);  // index 1 or 2; an empty text hides it
  void setProgress(int value);
  void endCaptions();

  // ---- controls ----
  QLabel *Status, *StatusNote, *Label4, *Label1;
  QFrame* Frame1;  // progress panel
  QProgressBar* ProgressBar1;
  QLineEdit *Text24, *Text25;

 private:
  void buildProgressPanel();
  void connectSession(SceneSession& session);
  void startWork();
  void endWork();
  void showProgress(int maximum, int value);
  void hideProgress();

  // What a long command put aside: the status line and whether the progress
  // panel showed, given back when it ends (commands may nest).
  struct Kept {
    QString status;
    QColor colour;
    bool panelShown;
  };
  std::vector<Kept> work_;
  // What a short command's progress put aside: the captions and visibility.
  QList<QLabel*> captions_;
  QStringList keptCaptions_;
  std::vector<bool> progressShown_;
  QLabel* packageCaptions_[2] = {};  // Label3(1) and Label3(2)
};
