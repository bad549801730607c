#pragma once
// The circuit from above (x to the right, z up): the track between the marker
// pairs, side A and side B of every pair, the track objects and the cameras.
#include <QString>
#include <QWidget>

#include "racing/circuit_picture.h"

class CircuitView : public QWidget {
  Q_OBJECT
 public:
  explicit CircuitView(QWidget* parent = nullptr);

  void setPicture(const okn::CircuitPicture& picture, const QString& caption);
  // No circuit to show; `note` says why.
  void clearPicture(const QString& note);

  const okn::CircuitPicture& picture() const { return picture_; }
  QString caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  okn::CircuitPicture picture_;
  QString caption_;
};
