#pragma once
// The window while a long command runs: the busy flag that keeps the other
// handlers out, the hourglass, "**** Working ****" and the progress panel.
// Everything is put back when the scope ends, however it ends.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include "mainwindow/ui/mdiform1.h"

class BusyScope {
 public:
  explicit BusyScope(MDIForm1& w)
      : w_(w), status_(w.Status->text()), colour_(w.Status->palette().color(QPalette::WindowText)) {
    w.VFL_Blocked = true;
    w.setStatus("**** Working **** ", QColor(255, 0, 0));
    w.progressStep = 0;
    w.ProgressBar1->setValue(0);
    w.Frame1->show();
    w.platform.setWaitCursor(true);
  }
  // The status line says again what it said before; a command that went
  // through says what it did afterwards.
  ~BusyScope() {
    w_.setStatus(status_, colour_);
    w_.platform.setWaitCursor(false);
    w_.Frame1->hide();
    w_.VFL_Blocked = false;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  MDIForm1& w_;
  QString status_;
  QColor colour_;
};
