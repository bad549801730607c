#pragma once
// The "Map" tab: the placed objects of the open scene seen from above, x
// across and z up the screen, coloured by kind with a legend. A click on an
// object reports its entry; the wheel zooms around the pointer, a drag pans,
// "Fit" shows the whole scene (keys: + - arrows Home), and the pointer's
// object is named in a tool tip. Drawing visits only the objects inside the
// window.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/scene_map.h"

class QPushButton;

class SceneMapView : public QWidget {
  Q_OBJECT
 public:
  using Decode = std::function<QString(const std::string&)>;

  explicit SceneMapView(QWidget* parent = nullptr);

  // How entry names become display text (the scene's code page).
  void setDecoder(Decode d) { decode_ = std::move(d); }
  // Shows the placed objects of `index`, which must stay alive while shown
  // (nullptr: no scene). With `keepView` the visible area stays where it is,
  // so a rebuild after a change does not move the picture; otherwise the
  // whole scene is fitted into the window.
  void setIndex(const okn::SceneIndex* index, bool keepView);
  // Reads the positions of the shown index again (values saved in place).
  void refresh() { setIndex(index_, true); }
  // The selected entry (-1: none), highlighted and moved into view when it
  // lies outside the window.
  void setSelectedEntry(int entry);
  int selectedEntry() const { return sceneMap().itemOfEntry(selected_) ? selected_ : -1; }
  // Zoom and pan so that every object shows.
  void fit();

  const okn::map::SceneMap& sceneMap() const;
  // Where an entry is drawn in widget coordinates; nullopt when not drawn.
  std::optional<QPoint> pointOf(int entry) const;
  // The entry drawn at a widget point, if any.
  std::optional<int> entryAtPoint(QPointF p) const;
  static QColor colourOf(okn::map::Category c);
  static const QColor kHighlight;

 signals:
  // The user clicked the object of `entry`.
  void entryClicked(int entry);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  bool event(QEvent*) override;

 private:
  // The view: scene point at the widget centre, and pixels per scene unit.
  QPointF toWidget(double x, double z) const;
  std::pair<double, double> toScene(QPointF p) const;
  okn::map::Area visibleArea(double marginPx) const;
  void zoomAround(QPointF p, double factor);
  void clampScale();
  void revealSelected();
  QString toolTipFor(int entry) const;
  QString nameOf(int entry) const;

  // Drawing steps (scene_map_paint.cpp).
  void paintGrid(QPainter& p) const;
  void paintItems(QPainter& p);
  void paintNames(QPainter& p) const;
  void paintSelection(QPainter& p) const;
  QRectF selectionLabelBox(QPoint at) const;
  void paintLegend(QPainter& p) const;
  struct LegendCell {
    QRect box;
    int category;  // -1: the axes caption
    QString text;
  };
  std::vector<LegendCell> legendLayout() const;
  int legendHeight() const;
  void paintEmpty(QPainter& p) const;
  void makeSprites();
  static QPixmap sprite(okn::map::Category c, double radius);

  const okn::SceneIndex* index_ = nullptr;
  // Built from index_ when first needed after setIndex.
  mutable okn::map::SceneMap map_;
  mutable bool stale_ = false;
  Decode decode_;
  int selected_ = -1;  // as asked: the map may not hold it

  double centreX_ = 0, centreZ_ = 0, scale_ = 1;
  bool followFit_ = true;  // refit on resize: the user has not zoomed or panned since the last fit

  QPoint pressPos_;
  QPointF lastDragPos_;
  bool pressed_ = false, dragging_ = false;

  QPushButton* fitButton_;
  std::array<QPixmap, okn::map::kCategoryCount> sprites_, smallSprites_;
  std::vector<std::uint32_t> visible_;  // kept between frames
  std::vector<std::uint8_t> covered_;   // categories drawn per pixel this frame
};
