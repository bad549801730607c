#pragma once
// The window while a long command runs: the busy flag that keeps the other
// handlers out, the hourglass, and with the progress panel also "**** Working
// ****" in the status line. Everything is put back when the scope ends,
// however it ends; a scope inside another leaves the outer one's state.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include "mainwindow/ui/mdiform1.h"

class BusyScope {
 public:
  enum Shows { ProgressPanel, PointerOnly, FlagOnly };

  explicit BusyScope(MDIForm1& w, Shows shows = ProgressPanel)
      : w_(w),
        shows_(shows),
        outer_(!w.VFL_Blocked),
        panelShown_(w.Frame1->isVisible()),
        status_(w.Status->text()),
        colour_(w.Status->palette().color(QPalette::WindowText)) {
    w.VFL_Blocked = true;
    if (shows == ProgressPanel) {
      w.setStatus("**** Working **** ", QColor(255, 0, 0));
      w.progressStep = 0;
      w.ProgressBar1->setValue(0);
      w.Frame1->show();
    }
    if (shows != FlagOnly && pointerHolders_++ == 0) w.platform.setWaitCursor(true);
  }
  // The status line says again what it said before; a command that went
  // through says what it did afterwards.
  ~BusyScope() {
    if (shows_ == ProgressPanel) {
      w_.setStatus(status_, colour_);
      w_.Frame1->setVisible(panelShown_);
    }
    if (shows_ != FlagOnly && --pointerHolders_ == 0) w_.platform.setWaitCursor(false);
    if (outer_) w_.VFL_Blocked = false;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  MDIForm1& w_;
  Shows shows_;
  bool outer_, panelShown_;
  QString status_;
  QColor colour_;
  static inline int pointerHolders_ = 0;  // scopes that show the hourglass now
};
