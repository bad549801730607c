#include "scripts/ui/script_editor.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include "scripts/script_text.h"
#include "scripts/ui/script_highlighter.h"

namespace {

// The left margin of the editor; it paints through the editor, which knows
// where each line lies.
class LineNumberArea : public QWidget {
 public:
  explicit LineNumberArea(ScriptEditor* editor) : QWidget(editor), editor_(editor) {
    setObjectName("Text1LineNumbers");
  }
  QSize sizeHint() const override { return {editor_->lineNumberWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* e) override { editor_->paintLineNumbers(e); }

 private:
  ScriptEditor* editor_;
};

}  // namespace

ScriptEditor::ScriptEditor(QWidget* parent)
    : QPlainTextEdit(parent), lineNumbers_(new LineNumberArea(this)), highlighter_(new ScriptHighlighter(document())) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setStyleHint(QFont::Monospace);
  setFont(fixed);
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { fitLineNumbers(); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
    if (dy)
      lineNumbers_->scroll(0, dy);
    else
      lineNumbers_->update(0, r.y(), lineNumbers_->width(), r.height());
  });
  fitLineNumbers();
}

void ScriptEditor::showStored(const std::string& bytes, const okn::CodePage& cp) {
  stored_ = bytes;
  setPlainText(QString::fromStdString(okn::scriptToDisplay(bytes, cp)));
  document()->setModified(false);
}

std::string ScriptEditor::shownText() const {
  // The raw text keeps no-break spaces (toPlainText would turn them into
  // spaces); paragraph and line separators are the editor's line breaks.
  QString raw = document()->toRawText();
  raw.replace(QChar::ParagraphSeparator, QChar('\n'));
  raw.replace(QChar::LineSeparator, QChar('\n'));
  return raw.toStdString();
}

std::optional<std::string> ScriptEditor::storedText(const okn::CodePage& cp, std::string* unmappable) const {
  if (!edited()) return stored_;
  return okn::scriptFromDisplay(shownText(), cp, unmappable);
}

std::size_t ScriptEditor::storedLength() const {
  if (!edited()) return stored_.size();
  return okn::storedLength(shownText());
}

bool ScriptEditor::edited() const { return document()->isModified(); }

void ScriptEditor::mousePressEvent(QMouseEvent* e) {
  QPlainTextEdit::mousePressEvent(e);
  emit clicked();
}

// ---- line numbers ----

int ScriptEditor::lineNumberWidth() const {
  int digits = QString::number(std::max(1, blockCount())).size();
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

void ScriptEditor::fitLineNumbers() {
  setViewportMargins(lineNumberWidth(), 0, 0, 0);
  QRect r = contentsRect();
  lineNumbers_->setGeometry(r.left(), r.top(), lineNumberWidth(), r.height());
}

void ScriptEditor::resizeEvent(QResizeEvent* e) {
  QPlainTextEdit::resizeEvent(e);
  fitLineNumbers();
}

void ScriptEditor::changeEvent(QEvent* e) {
  QPlainTextEdit::changeEvent(e);
  // The script view sets the font size on each display of a script.
  if (e->type() == QEvent::FontChange) fitLineNumbers();
  if (e->type() == QEvent::EnabledChange) {
    // A disabled editor (an entry without a script) keeps the old text
    // greyed: uncoloured, so it does not look like the entry's script.
    highlighter_->setDocument(isEnabled() ? document() : nullptr);
    if (isEnabled()) highlighter_->rehighlight();  // now, not on the next turn of the event loop
  }
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange) lineNumbers_->update();
}

void ScriptEditor::paintLineNumbers(QPaintEvent* e) {
  QPainter p(lineNumbers_);
  p.fillRect(e->rect(), palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
  p.setFont(font());
  const int right = lineNumbers_->width() - 4, lineHeight = fontMetrics().height();
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= e->rect().bottom()) {
    int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= e->rect().top())
      p.drawText(0, top, right, lineHeight, Qt::AlignRight, QString::number(block.blockNumber() + 1));
    top += height;
    block = block.next();
  }
}
