#include "mainwindow/ui/scene_map_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using okn::map::Area;
using okn::map::Category;

namespace {
// Pixels between the scene's outermost objects and the window's edge after "Fit".
constexpr double kFitMargin = 36;
// Pixels per scene unit when the scene is a single point.
constexpr double kSinglePointScale = 20;
// The closest zoom, in pixels per scene unit, and how far "Fit" may be
// zoomed out.
constexpr double kMaxScale = 2000;
constexpr double kMinScaleOfFit = 0.05;
// A click hits an object this many pixels away from its centre.
constexpr double kHitRadius = 7;
// A selection this close to the window's edge is moved into view.
constexpr int kRevealMargin = 24;
// One key press zooms by this factor or pans by this part of the window.
constexpr double kKeyZoom = 1.25;
constexpr double kKeyPan = 0.125;
}  // namespace

SceneMapView::SceneMapView(QWidget* parent) : QWidget(parent) {
  setObjectName("SceneMap");
  setMouseTracking(true);
  setMinimumSize(200, 150);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  fitButton_ = new QPushButton("Fit", this);
  fitButton_->setObjectName("MapFit");
  fitButton_->setToolTip("Show the whole scene");
  fitButton_->setCursor(Qt::ArrowCursor);
  connect(fitButton_, &QPushButton::clicked, this, [this] { fit(); });
  makeSprites();
}

// A hidden map is built when it is first needed: a load or a rebuild
// behind another tab costs nothing here.
void SceneMapView::setIndex(const okn::SceneIndex* index, bool keepView) {
  index_ = index;
  stale_ = true;
  if (!keepView && isVisible())
    fit();
  else if (!keepView)
    followFit_ = true;  // fitted when it shows
  update();
}

const okn::map::SceneMap& SceneMapView::sceneMap() const {
  if (stale_) {
    map_ = index_ ? okn::map::SceneMap(*index_) : okn::map::SceneMap();
    stale_ = false;
  }
  return map_;
}

void SceneMapView::setSelectedEntry(int entry) {
  selected_ = entry;
  revealSelected();
  update();
}

void SceneMapView::fit() {
  // The fitted view follows every later size (the first show, a relayout)
  // until the user zooms or pans.
  followFit_ = true;
  auto bounds = sceneMap().bounds();
  if (!bounds) {
    centreX_ = centreZ_ = 0;
    scale_ = kSinglePointScale;
    update();
    return;
  }
  double w = static_cast<double>(bounds->maxX) - bounds->minX;
  double h = static_cast<double>(bounds->maxZ) - bounds->minZ;
  // The legend strip along the bottom covers part of the window.
  double legend = legendHeight();
  double roomX = std::max(1.0, width() - 2 * kFitMargin), roomZ = std::max(1.0, height() - legend - 2 * kFitMargin);
  if (w <= 0 && h <= 0)
    scale_ = kSinglePointScale;
  else
    scale_ = std::min(w > 0 ? roomX / w : kMaxScale, h > 0 ? roomZ / h : kMaxScale);
  scale_ = std::clamp(scale_, 1e-300, kMaxScale);
  centreX_ = bounds->minX + w / 2;
  centreZ_ = bounds->minZ + h / 2 - legend / 2 / scale_;
  update();
}

// ---- view ----

QPointF SceneMapView::toWidget(double x, double z) const {
  return {width() / 2.0 + (x - centreX_) * scale_, height() / 2.0 - (z - centreZ_) * scale_};
}

std::pair<double, double> SceneMapView::toScene(QPointF p) const {
  return {centreX_ + (p.x() - width() / 2.0) / scale_, centreZ_ - (p.y() - height() / 2.0) / scale_};
}

Area SceneMapView::visibleArea(double marginPx) const {
  auto [x0, z1] = toScene(QPointF(-marginPx, -marginPx));
  auto [x1, z0] = toScene(QPointF(width() + marginPx, height() + marginPx));
  return {static_cast<float>(x0), static_cast<float>(z0), static_cast<float>(x1), static_cast<float>(z1)};
}

std::optional<QPoint> SceneMapView::pointOf(int entry) const {
  const okn::map::MapItem* m = sceneMap().itemOfEntry(entry);
  if (!m) return std::nullopt;
  // Far outside the window when zoomed in: kept within what a QPoint holds.
  auto pixel = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9)); };
  QPointF p = toWidget(m->x, m->z);
  return QPoint(pixel(p.x()), pixel(p.y()));
}

std::optional<int> SceneMapView::entryAtPoint(QPointF p) const {
  auto [x, z] = toScene(p);
  return sceneMap().entryAt(static_cast<float>(x), static_cast<float>(z), static_cast<float>(kHitRadius / scale_));
}

void SceneMapView::zoomAround(QPointF p, double factor) {
  followFit_ = false;
  auto [x, z] = toScene(p);
  scale_ *= factor;
  clampScale();
  // Keep the scene point under the pointer where it was.
  centreX_ = x - (p.x() - width() / 2.0) / scale_;
  centreZ_ = z + (p.y() - height() / 2.0) / scale_;
  update();
}

void SceneMapView::clampScale() {
  double lowest = kSinglePointScale * kMinScaleOfFit;
  if (auto b = sceneMap().bounds()) {
    double span = std::max({static_cast<double>(b->maxX) - b->minX, static_cast<double>(b->maxZ) - b->minZ, 1e-30});
    lowest = std::min(lowest, kMinScaleOfFit * std::max(width(), height()) / span);
  }
  scale_ = std::clamp(scale_, lowest, kMaxScale);
}

void SceneMapView::revealSelected() {
  // Hidden, the size is not known yet: the fit on showing decides.
  if (!isVisible() || width() <= 0 || height() <= 0) return;
  std::optional<QPoint> p = pointOf(selected_);
  if (!p) return;
  if (rect().adjusted(kRevealMargin, kRevealMargin, -kRevealMargin, -kRevealMargin).contains(*p)) return;
  const okn::map::MapItem* m = sceneMap().itemOfEntry(selected_);
  centreX_ = m->x;
  centreZ_ = m->z;
}

// ---- events ----

void SceneMapView::resizeEvent(QResizeEvent*) {
  fitButton_->adjustSize();
  fitButton_->move(width() - fitButton_->width() - 8, 8);
  if (followFit_) {
    fit();
    revealSelected();
  }
}

void SceneMapView::showEvent(QShowEvent*) {
  if (followFit_) {
    fit();
    revealSelected();
  }
}

void SceneMapView::wheelEvent(QWheelEvent* e) {
  double steps = e->angleDelta().y() / 120.0;
  if (steps != 0) zoomAround(e->position(), std::pow(1.25, steps));
  e->accept();
}

// "+" and "-" zoom around the centre, the arrow keys pan, Home fits.
void SceneMapView::keyPressEvent(QKeyEvent* e) {
  QPointF centre(width() / 2.0, height() / 2.0);
  switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomAround(centre, kKeyZoom); break;
    case Qt::Key_Minus: zoomAround(centre, 1 / kKeyZoom); break;
    case Qt::Key_Home: fit(); break;
    case Qt::Key_Left: centreX_ -= kKeyPan * width() / scale_; break;
    case Qt::Key_Right: centreX_ += kKeyPan * width() / scale_; break;
    case Qt::Key_Up: centreZ_ += kKeyPan * height() / scale_; break;
    case Qt::Key_Down: centreZ_ -= kKeyPan * height() / scale_; break;
    default: QWidget::keyPressEvent(e); return;
  }
  if (e->key() != Qt::Key_Home) followFit_ = false;
  update();
}

void SceneMapView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragging_ = false;
  pressPos_ = e->position().toPoint();
  lastDragPos_ = e->position();
}

void SceneMapView::mouseMoveEvent(QMouseEvent* e) {
  if (!pressed_) return;
  if (!dragging_ && (e->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
    return;
  if (!dragging_) setCursor(Qt::ClosedHandCursor);
  dragging_ = true;
  followFit_ = false;
  QPointF d = e->position() - lastDragPos_;
  lastDragPos_ = e->position();
  centreX_ -= d.x() / scale_;
  centreZ_ += d.y() / scale_;
  update();
}

void SceneMapView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    unsetCursor();
    return;
  }
  if (std::optional<int> hit = entryAtPoint(e->position())) emit entryClicked(*hit);
}

bool SceneMapView::event(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QWidget::event(e);
  auto* help = static_cast<QHelpEvent*>(e);
  std::optional<int> hit = entryAtPoint(help->pos());
  if (hit)
    QToolTip::showText(help->globalPos(), toolTipFor(*hit), this);
  else
    QToolTip::hideText();
  return true;
}

QString SceneMapView::nameOf(int entry) const {
  const std::string raw(index_->entries[entry].name());
  return decode_ ? decode_(raw) : QString::fromStdString(raw);
}

QString SceneMapView::toolTipFor(int entry) const {
  okn::EntryView e = index_->entries[entry];
  auto num = [](float v) { return QString::number(static_cast<double>(v)); };
  QString name = nameOf(entry);
  QString where = "x " + num(*e.posX()) + (e.posY() ? ", y " + num(*e.posY()) : QString()) + ", z " + num(*e.posZ());
  const char* kind = okn::map::categoryName(sceneMap().itemOfEntry(entry)->category);
  return QString("%1\nentry %2, %3\n%4").arg(name).arg(entry).arg(kind, where);
}
