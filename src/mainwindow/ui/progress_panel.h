#pragma once
// The progress frame of the main window used by a short command: its
// captions are cleared and the bar set to the command's own range while the
// object lives, and put back afterwards for the index rebuild.
#include <QLabel>
#include <QProgressBar>
#include <QStringList>

#include "mainwindow/ui/mdiform1.h"

class ProgressPanel {
 public:
  ProgressPanel(MDIForm1& w, int maximum, int value)
      : w_(w), captions_(w.Frame1->findChildren<QLabel*>()), wasShown_(w.Frame1->isVisible()) {
    for (QLabel* l : captions_) {
      kept_ << l->text();
      l->clear();
    }
    w.ProgressBar1->setRange(0, maximum);
    w.ProgressBar1->setValue(value);
    w.Frame1->show();
  }
  ~ProgressPanel() {
    for (int k = 0; k < captions_.size(); ++k) captions_[k]->setText(kept_[k]);
    w_.ProgressBar1->setRange(0, kRebuildSteps);
    w_.Frame1->setVisible(wasShown_);
  }
  ProgressPanel(const ProgressPanel&) = delete;
  ProgressPanel& operator=(const ProgressPanel&) = delete;

  void step(int n) {
    w_.ProgressBar1->setValue(n);
    w_.platform.yield();
  }

 private:
  static constexpr int kRebuildSteps = 51;  // the range of the index rebuild
  MDIForm1& w_;
  QList<QLabel*> captions_;
  QStringList kept_;
  bool wasShown_;
};
