// The panel's frames without their fields yet: the fill steps do nothing but
// show and hide the frames, and the save only clears the unsaved flag.
#include "properties/ui/property_panel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>

#include "mainwindow/ui/mdiform1.h"

namespace {
QFrame* frame(const char* name, QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}
}  // namespace

PropertyPanel::PropertyPanel(MDIForm1& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("PropertyPanel");
  Frame2 = frame("Frame2", this);
  Frame3 = frame("Frame3", this);
  Frame4 = frame("Frame4", this);
  Frame8 = frame("Frame8", this);
  Frame9 = frame("Frame9", this);
  Frame10 = frame("Frame10", this);
  Text5 = new QLineEdit(this);
  Text5->setObjectName("Text5");
  Text17 = new QLineEdit(this);
  Text17->setObjectName("Text17");
  Text17->setReadOnly(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Text17, 0, 0);
  grid->addWidget(Text5, 0, 1);
  grid->addWidget(Frame4, 1, 0);
  grid->addWidget(Frame2, 1, 1);
  for (QFrame* f : {Frame3, Frame8, Frame9, Frame10}) grid->addWidget(f, 2, 0, 1, 2);
  grid->setRowStretch(2, 1);
}

void PropertyPanel::hideKindPanels() {
  for (QFrame* f : {Frame2, Frame3, Frame8, Frame9, Frame10}) f->hide();
}

void PropertyPanel::fillLightFields(int) {}

void PropertyPanel::choosePanels(int) {
  for (QFrame* f : {Frame3, Frame8, Frame9, Frame10}) f->hide();
}

void PropertyPanel::showNoData(int i) {
  Frame2->show();
  Frame4->hide();
  Text17->setText(form_.fromScene(form_.index.entries[i].name));
}

void PropertyPanel::fillEntry(int) {
  Frame2->hide();
  Frame4->show();
}

void PropertyPanel::resetFieldColours() {}

void PropertyPanel::saveValues() { form_.FlagValueSave = false; }
