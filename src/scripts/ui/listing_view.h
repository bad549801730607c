#pragma once
// A read-only view of the script listing. It holds the listing's bytes and
// lays out only the lines it paints, so that a listing of many megabytes is
// shown at once; the user reads, selects and copies it as in a text box.
#include <QAbstractScrollArea>
#include <QString>
#include <algorithm>

#include "scripts/listing_text.h"

class QTextLayout;

class ListingView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ListingView(QWidget* parent = nullptr);

  void setListing(okn::ListingText listing);  // the caret goes to the start
  void clear() { setListing(okn::ListingText()); }
  const okn::ListingText& listing() const { return listing_; }
  bool isEmpty() const { return listing_.empty(); }
  QString toPlainText() const;

  // Positions count characters as shown (a line break is one).
  long position() const { return caret_; }
  long selectionStart() const { return std::min(anchor_, caret_); }
  long selectionEnd() const { return std::max(anchor_, caret_); }
  QString selectedText() const;
  // Puts the caret at `pos`, as a click there does.
  void setPosition(long pos) { moveCaret(pos, false); }
  // Selects from `from` to `to` (the caret) and scrolls to it.
  void select(long from, long to);
  // The first line shown at the top.
  int firstShownLine() const;
  int shownLineCount() const;

 signals:
  void cursorPositionChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  int lineHeight() const;
  void layOutLine(QTextLayout& layout, std::size_t k) const;
  long positionAt(const QPoint& viewportPoint) const;
  void moveCaret(long pos, bool keepAnchor);
  void ensureVisible(long pos);
  void updateScrollBars();
  void copy() const;

  okn::ListingText listing_;
  long caret_ = 0;
  long anchor_ = 0;
  static constexpr int kMargin = 4;  // left of and above the text
};
