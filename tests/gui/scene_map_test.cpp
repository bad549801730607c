// The "Map" tab: clicks select entries, the selection is ringed, objects
// without positions stay off the map, and the map follows deletions and
// values saved in place; zoom, pan and the keys keep their promises.
#include <QHelpEvent>
#include <cstdlib>
#include <QToolTip>
#include <QWindow>

#include "harness.h"
#include "mainwindow/ui/scene_map_view.h"
#include "properties/ui/property_panel.h"

using okn::guitest::Harness;
using namespace okn::fixture;

namespace {

Placement at(float x, float z) {
  Placement p;
  p.x = x;
  p.z = z;
  return p;
}

// Entries: 0 Lamp, 1 Bell, 2 Sector (no position), 3 Thomas, 4 Box, 5 Far,
// then the script "Start".
okn::Bytes mapScene() {
  return scene({objectSection({lightObject("Lamp", at(0, 0), 1, 1, 1, 2), soundObject("Bell", at(40, 0), "b.wav", 3, {1, 1, 1, 1, 1}),
                               untypedObject("Sector"), modelObject("Thomas", "t.i3d", at(0, 30)),
                               modelObject("Box", "box.i3d", at(40, 30)), modelObject("Far", "far.i3d", at(-20, -10))}),
                definitionSection({definition("Thomas", 27, humanData(4, 3, 0.5f, 80, "end\r\n")),
                                   definition("Box", 35, thingData(5, 2))}),
                scriptSection({gameScript("Start", "end\r\n")})});
}

// The Map tab shown and laid out: the window is on screen at the size its
// platform window has, and the map fills its page. Waits on that, not on a
// number of event passes, so a late relayout on a busy machine comes first.
SceneMapView* showMap(Harness& h) {
  auto* map = h.window->findChild<SceneMapView*>("SceneMap");
  h.window->SSTab1->setCurrentWidget(map);
  bool settled = QTest::qWaitForWindowExposed(h.window.get()) && QTest::qWaitFor([&] {
    QWidget* page = map->parentWidget();
    QWindow* handle = h.window->windowHandle();
    return map->isVisible() && handle && handle->geometry().size() == h.window->size() &&
           map->geometry() == page->contentsRect();
  });
  if (!settled) QTest::qFail("the map tab was not laid out in time", __FILE__, __LINE__);
  return map;
}

QColor pixel(SceneMapView* map, QPoint p) { return map->grab().toImage().pixelColor(p); }

// Turns the wheel forward (zoom in) by `notches` with the pointer at `at`.
void turnWheel(SceneMapView* map, QPoint at, int notches) {
  for (int k = 0; k < notches; ++k) {
    QWheelEvent wheel(QPointF(at), map->mapToGlobal(QPointF(at)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map, &wheel);
  }
}

// Pixels in the colour of the selection ring and its caption.
int highlightPixels(SceneMapView* map) {
  QImage image = map->grab().toImage();
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == SceneMapView::kHighlight;
  return n;
}

// Where the selection ring passes: right of the marker's centre.
QPoint onRing(QPoint centre) { return centre + QPoint(9, 0); }

}  // namespace

class SceneMapTest : public QObject {
  Q_OBJECT
 private slots:
  void isTheThirdTab() {
    Harness h;
    QCOMPARE(h.window->SSTab1->count(), 3);
    QCOMPARE(h.window->SSTab1->tabText(2), QString("Map"));
  }

  void aClickSelectsTheEntryDrawnThere() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    for (int entry : {0, 1, 3, 4, 5}) {
      std::optional<QPoint> p = map->pointOf(entry);
      QVERIFY(p && map->rect().contains(*p));
      QTest::mouseClick(map, Qt::LeftButton, {}, *p + QPoint(2, -1));
      QCOMPARE(h.window->lists->List2->listIndex(), entry);
      // The selection handler ran for it: the panel shows its name.
      QCOMPARE(h.window->properties->Text17->text(), QString::fromStdString(std::string(h.window->index.entries[entry].name())));
      QCOMPARE(map->selectedEntry(), entry);
    }
    // A click on empty ground keeps the selection.
    QTest::mouseClick(map, Qt::LeftButton, {}, *map->pointOf(5) + QPoint(0, -60));
    QCOMPARE(h.window->lists->List2->listIndex(), 5);
  }

  void theSelectedEntryIsRinged() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    QPoint box = *map->pointOf(4), lamp = *map->pointOf(0);
    QVERIFY(pixel(map, onRing(box)) != SceneMapView::kHighlight);
    h.select(4);
    QCOMPARE(pixel(map, onRing(box)), SceneMapView::kHighlight);
    h.select(0);
    QCOMPARE(pixel(map, onRing(lamp)), SceneMapView::kHighlight);
    QVERIFY(pixel(map, onRing(box)) != SceneMapView::kHighlight);
  }

  void aSelectionOutsideTheWindowIsMovedIntoView() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    QPoint lamp = *map->pointOf(0);
    turnWheel(map, lamp, 12);  // far in around the lamp
    QVERIFY(!map->rect().contains(*map->pointOf(4)));
    h.select(4);
    QVERIFY(map->rect().contains(*map->pointOf(4)));
  }

  void objectsWithoutPositionsAreNotDrawn() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    std::vector<int> drawn;
    for (const auto& item : map->sceneMap().items()) drawn.push_back(item.entry);
    QCOMPARE(drawn, (std::vector<int>{0, 1, 3, 4, 5}));
    // Selecting one draws no ring anywhere, after a placed one had one.
    h.select(5);
    QVERIFY(highlightPixels(map) > 0);
    for (int unplaced : {2, 6}) {
      h.select(unplaced);
      QCOMPARE(map->selectedEntry(), -1);
      QCOMPARE(highlightPixels(map), 0);
    }
  }

  // The map of a scene loaded behind another tab is made when the tab
  // shows: the new scene's objects, fitted, with its selection.
  void aSceneLoadedBehindAnotherTabShowsWhenTheMapDoes() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    h.window->SSTab1->setCurrentIndex(0);
    h.loadScene(scene({objectSection({modelObject("North", "n.i3d", at(500, 900)),
                                      modelObject("South", "s.i3d", at(500, -900))})}),
                "other.bin");
    h.select(1);
    QCOMPARE(map->selectedEntry(), 1);
    showMap(h);
    QCOMPARE(map->sceneMap().items().size(), 2u);
    for (int entry : {0, 1}) QVERIFY(map->rect().contains(*map->pointOf(entry)));
    QCOMPARE(pixel(map, onRing(*map->pointOf(1))), SceneMapView::kHighlight);
  }

  void followsADeletionWithoutMovingTheView() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    QPoint lamp = *map->pointOf(0), far = *map->pointOf(5);
    h.select(4);
    h.window->lists->Command1->click();  // Delete "Box"
    QCOMPARE(h.window->index.entries[4].name(), std::string("Far"));
    QCOMPARE(map->sceneMap().items().size(), 4u);
    QCOMPARE(*map->pointOf(0), lamp);
    QCOMPARE(*map->pointOf(4), far);
    QTest::mouseClick(map, Qt::LeftButton, {}, far);
    QCOMPARE(h.window->lists->List2->listIndex(), 4);
    QCOMPARE(h.window->properties->Text17->text(), QString("Far"));
  }

  void aPropertySaveMovesTheObject() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    QPoint before = *map->pointOf(3);
    h.window->SSTab1->setCurrentIndex(1);
    h.select(3);
    PropertyPanel* panel = h.window->properties;
    panel->Text5->setText("20");  // x of Thomas, from 0
    panel->SaveValue->click();
    QCOMPARE(*h.window->index.entries[3].posX(), 20.0f);
    map = showMap(h);
    QPoint after = *map->pointOf(3), box = *map->pointOf(4);  // Box stands at x 40
    QCOMPARE(after.y(), before.y());
    QVERIFY(std::abs(after.x() - (before.x() + box.x()) / 2) <= 1);
  }

  void wheelZoomsAroundThePointerADragPansWithoutSelectingAndKeysToo() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    QPoint bell = *map->pointOf(1), lamp = *map->pointOf(0);
    turnWheel(map, bell, 2);
    QVERIFY((*map->pointOf(1) - bell).manhattanLength() <= 1);
    QVERIFY((*map->pointOf(0) - bell).manhattanLength() > (lamp - bell).manhattanLength());

    int selected = h.window->lists->List2->listIndex();
    QPoint from = *map->pointOf(1), by(-30, 25);
    QTest::mousePress(map, Qt::LeftButton, {}, from);
    QTest::mouseMove(map, from + by / 2);
    QTest::mouseMove(map, from + by);
    QTest::mouseRelease(map, Qt::LeftButton, {}, from + by);
    QVERIFY((*map->pointOf(1) - (from + by)).manhattanLength() <= 1);
    QCOMPARE(h.window->lists->List2->listIndex(), selected);  // not 1, where the drag began

    map->findChild<QPushButton*>("MapFit")->click();
    QCOMPARE(*map->pointOf(0), lamp);

    // The keys: an arrow pans that way, "+" zooms in, Home fits again.
    QTest::keyClick(map, Qt::Key_Right);
    QVERIFY(map->pointOf(0)->x() < lamp.x());
    QTest::keyClick(map, Qt::Key_Plus);
    QTest::keyClick(map, Qt::Key_Home);
    QCOMPARE(*map->pointOf(0), lamp);
  }

  // Until the user zooms or pans, every new size fits the scene again (a
  // relayout after the first show included); afterwards a resize keeps the
  // user's view, and Fit follows sizes again.
  void keepsFittingOnResizeUntilTheUserZoomsOrPans() {
    okn::SceneIndex idx;
    for (auto [x, z] : {std::pair{0.0f, 0.0f}, {40.0f, 30.0f}}) {
      okn::EntryValues e;
      e.name = "Post";
      e.posX = x;
      e.posZ = z;
      idx.entries.push_back(e);
    }
    QWidget frame;  // a parent, so that a resize reaches the map at once
    frame.resize(900, 700);
    auto* map = new SceneMapView(&frame);
    map->setIndex(&idx, false);
    map->setGeometry(0, 0, 300, 250);
    frame.show();
    // A fitted view of the current size, worked out on a view of its own.
    auto fitted = [&idx](QSize size) {
      QWidget other;
      auto* view = new SceneMapView(&other);
      other.resize(900, 700);
      other.show();
      view->setGeometry(QRect(QPoint(0, 0), size));
      view->setIndex(&idx, false);
      return std::pair{*view->pointOf(0), *view->pointOf(1)};
    };
    auto shown = [map] { return std::pair{*map->pointOf(0), *map->pointOf(1)}; };

    map->setGeometry(0, 0, 640, 480);  // a relayout after the first show
    QCOMPARE(shown(), fitted({640, 480}));

    turnWheel(map, *map->pointOf(0), 1);
    auto zoomed = shown();
    map->setGeometry(0, 0, 700, 480);  // the same scene point stays at the centre
    QCOMPARE(shown(), (std::pair{zoomed.first + QPoint(30, 0), zoomed.second + QPoint(30, 0)}));

    map->findChild<QPushButton*>("MapFit")->click();
    map->setGeometry(0, 0, 500, 400);
    QCOMPARE(shown(), fitted({500, 400}));

    QTest::keyClick(map, Qt::Key_Left);  // a pan by key counts as well
    auto panned = shown();
    map->setGeometry(0, 0, 520, 400);
    QCOMPARE(shown(), (std::pair{panned.first + QPoint(10, 0), panned.second + QPoint(10, 0)}));
  }

  // Values far out (a damaged or odd scene) draw at any zoom without hanging.
  void objectsFarOutDrawAtTheClosestZoom() {
    okn::SceneIndex idx;
    for (float v : {1e30f, -1e30f, 0.0f}) {
      okn::EntryValues e;
      e.name = "Far";
      e.posX = e.posZ = v;
      idx.entries.push_back(e);
    }
    SceneMapView map;
    map.resize(400, 300);
    map.show();
    map.setIndex(&idx, false);
    QPoint far = *map.pointOf(0);
    turnWheel(&map, far, 400);
    QVERIFY(!map.grab().isNull());
  }

  void theToolTipNamesTheObject() {
    Harness h;
    h.loadScene(mapScene());
    SceneMapView* map = showMap(h);
    QPoint thomas = *map->pointOf(3);
    QHelpEvent help(QEvent::ToolTip, thomas, map->mapToGlobal(thomas));
    QCoreApplication::sendEvent(map, &help);
    QVERIFY2(QToolTip::text().startsWith("Thomas\nentry 3, person"), qPrintable(QToolTip::text()));
  }
};

QTEST_MAIN(SceneMapTest)
#include "scene_map_test.moc"
