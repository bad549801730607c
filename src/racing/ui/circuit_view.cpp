/*
 * Draws a circuit picture from above in a Qt widget. TopDown fits every marker point and item into
 * the drawing area at one scale for both axes. The draw helpers map through it for the grid, the
 * track surface, the pair markers with row numbers, the items and the scale bar. paintEvent lays
 * out a caption line at the top, a legend line at the bottom and the drawing area between them. It
 * shows only the caption as a centred note when the picture holds nothing. setPicture and
 * clearPicture store the data and ask for a repaint.
 */
#include "racing/ui/circuit_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "mainwindow/scene_map.h"

namespace {

const QColor kSideA(31, 111, 209), kSideB(224, 123, 0), kTrack(226, 228, 232), kGrid(238, 238, 238),
    kCamera(214, 39, 40);

// Roles of one group share a colour, and the legend shows each group by one of its roles.
QColor roleColour(okn::TrackRole r) {
  using R = okn::TrackRole;
  switch (r) {
    case R::EdgeA:
    case R::EdgeB: return QColor(64, 64, 64);
    case R::Middle1:
    case R::Middle2:
    case R::MiddleShifted: return QColor(46, 157, 68);
    case R::OuterA:
    case R::OuterB: return QColor(142, 68, 173);
    case R::Coded: return QColor(19, 141, 144);
    case R::Camera: return kCamera;
  }
  return Qt::black;
}

// Maps scene x/z into a rectangle, same scale in both axes, z pointing up.
class TopDown {
 public:
  // Needs at least one point, because the minmax results are dereferenced. paintEvent returns
  // before building a TopDown for an empty picture.
  TopDown(const okn::CircuitPicture& p, const QRectF& area) {
    std::vector<okn::Vec3> all;
    for (const auto& m : p.pairs) all.insert(all.end(), {m.a, m.b});
    for (const auto& i : p.items) all.push_back(i.at);
    auto [xl, xh] = std::minmax_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.x < b.x; });
    auto [zl, zh] = std::minmax_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.z < b.z; });
    minX_ = xl->x, maxZ_ = zh->z;
    // The extents are at least 1 unit, so a single point or a straight line gives no division by
    // zero.
    double w = std::max(1.0f, xh->x - xl->x), h = std::max(1.0f, zh->z - zl->z);
    // The smaller ratio makes both axes fit, and the origin centres what is left over. Example: an
    // area of 300x200 with w=100 and h=50 gives a scale of 3, a drawing 150 high and a 25-pixel
    // top offset.
    scale_ = std::min(area.width() / w, area.height() / h);
    origin_ = {area.left() + (area.width() - w * scale_) / 2, area.top() + (area.height() - h * scale_) / 2};
  }
  QPointF operator()(const okn::Vec3& v) const {
    // y runs down the screen while z grows up, hence maxZ minus z.
    return {origin_.x() + (v.x - minX_) * scale_, origin_.y() + (maxZ_ - v.z) * scale_};
  }
  // sceneX and sceneZ undo operator(), so the grid can find which scene values the pixel edges
  // show.
  double sceneX(double px) const { return minX_ + (px - origin_.x()) / scale_; }
  double sceneZ(double py) const { return maxZ_ - (py - origin_.y()) / scale_; }
  double scale() const { return scale_; }

 private:
  float minX_ = 0, maxZ_ = 0;
  double scale_ = 1;
  QPointF origin_;
};

// Lines at every multiple of `step` in x and z across the whole area.
void drawGrid(QPainter& g, const TopDown& map, const QRectF& area, double step) {
  g.setPen(QPen(kGrid, 1));
  // Starts at the first multiple of step at or right of the left edge. With step 50 and a left
  // edge at x=-73, the first line is at -50.
  for (double x = std::ceil(map.sceneX(area.left()) / step) * step; x <= map.sceneX(area.right()); x += step) {
    double px = map(okn::Vec3{static_cast<float>(x), 0, 0}).x();
    g.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
  }
  // The top edge shows the largest z, so z counts down from the first multiple at or below it.
  for (double z = std::floor(map.sceneZ(area.top()) / step) * step; z >= map.sceneZ(area.bottom()); z -= step) {
    double py = map(okn::Vec3{0, 0, static_cast<float>(z)}).y();
    g.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
  }
}

void drawTrack(QPainter& g, const TopDown& map, const std::vector<okn::MarkerPair>& pairs) {
  // Side A points in row order, then side B points in reverse, close one ring around the track.
  // This needs at least two pairs.
  if (pairs.size() >= 2) {
    QPolygonF surface;
    for (const auto& p : pairs) surface << map(p.a);
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) surface << map(it->b);
    g.setPen(Qt::NoPen);
    g.setBrush(kTrack);
    g.drawPolygon(surface);
  }
  QFont small = g.font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  g.setFont(small);
  for (const auto& p : pairs) {
    QPointF a = map(p.a), b = map(p.b);
    g.setPen(QPen(QColor(150, 150, 150), 1));
    g.drawLine(a, b);
    g.setPen(Qt::NoPen);
    g.setBrush(kSideA);
    g.drawEllipse(a, 3.5, 3.5);
    g.setBrush(kSideB);
    g.drawEllipse(b, 3.5, 3.5);
    // The row number stands beyond side B, in line with the pair.
    QPointF d = b - a;
    double len = std::hypot(d.x(), d.y());
    // The label sits 11 pixels past b in the a-to-b direction. When both points map to one pixel,
    // it sits 8 pixels to the right of b.
    QPointF at = len > 0 ? b + d / len * 11 : b + QPointF(8, 0);
    g.setPen(QColor(90, 90, 90));
    g.drawText(QRectF(at.x() - 12, at.y() - 7, 24, 14), Qt::AlignCenter, QString::number(p.row));
  }
}

void drawCamera(QPainter& g, QPointF c, double r) {
  QPolygonF tri;
  // The three corners sit 120 degrees apart on a circle of radius r, with one corner pointing up.
  tri << c + QPointF(0, -r) << c + QPointF(r * 0.87, r * 0.5) << c + QPointF(-r * 0.87, r * 0.5);
  g.drawPolygon(tri);
}

void drawItems(QPainter& g, const TopDown& map, const std::vector<okn::CircuitItem>& items) {
  // A thin white outline keeps overlapping items apart.
  g.setPen(QPen(Qt::white, 0.5));
  for (const auto& i : items) {
    g.setBrush(roleColour(i.role));
    QPointF c = map(i.at);
    if (i.role == okn::TrackRole::Camera)
      drawCamera(g, c, 5);
    else
      g.drawRect(QRectF(c.x() - 2.5, c.y() - 2.5, 5, 5));
  }
}

void drawLegend(QPainter& g, const QRectF& line) {
  struct Key {
    QColor colour;
    const char* text;
    int shape;  // 0 dot, 1 square, 2 triangle
  };
  const Key keys[] = {{kSideA, "side A", 0},
                      {kSideB, "side B", 0},
                      {roleColour(okn::TrackRole::EdgeA), "edge", 1},
                      {roleColour(okn::TrackRole::Middle1), "middle", 1},
                      {roleColour(okn::TrackRole::OuterA), "outer", 1},
                      {roleColour(okn::TrackRole::Coded), "coded", 1},
                      {kCamera, "camera", 2}};
  QFont small = g.font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  g.setFont(small);
  double x = line.left();
  QFontMetricsF fm(small);
  for (const Key& k : keys) {
    QPointF c(x + 4, line.center().y());
    g.setPen(Qt::NoPen);
    g.setBrush(k.colour);
    if (k.shape == 0) g.drawEllipse(c, 3.5, 3.5);
    if (k.shape == 1) g.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
    if (k.shape == 2) drawCamera(g, c, 5);
    g.setPen(QColor(60, 60, 60));
    g.drawText(QPointF(x + 11, line.center().y() + fm.ascent() / 2 - 1), k.text);
    // Each step advances by the 10-pixel marker and gap, the text width and 8 pixels of spacing.
    x += 10 + fm.horizontalAdvance(k.text) + 8;
  }
}

void drawScale(QPainter& g, const QRectF& area, double step, double scale) {
  // A bar of step*scale pixels stands for step scene units. It is drawn right-aligned above the
  // area, with ticks at both ends.
  double w = step * scale;
  QPointF r(area.right() - 4, area.top() + 6);
  g.setPen(QPen(QColor(90, 90, 90), 1));
  g.drawLine(r, r - QPointF(w, 0));
  g.drawLine(r + QPointF(0, -3), r + QPointF(0, 3));
  g.drawLine(r - QPointF(w, 3), r - QPointF(w, -3));
  g.drawText(QRectF(r.x() - w, r.y() + 2, w, 14), Qt::AlignCenter, QString::number(step));
}

}  // namespace

CircuitView::CircuitView(QWidget* parent) : QWidget(parent) {
  setObjectName("circuitView");
  setMinimumSize(380, 330);
  clearPicture("Choose a source file to see its circuit.");
}

void CircuitView::setPicture(const okn::CircuitPicture& picture, const QString& caption) {
  picture_ = picture;
  caption_ = caption;
  update();
}

void CircuitView::clearPicture(const QString& note) {
  picture_ = {};
  caption_ = note;
  update();
}

void CircuitView::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  g.fillRect(frame, Qt::white);
  g.setPen(QColor(160, 160, 160));
  g.drawRect(frame);
  QFontMetricsF fm(font());
  QRectF captionLine(8, 4, width() - 16, fm.height() + 4);
  QRectF legendLine(8, height() - fm.height() - 8, width() - 16, fm.height() + 4);
  QRectF area(18, captionLine.bottom() + 20, width() - 36, legendLine.top() - captionLine.bottom() - 34);

  // The early return here is what keeps TopDown away from an empty point list.
  bool empty = picture_.pairs.empty() && picture_.items.empty();
  if (empty) {
    g.setPen(QColor(110, 110, 110));
    g.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, caption_);
    return;
  }
  TopDown map(picture_, area);
  // Passes niceStep the scene distance that 40 pixels cover. The result sets both the grid spacing
  // and the scale bar.
  double step = okn::map::niceStep(40 / map.scale());
  g.save();
  // Clips grid, track and items to the band between caption and legend. restore drops the clip
  // before the scale, caption and legend are drawn.
  g.setClipRect(frame.adjusted(1, captionLine.bottom(), -1, -(height() - legendLine.top())));
  // The grid spans the whole band rather than the fitted area, so its lines reach the frame.
  drawGrid(g, map, QRectF(1, captionLine.bottom(), width() - 2, legendLine.top() - captionLine.bottom()), step);
  drawTrack(g, map, picture_.pairs);
  drawItems(g, map, picture_.items);
  g.restore();
  drawScale(g, QRectF(area.left(), captionLine.bottom(), area.width(), 20), step, map.scale());
  QFont bold = font();
  bold.setBold(true);
  g.setFont(bold);
  g.setPen(QColor(40, 40, 40));
  g.drawText(captionLine, Qt::AlignLeft | Qt::AlignVCenter, caption_);
  g.setFont(font());
  drawLegend(g, legendLine);
}
