#pragma once
// A rotation dial: three lines from the centre of a small picture, as the
// dial geometry gives them in twips (15 to a pixel).
#include <QWidget>

#include "properties/dials.h"

class RotationDial : public QWidget {
  Q_OBJECT
 public:
  RotationDial(const char* name, int sizePx, QWidget* parent = nullptr);
  void setLines(const okn::props::DialLines& lines);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  okn::props::DialLines lines_{};
};
