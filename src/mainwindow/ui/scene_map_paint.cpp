// Drawing the map: a coordinate grid, one marker per visible object, names
// when few objects show, the selection on top and the legend.
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "mainwindow/ui/scene_map_view.h"

using okn::map::Category;

namespace {
const QColor kBackground(250, 250, 246);
const QColor kGridLine(228, 228, 222);
const QColor kAxisLine(196, 196, 188);
const QColor kGridText(140, 140, 132);
const QColor kNameText(70, 70, 70);
// Marker radius in pixels; the small one where objects crowd, so that they
// cover each other less and the frame stays cheap.
constexpr double kMarker = 4.5;
constexpr double kSmallMarker = 2.5;
// Objects crowd when each has fewer square pixels than this.
constexpr double kCrowdedArea = 150;
// Grid lines lie about this many pixels apart.
constexpr double kGridSpacing = 90;
// Names are written beside the markers only when this few objects show.
constexpr std::size_t kMaxNamed = 150;
// Radius of the selection ring and padding of the legend strip, in pixels.
constexpr double kRing = 9;
constexpr int kLegendPad = 5;

// Prints up to seven significant digits; with step 10, a value of -1e-13 falls under 5 and prints
// as "0".
QString gridLabel(double v, double step) {
  if (std::abs(v) < step / 2) v = 0;  // no "-0" or 1e-13 at the axis
  return QString::number(v, 'g', 7);
}
}  // namespace

const QColor SceneMapView::kHighlight(20, 20, 20);

QColor SceneMapView::colourOf(Category c) {
  switch (c) {
    case Category::Light: return {240, 190, 30};
    case Category::Sound: return {86, 180, 233};
    case Category::Person: return {213, 94, 0};
    case Category::Thing: return {0, 158, 115};
    case Category::DoorOrWall: return {0, 90, 170};
    case Category::Car: return {160, 90, 200};
    case Category::Other: return {150, 150, 150};
  }
  // Reached only by a value outside the listed categories; it gets the grey of Other.
  return {150, 150, 150};
}

// The side leaves room for the one-pixel outline: a radius of 4.5 gives ceil(9)+2 = 11 pixels,
// with the centre at 5.5.
QPixmap SceneMapView::sprite(Category c, double radius) {
  QColor colour = colourOf(c);
  int side = static_cast<int>(std::ceil(2 * radius)) + 2;
  QPixmap sprite(side, side);
  sprite.fill(Qt::transparent);
  QPainter p(&sprite);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(170), 1));
  p.setBrush(colour);
  p.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
  return sprite;
}

// One normal and one small sprite per category, indexed by the category's number; paintItems picks
// the set for each frame.
void SceneMapView::makeSprites() {
  for (int c = 0; c < okn::map::kCategoryCount; ++c) {
    sprites_[c] = sprite(static_cast<Category>(c), kMarker);
    smallSprites_[c] = sprite(static_cast<Category>(c), kSmallMarker);
  }
}

// The fill is needed because the widget paints opaquely. The order sets what covers what: grid
// under the markers, then names, the selection above them, and the legend strip over all of these.
void SceneMapView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBackground);
  if (sceneMap().empty()) {
    paintEmpty(p);
    return;
  }
  paintGrid(p);
  paintItems(p);
  paintNames(p);
  paintSelection(p);
  paintLegend(p);
}

void SceneMapView::paintGrid(QPainter& p) const {
  // kGridSpacing / scale_ is the scene distance that 90 pixels cover, for example 45 units at 2
  // pixels per unit. x0..x1 and z0..z1 are the indices k of the lines k*step inside the view.
  double step = okn::map::niceStep(kGridSpacing / scale_);
  okn::map::Area a = visibleArea(0);
  double x0 = std::ceil(a.minX / step), x1 = std::floor(a.maxX / step);
  double z0 = std::ceil(a.minZ / step), z1 = std::floor(a.maxZ / step);
  // Line numbers must count exactly: far out at a fine step there is no grid.
  auto countable = [](double first, double last) {
    return last - first < 400 && std::abs(first) < 1e15 && std::abs(last) < 1e15;
  };
  if (!countable(x0, x1) || !countable(z0, z1)) return;
  std::vector<std::pair<QPointF, QString>> labels;
  for (double k = x0; k <= x1; ++k) {
    double x = toWidget(k * step, 0).x();
    // The line through k == 0 is the axis and gets the darker colour.
    p.setPen(k == 0 ? kAxisLine : kGridLine);
    p.drawLine(QPointF(x, 0), QPointF(x, height()));
    labels.push_back({QPointF(x + 3, 2), gridLabel(k * step, step)});
  }
  for (double k = z0; k <= z1; ++k) {
    double y = toWidget(0, k * step).y();
    p.setPen(k == 0 ? kAxisLine : kGridLine);
    p.drawLine(QPointF(0, y), QPointF(width(), y));
    // z labels sit 13 pixels above their line and are skipped near the top, where the x labels
    // stand at y 2.
    if (y > 28) labels.push_back({QPointF(3, y - 13), gridLabel(k * step, step)});  // clear of the x labels
  }
  // Labels on top of the lines, on the background colour.
  QFont small = font();
  small.setPointSizeF(7);
  p.setFont(small);
  QFontMetrics fm(small);
  p.setPen(kGridText);
  for (const auto& [at, text] : labels) {
    // The box is two pixels wider than the text and filled with the background, so grid lines
    // never run through a label.
    QRectF box(at, QSizeF(fm.horizontalAdvance(text) + 2, fm.height()));
    p.fillRect(box, kBackground);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

void SceneMapView::paintItems(QPainter& p) {
  // The area is widened by a marker radius plus one pixel, so a marker whose centre is just
  // outside still draws its visible half.
  sceneMap().itemsIn(visibleArea(kMarker + 1), visible_);
  const int w = width(), h = height();
  // Crowded when each object has under 150 square pixels: an 800x600 window (480000 pixels)
  // switches to small markers above 3200 objects.
  bool crowded = static_cast<double>(visible_.size()) * kCrowdedArea > static_cast<double>(w) * h;
  const auto& sprites = crowded ? smallSprites_ : sprites_;
  // Every sprite of one set has the same width, so the first one gives the offset to the centre.
  const int half = sprites[0].width() / 2;
  // Zoomed out, many objects fall on one pixel: each kind is drawn once there.
  covered_.assign(static_cast<std::size_t>(w) * h, 0);
  for (std::uint32_t k : visible_) {
    const okn::map::MapItem& m = sceneMap().items()[k];
    QPointF c = toWidget(m.x, m.z);
    int x = static_cast<int>(std::floor(c.x())), y = static_cast<int>(std::floor(c.y()));
    const int cat = static_cast<int>(m.category);
    // A marker whose centre pixel lies outside the window is always drawn, because it has no byte
    // in covered_.
    if (x >= 0 && y >= 0 && x < w && y < h) {
      std::uint8_t& seen = covered_[static_cast<std::size_t>(y) * w + x];
      if (seen & (1u << cat)) continue;
      seen |= static_cast<std::uint8_t>(1u << cat);
    }
    p.drawPixmap(x - half, y - half, sprites[cat]);
  }
}

void SceneMapView::paintNames(QPainter& p) const {
  // nameOf reads index_, so without an index no names are written.
  if (visible_.size() > kMaxNamed || !index_) return;
  QFont small = font();
  small.setPointSizeF(7);
  p.setFont(small);
  QFontMetricsF fm(small);
  p.setPen(kNameText);
  // A name that would cover a marker or a name already written is left to
  // the tool tip.
  std::vector<QRectF> taken;
  for (std::uint32_t k : visible_) {
    QPointF c = toWidget(sceneMap().items()[k].x, sceneMap().items()[k].z);
    // Every visible marker is reserved first. A name box starts kMarker + 3 pixels to the right of
    // its centre, so it never overlaps its own marker's box.
    taken.push_back(QRectF(c - QPointF(kMarker, kMarker), QSizeF(2 * kMarker, 2 * kMarker)));
  }
  // The selection's label is reserved here because paintSelection draws it later, above
  // everything.
  if (std::optional<QPoint> s = pointOf(selected_)) taken.push_back(selectionLabelBox(*s));
  for (std::uint32_t k : visible_) {
    const okn::map::MapItem& m = sceneMap().items()[k];
    // The selected entry's name is written in bold by paintSelection.
    if (m.entry == selected_) continue;
    QString name = nameOf(m.entry);
    QRectF box(toWidget(m.x, m.z) + QPointF(kMarker + 3, -fm.height() / 2), QSizeF(fm.horizontalAdvance(name), fm.height()));
    // Earlier entries in visible_ win the room. With at most 150 names this linear search checks a
    // few hundred boxes at most.
    if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(box); })) continue;
    taken.push_back(box);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
  }
}

// Shared by paintNames and paintSelection so that both use the same box. It is the bold text's
// bounds padded by 3 and 1 pixels, placed right of the ring (pixel centre + kRing + 4) and centred
// vertically on the point.
QRectF SceneMapView::selectionLabelBox(QPoint at) const {
  QFont bold = font();
  bold.setBold(true);
  QRectF box = QFontMetricsF(bold).boundingRect(nameOf(selected_)).adjusted(-3, -1, 3, 1);
  box.moveTopLeft(QPointF(at) + QPointF(0.5 + kRing + 4, 0.5 - box.height() / 2));
  return box;
}

void SceneMapView::paintSelection(QPainter& p) const {
  std::optional<QPoint> at = pointOf(selected_);
  if (!at) return;
  // pointOf floors to a pixel; adding 0.5 puts the ring on that pixel's centre.
  QPointF c(at->x() + 0.5, at->y() + 0.5);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  // A wide white ring under a narrower dark one gives a halo that shows on any marker colour.
  p.setPen(QPen(Qt::white, 6));
  p.drawEllipse(c, kRing, kRing);
  p.setPen(QPen(kHighlight, 3));
  p.drawEllipse(c, kRing, kRing);

  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  QRectF box = selectionLabelBox(*at);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 225));
  p.drawRect(box);
  p.setPen(kHighlight);
  p.drawText(box, Qt::AlignCenter, nameOf(selected_));
  // Antialiasing is switched off again, so the legend drawn next is painted without it.
  p.setRenderHint(QPainter::Antialiasing, false);
}

// Cells flow left to right, and a cell that would pass the right padding starts a new row unless
// it is the first of its row. Each cell is as wide as its sprite plus 5, its text, and 14.
std::vector<SceneMapView::LegendCell> SceneMapView::legendLayout() const {
  QFontMetrics fm(font());
  const int line = std::max(fm.height(), sprites_[0].height()) + 2;
  std::vector<LegendCell> cells;
  int x = kLegendPad, y = kLegendPad;
  auto place = [&](int category, const QString& text) {
    int w = (category >= 0 ? sprites_[0].width() + 5 : 0) + fm.horizontalAdvance(text) + 14;
    if (x > kLegendPad && x + w > width() - kLegendPad) {
      x = kLegendPad;
      y += line;
    }
    cells.push_back({QRect(x, y, w, line), category, text});
    x += w;
  };
  for (int c = 0; c < okn::map::kCategoryCount; ++c)
    place(c, QString("%1 %2").arg(okn::map::categoryName(static_cast<Category>(c))).arg(sceneMap().count(static_cast<Category>(c))));
  // Category -1 marks the axes caption, which has no sprite.
  place(-1, QString::fromUtf8("x \u2192  z \u2191"));
  // The strip stands on the bottom edge.
  int shift = height() - (y + line + kLegendPad);
  for (LegendCell& cell : cells) cell.box.translate(0, shift);
  return cells;
}

int SceneMapView::legendHeight() const {
  std::vector<LegendCell> cells = legendLayout();
  // With the numbers above, 400 - 379 + 5 = 26 pixels; fit uses this height to keep objects clear
  // of the strip.
  return cells.empty() ? 0 : height() - cells.front().box.top() + kLegendPad;
}

void SceneMapView::paintLegend(QPainter& p) const {
  std::vector<LegendCell> cells = legendLayout();
  p.setPen(QColor(210, 210, 202));
  p.setBrush(QColor(255, 255, 255, 235));
  // cells is never empty because the axes caption is always placed. The rectangle starts one pixel
  // left of the widget and kLegendPad above the first row, and runs past the bottom; the 0.5
  // offset keeps its top line sharp.
  p.drawRect(QRectF(-1, cells.front().box.top() - kLegendPad + 0.5, width() + 2, height()));
  p.setFont(font());
  p.setPen(kNameText);
  for (const LegendCell& cell : cells) {
    QRect text = cell.box;
    if (cell.category >= 0) {
      const QPixmap& sprite = sprites_[cell.category];
      // The sprite is centred vertically in its cell, and the text starts 5 pixels after it.
      p.drawPixmap(cell.box.left(), cell.box.top() + (cell.box.height() - sprite.height()) / 2, sprite);
      text.setLeft(cell.box.left() + sprite.width() + 5);
    }
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, cell.text);
  }
}

void SceneMapView::paintEmpty(QPainter& p) const {
  p.setPen(kGridText);
  // An index with an empty map means a scene is open but none of its objects has a position.
  p.drawText(rect(), Qt::AlignCenter, index_ ? "No object of this scene has a position." : "No scene open.");
}
