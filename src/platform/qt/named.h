#pragma once
// Gives a control the name it is found by (the name the scene editor has
// always given it), and hands it back, so that it can be named where it is made.
#include <QObject>

namespace okn {

template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace okn
