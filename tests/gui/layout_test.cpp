// At its fixed size of 800 x 570 the main window shows every control whole:
// inside the window, at least as large as its text needs, and not on top of
// a neighbour.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "harness.h"

using okn::guitest::Harness;

namespace {

// The visible controls that show a caption or take input.
QList<QWidget*> captionedControls(QWidget& window) {
  QList<QWidget*> out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)) out << w;
  }
  return out;
}

QRect inWindow(QWidget* w, QWidget& window) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void everyControlIsWholeAndApart() {
    for (int tab : {0, 1}) {
      Harness h;
      h.loadScene(okn::fixture::sampleScene());
      h.window->SSTab1->setCurrentIndex(tab);
      QCoreApplication::processEvents();
      QWidget& window = *h.window;
      QList<QWidget*> controls = captionedControls(window);
      QVERIFY(controls.size() > 15);
      for (QWidget* w : controls) {
        QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        QRect r = inWindow(w, window);
        QVERIFY2(window.rect().contains(r), qPrintable(name + " lies outside the window"));
        QSize need = w->minimumSizeHint();
        if (qobject_cast<QLineEdit*>(w)) need.setWidth(0);  // a field scrolls its text
        QVERIFY2(w->width() >= need.width() && w->height() >= need.height(),
                 qPrintable(QString("%1 is clipped: %2x%3, needs %4x%5")
                                .arg(name)
                                .arg(w->width())
                                .arg(w->height())
                                .arg(need.width())
                                .arg(need.height())));
        for (QWidget* other : controls)
          if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w))
            QVERIFY2(!r.intersects(inWindow(other, window)), qPrintable(name + " overlaps " + other->objectName()));
      }
    }
  }

  void everyStatusTextFits() {
    Harness h;
    for (const char* text : {"**** Working **** ", " ---- Ready ---- ", " **** Saved ****", " **** Deleted ****",
                             " ---- No Script ---- ", "--- Not Saved! ---"}) {
      h.window->setStatus(text, Qt::red);
      QVERIFY2(h.window->Status->width() >= h.window->Status->sizeHint().width(), text);
    }
  }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
