/*
 * Shows a ListingText read-only, with a caret, a selection and copying. caret_ and anchor_ are
 * positions in the listing; select and moveCaret keep them within 0..length, and every mouse and
 * key action ends in moveCaret, which scrolls the caret into view, repaints and emits
 * cursorPositionChanged. The vertical scroll bar counts lines, so its value is the first line
 * shown, while the horizontal one counts pixels. Painting and hit testing lay out only the lines
 * involved, one QTextLayout each, so a long listing costs only what is visible.
 */
#include "scripts/ui/listing_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

ListingView::ListingView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  // One step is one line, because the vertical value is a line index.
  verticalScrollBar()->setSingleStep(1);
  updateScrollBars();
}

void ListingView::setListing(okn::ListingText listing) {
  listing_ = std::move(listing);
  // Positions from the previous listing may lie past the new one's end, so both return to the top.
  caret_ = anchor_ = 0;
  updateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  emit cursorPositionChanged();
}

QString ListingView::toPlainText() const { return QString::fromStdString(listing_.shown(0, listing_.length())); }

QString ListingView::selectedText() const {
  return QString::fromStdString(listing_.shown(selectionStart(), selectionEnd()));
}

void ListingView::select(long from, long to) {
  // Only the anchor is clamped here; moveCaret clamps the caret and scrolls to it.
  anchor_ = std::clamp(from, 0L, listing_.length());
  moveCaret(to, true);
}

int ListingView::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int ListingView::firstShownLine() const { return verticalScrollBar()->value(); }

// At least one line, so page keys and ensureVisible still move in a very low viewport.
int ListingView::shownLineCount() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

// One line of the listing, laid out without wrapping at the origin.
void ListingView::layOutLine(QTextLayout& layout, std::size_t k) const {
  layout.setText(QString::fromStdString(listing_.shownLine(k)));
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // Placing the line at the origin lets paintEvent and the hit tests supply the offset themselves.
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout.endLayout();
}

void ListingView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const int height = lineHeight(), x = kMargin - horizontalScrollBar()->value();
  const long selFrom = selectionStart(), selTo = selectionEnd();
  QTextCharFormat selected;
  selected.setBackground(palette().brush(QPalette::Highlight));
  selected.setForeground(palette().brush(QPalette::HighlightedText));
  const std::size_t caretLine = listing_.lineAt(caret_);
  int y = kMargin;
  for (std::size_t k = static_cast<std::size_t>(firstShownLine()); k < listing_.lineCount() && y < viewport()->height();
       ++k, y += height) {
    QTextLayout layout;
    layOutLine(layout, k);
    const long start = listing_.lineStart(k), end = start + static_cast<long>(listing_.line(k).size());
    QList<QTextLayout::FormatRange> ranges;
    // Example: a line starting at 100 with 20 characters and a selection 90..105 gets a range from
    // column 0 of length 5.
    if (selFrom < selTo && selFrom <= end && selTo > start) {
      const long from = std::max(selFrom, start), to = std::min(selTo, end);
      ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), selected});
    }
    layout.draw(&p, QPointF(x, y), ranges);
    // The caret is drawn only while the view has focus, at its column within the caret's line.
    if (k == caretLine && hasFocus()) layout.drawCursor(&p, QPointF(x, y), static_cast<int>(caret_ - start));
  }
}

void ListingView::updateScrollBars() {
  const int shown = shownLineCount();
  // The range stops where the last line reaches the bottom: 100 lines with 30 shown give 0..70.
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(listing_.lineCount()) - shown));
  verticalScrollBar()->setPageStep(shown);
  // Fixed pitch: the longest line in characters gives the width.
  const int charWidth = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
  const long width = static_cast<long>(listing_.longestLine()) * charWidth + 2 * kMargin;
  // The clamp keeps the pixel width inside int before the cast.
  horizontalScrollBar()->setRange(0, static_cast<int>(std::clamp(width - viewport()->width(), 0L, 1L << 30)));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(charWidth * 2);
}

void ListingView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  updateScrollBars();
}

void ListingView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  // A new font changes both the line height and the character width the ranges are built from.
  if (e->type() == QEvent::FontChange) {
    updateScrollBars();
    viewport()->update();
  }
}

long ListingView::positionAt(const QPoint& point) const {
  const int y = point.y() - kMargin;
  // A point above the top margin means the line before the first shown; the clamp turns it, or a
  // point below the last line, into an existing line.
  const long line = firstShownLine() + (y < 0 ? -1 : y / lineHeight());
  const std::size_t k = static_cast<std::size_t>(std::clamp(line, 0L, static_cast<long>(listing_.lineCount()) - 1));
  QTextLayout layout;
  layOutLine(layout, k);
  const int column = layout.lineAt(0).xToCursor(point.x() - kMargin + horizontalScrollBar()->value());
  return listing_.lineStart(k) + column;
}

void ListingView::moveCaret(long pos, bool keepAnchor) {
  caret_ = std::clamp(pos, 0L, listing_.length());
  if (!keepAnchor) anchor_ = caret_;
  ensureVisible(caret_);
  viewport()->update();
  emit cursorPositionChanged();
}

void ListingView::ensureVisible(long pos) {
  const int k = static_cast<int>(listing_.lineAt(pos));
  // The view scrolls only when the caret's line is outside it, making that line the top or the
  // bottom one.
  if (k < firstShownLine())
    verticalScrollBar()->setValue(k);
  else if (k >= firstShownLine() + shownLineCount())
    verticalScrollBar()->setValue(k - shownLineCount() + 1);
  QTextLayout layout;
  layOutLine(layout, static_cast<std::size_t>(k));
  const int x = static_cast<int>(layout.lineAt(0).cursorToX(static_cast<int>(pos - listing_.lineStart(k)))) + kMargin;
  const int left = horizontalScrollBar()->value(), width = viewport()->width();
  // The caret lands a quarter or three quarters across the width (with 800 pixels, 200 from an
  // edge), so the next few moves do not scroll again.
  if (x < left + kMargin)
    horizontalScrollBar()->setValue(x - width / 4);
  else if (x > left + width - kMargin)
    horizontalScrollBar()->setValue(x - width * 3 / 4);
}

void ListingView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
  // Shift-click keeps the anchor and so extends the selection.
  moveCaret(positionAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void ListingView::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) moveCaret(positionAt(e->position().toPoint()), true);
}

// A double click selects the word under the pointer: letters, digits and "_".
void ListingView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(e);
  const long pos = positionAt(e->position().toPoint());
  const std::size_t k = listing_.lineAt(pos);
  const long start = listing_.lineStart(k);
  const QString line = QString::fromStdString(listing_.shownLine(k));
  auto inWord = [&](long at) {
    return at >= 0 && at < line.size() && (line[at].isLetterOrNumber() || line[at] == '_');
  };
  // Scanning both ways from the click; outside a word from equals to and only the caret moves.
  long from = pos - start, to = from;
  while (inWord(from - 1)) --from;
  while (inWord(to)) ++to;
  select(start + from, start + to);
}

void ListingView::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) return copy();
  if (e->matches(QKeySequence::SelectAll)) return select(0, listing_.length());
  const long k = static_cast<long>(listing_.lineAt(caret_));
  const long column = caret_ - listing_.lineStart(static_cast<std::size_t>(k));
  const long lastLine = static_cast<long>(listing_.lineCount()) - 1;
  // The caret keeps its column on another line, as far as that line goes.
  auto onLine = [&](long line) {
    const std::size_t to = static_cast<std::size_t>(std::clamp(line, 0L, lastLine));
    return listing_.lineStart(to) + std::min(column, static_cast<long>(listing_.line(to).size()));
  };
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  long to;
  switch (e->key()) {
    case Qt::Key_Left: to = caret_ - 1; break;
    case Qt::Key_Right: to = caret_ + 1; break;
    // On the first or last line the clamp in onLine keeps the caret on that line.
    case Qt::Key_Up: to = onLine(k - 1); break;
    case Qt::Key_Down: to = onLine(k + 1); break;
    case Qt::Key_PageUp: to = onLine(k - shownLineCount()); break;
    case Qt::Key_PageDown: to = onLine(k + shownLineCount()); break;
    // Home goes back by the column to the line's start; Ctrl+Home goes to the listing's start.
    case Qt::Key_Home: to = ctrl ? 0 : caret_ - column; break;
    case Qt::Key_End:
      to = ctrl ? listing_.length() : listing_.lineStart(static_cast<std::size_t>(k)) +
                                          static_cast<long>(listing_.line(static_cast<std::size_t>(k)).size());
      break;
    // Keys not handled here go to the scroll area, which handles its own scrolling keys.
    default: return QAbstractScrollArea::keyPressEvent(e);
  }
  moveCaret(to, e->modifiers() & Qt::ShiftModifier);
}

void ListingView::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction("&Copy", this, [this] { copy(); });
  // Copy is offered only while a selection is not empty.
  copyAction->setEnabled(selectionStart() < selectionEnd());
  menu.addAction("Select &All", this, [this] { select(0, listing_.length()); });
  menu.exec(e->globalPos());
}

void ListingView::copy() const {
  if (selectionStart() < selectionEnd()) QApplication::clipboard()->setText(selectedText());
}
