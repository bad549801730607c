// At its opening size of 800 x 570, and when it has grown, the main window
// shows every control whole: inside the window, at least as large as its
// text needs, and not on top of a neighbour; also with the script's find bar
// open.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "harness.h"
#include "scripts/ui/script_find_bar.h"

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

// Every captioned control of `window` whole, inside it and apart.
void checkControls(QWidget& window, const QString& where) {
  QList<QWidget*> controls = captionedControls(window);
  QVERIFY(controls.size() > 15);
  for (QWidget* w : controls) {
    QString name = (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName()) + where;
    QRect r = inWindow(w, window);
    QVERIFY2(window.rect().contains(r), qPrintable(name + " lies outside the window"));
    QSize need = w->minimumSizeHint();
    if (qobject_cast<QLineEdit*>(w)) need.setWidth(0);  // a field scrolls its text
    if (w->objectName() == "Label4") need.setWidth(0);   // the scene's path gives way; its tool tip holds it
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

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void everyControlIsWholeAndApart() {
    for (QSize size : {QSize(800, 570), QSize(1600, 1000)})
      for (int tab : {0, 1})
        for (bool findBar : {false, true}) {
          Harness h;
          h.loadScene(okn::fixture::sampleScene());
          h.window->resize(size);
          h.window->SSTab1->setCurrentIndex(tab);
          if (findBar) h.window->findChild<ScriptFindBar*>()->open();
          QCoreApplication::processEvents();
          QCOMPARE(h.window->size(), size);
          const QString where = QString(" at %1x%2, tab %3%4")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(tab)
                                    .arg(findBar ? ", find bar open" : "");
          checkControls(*h.window, where);
          if (QTest::currentTestFailed()) return;
        }
  }

  // While a package is applied, its title and step stand whole in the
  // progress panel beside a long scene path, which gives way.
  void aPackagesCaptionsStandWholeBesideALongPath() {
    Harness h;
    h.loadScene(okn::fixture::sampleScene());
    StatusStrip& strip = *h.window->statusStrip;
    const QString path = "/home/modder/" + QString("a long folder name/").repeated(8) + "scene2.bin";
    strip.setScenePath(path);
    strip.startCaptions();
    strip.setCaption(1, "Harbour Pack");
    strip.setCaption(2, "  ---  scene2.bin ---");
    QCoreApplication::processEvents();
    QCOMPARE(h.window->size(), QSize(800, 570));
    QCOMPARE(strip.Label4->toolTip(), path);
    checkControls(*h.window, " with a package's captions");
    for (const char* name : {"Label3(1)", "Label3(2)"})
      QVERIFY2(strip.findChild<QLabel*>(name)->isVisible(), name);
    QVERIFY(!strip.Text25->isVisible());

    strip.endCaptions();
    for (const char* name : {"Label3(1)", "Label3(2)"})
      QVERIFY2(!strip.findChild<QLabel*>(name)->isVisible(), name);
    QVERIFY(strip.Text25->isVisible());
  }

  void everyStatusTextFits() {
    Harness h;
    for (const char* text : {"**** Working **** ", " ---- Ready ---- ", " **** Saved ****", " **** Deleted ****",
                             " ---- No Script ---- ", "--- Not Saved! ---"}) {
      h.window->setStatus(text, Qt::red);
      QVERIFY2(h.window->statusStrip->Status->width() >= h.window->statusStrip->Status->sizeHint().width(), text);
    }
  }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
