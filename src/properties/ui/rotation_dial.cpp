/*
 * Draws a round dial face of fixed size and, from its centre, each line given to setLines,
 * converting the lines' twip offsets to pixels. setLines stores the lines and schedules a repaint,
 * so the next paintEvent draws them.
 */
#include "properties/ui/rotation_dial.h"

#include <QPainter>

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

RotationDial::RotationDial(const char* name, int sizePx, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedSize(sizePx, sizePx);
}

void RotationDial::setLines(const okn::props::DialLines& lines) {
  lines_ = lines;
  update();
}

void RotationDial::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPointF c(width() / 2.0, height() / 2.0);
  // The face radius stays two pixels short of half the width, which keeps the outline inside the
  // widget.
  double face = width() / 2.0 - 2;
  p.setPen(QPen(palette().color(QPalette::Mid), 1));
  p.setBrush(palette().color(QPalette::Base));
  p.drawEllipse(c, face, face);
  // The two long lines form the pointer; the short one marks its side.
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const auto& l = lines_[k];
    p.setPen(QPen(k == 2 ? QColor(200, 0, 0) : palette().color(QPalette::WindowText), k == 2 ? 2 : 1.5));
    p.drawLine(c, c + QPointF(l.dx / kTwipsPerPixel, l.dy / kTwipsPerPixel));
  }
}
