#pragma once
// The About box: product name, version, OK and a button for the system
// information program (none exists here, so it says so).
#include <QDialog>

#include "platform/platform.h"

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  frmAbout(okn::Platform& platform, QWidget* parent = nullptr);
  void cmdSysInfo_Click();

 private:
  okn::Platform& platform_;
};
