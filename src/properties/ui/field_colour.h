#pragma once
// The text colour of a value field: red once it is edited, the window-text
// colour again when it is saved or the edit is dropped.
#include <QColor>
#include <QPalette>
#include <QWidget>

inline void setTextColour(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Text, c);
  pal.setColor(QPalette::ButtonText, c);
  pal.setColor(QPalette::WindowText, c);
  w->setPalette(pal);
}
