/*
 * Builds the About dialog: a large bold title, the version line and a description stacked above a
 * right-aligned row of OK and System Info buttons. OK accepts the dialog. System Info shows a
 * message through the platform, titled with this dialog's window title.
 */
#include "mainwindow/ui/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(okn::Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
  setObjectName("frmAbout");
  setWindowTitle("About Ostrakon");
  auto* v = new QVBoxLayout(this);
  auto* title = new QLabel("Ostrakon", this);
  title->setObjectName("lblTitle");
  QFont big = title->font();
  // The title is six points above the label's own font size, so it scales with the user's font.
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  v->addWidget(title);
  auto* version = new QLabel("Version 5.0", this);
  version->setObjectName("lblVersion");
  v->addWidget(version);
  auto* description = new QLabel("Editor for the missions of the game: scenes, scripts, objects,\n"
                                  "ADDin packages and racing circuits.",
                                  this);
  description->setObjectName("lblDescription");
  v->addWidget(description);
  auto* buttons = new QHBoxLayout;
  // The stretch pushes both buttons to the right edge.
  buttons->addStretch(1);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  // As the default button, OK is pressed by Enter.
  ok->setDefault(true);
  auto* sysInfo = new QPushButton("&System Info...", this);
  sysInfo->setObjectName("cmdSysInfo");
  buttons->addWidget(ok);
  buttons->addWidget(sysInfo);
  v->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(sysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::cmdSysInfo_Click() {
  // This system has no system-information program to start.
  platform_.message("System-Informationen sind augenblicklich nicht verfügbar.", windowTitle().toStdString(),
                    okn::Buttons::Ok, "No system-information program was found on this computer.");
}
