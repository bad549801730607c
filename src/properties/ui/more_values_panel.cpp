// The "More values" area, built anew for each entry shown: single values
// two to a line, then pairs, quadruples and texts a line each, then the
// names of the values the file lacks.
#include "properties/ui/more_values_panel.h"
#include "properties/ui/field_colour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/codepage.h"

using namespace okn;

namespace {

const QColor kRed(255, 0, 0);

QString text(const std::string& s) { return QString::fromStdString(s); }

QString captionOf(const MoreField& f) {
  QString c = text(std::string(f.label));
  if (f.unit == MoreUnit::Radians) c += QString(" (%1)").arg(QChar(0x00B0));
  return c;
}

// Pairs, quadruples and texts take a line of their own.
bool isWide(const MoreField& f) { return f.type == MoreType::Text || (f.type == MoreType::F32 && f.count > 1); }

// Widths that fit the longest usual value ("-1774.3284", "0xFFFFFFFF").
constexpr int kNumberWidth = 66, kTextWidth = 150;

}  // namespace

MoreValuesPanel::MoreValuesPanel(QWidget* parent) : QGroupBox("More values", parent) {
  setObjectName("MoreValues");
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(6, 4, 6, 4);
  v->setSpacing(3);
  for (QGridLayout** g : {&singles_, &wides_}) {
    *g = new QGridLayout;
    (*g)->setHorizontalSpacing(6);
    (*g)->setVerticalSpacing(3);
    v->addLayout(*g);
  }
  // Room left over goes to the last column: a caption spanning both of the
  // wide values' columns leaves their captions' column as narrow as it was.
  singles_->setColumnStretch(2 * kSinglesPerRow - 1, 1);
  wides_->setColumnStretch(1, 1);
  absent_ = new QLabel(this);
  absent_->setObjectName("MoreAbsent");
  absent_->setWordWrap(true);
  absent_->setEnabled(false);
  v->addWidget(absent_);
  hide();
}

void MoreValuesPanel::clearRows() {
  // None of them is sending a signal now: a fill follows a selection or a save.
  for (QWidget* w : widgets_) delete w;
  widgets_.clear();
  rows_.clear();
  singlesPlaced_ = widesPlaced_ = 0;
}

void MoreValuesPanel::fill(const CodePage& codePage, const Bytes& image, const SceneIndex& index, int i) {
  clearRows();
  std::optional<MoreGroup> group = props::moreGroupOf(image, index, i);
  const std::optional<MoreSet> set = props::moreSetOf(image, index, i);
  if (!group || !set) {
    hide();
    return;
  }
  QStringList absent;
  for (std::size_t k = 0; k < kMoreFieldCount; ++k) {
    if (kMoreFields[k].group != *group) continue;
    if ((*set)[k])
      addValue(codePage, k, *(*set)[k]);
    else
      absent << captionOf(kMoreFields[k]);
  }
  absent_->setText(absent.isEmpty() ? QString() : "Not in the file: " + absent.join(", ") + ".");
  absent_->setVisible(!absent.isEmpty());
  show();
}

// A single value takes the next place of the singles' grid; a pair or a
// text a line of the other grid, beside its caption; four values stand
// under their caption.
void MoreValuesPanel::addValue(const CodePage& codePage, std::size_t field, const MoreValue& value) {
  const MoreField& f = kMoreFields[field];
  auto* label = new QLabel(captionOf(f), this);
  Row row;
  row.field = field;
  QWidget* shown = valueWidget(codePage, row, value);
  rows_.push_back(std::move(row));
  shown->setObjectName(text(std::string(f.key)));
  widgets_.push_back(label);
  widgets_.push_back(shown);
  if (!isWide(f)) {
    int r = singlesPlaced_ / kSinglesPerRow, c = 2 * (singlesPlaced_ % kSinglesPerRow);
    singles_->addWidget(label, r, c);
    singles_->addWidget(shown, r, c + 1, Qt::AlignLeft);
    ++singlesPlaced_;
  } else if (f.type == MoreType::F32 && f.count > 2) {
    wides_->addWidget(label, widesPlaced_++, 0, 1, 2);
    wides_->addWidget(shown, widesPlaced_++, 0, 1, 2, Qt::AlignLeft);
  } else {
    wides_->addWidget(label, widesPlaced_, 0);
    wides_->addWidget(shown, widesPlaced_++, 1, Qt::AlignLeft);
  }
}

QWidget* MoreValuesPanel::valueWidget(const CodePage& codePage, Row& row, const MoreValue& value) {
  const MoreField& f = kMoreFields[row.field];
  row.shown = props::moreTexts(f, value);
  if (f.type == MoreType::Present) {
    row.check = new QCheckBox(this);
    row.check->setChecked(value.present);
    connect(row.check, &QCheckBox::clicked, this, [this, c = row.check] { markEdited(c); });
    return row.check;
  }
  if (f.rule == MoreRule::Listed) {
    row.combo = new QComboBox(this);
    for (const MoreChoice& c : f.choices) row.combo->addItem(c.text, c.value);
    if (row.combo->findData(value.number) < 0)  // a number of its own is kept
      row.combo->addItem(QString("Other (%1)").arg(value.number), value.number);
    row.combo->setCurrentIndex(row.combo->findData(value.number));
    connect(row.combo, &QComboBox::activated, this, [this, c = row.combo] { markEdited(c); });
    return row.combo;
  }
  auto* box = new QWidget(this);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  for (const std::string& part : row.shown) {
    auto* e = new QLineEdit(f.type == MoreType::Text ? QString::fromStdString(codePage.toUtf8(part)) : text(part), box);
    e->setFixedWidth(f.type == MoreType::Text ? kTextWidth : kNumberWidth);
    e->setReadOnly(f.type == MoreType::Text);  // a text of its own length is not changed in place
    connect(e, &QLineEdit::textEdited, this, [this, e] { markEdited(e); });
    row.edits.push_back(e);
    h->addWidget(e);
  }
  return box;
}

void MoreValuesPanel::markEdited(QWidget* field) {
  setTextColour(field, kRed);
  emit edited(field);
}

void MoreValuesPanel::resetColours() {
  const QColor windowText = palette().color(QPalette::WindowText);
  for (const Row& r : rows_) {
    for (QLineEdit* e : r.edits) setTextColour(e, windowText);
    if (r.combo) setTextColour(r.combo, windowText);
    if (r.check) setTextColour(r.check, windowText);
  }
}

std::vector<props::MoreChange> MoreValuesPanel::changes() const {
  std::vector<props::MoreChange> out;
  for (const Row& r : rows_) {
    if (kMoreFields[r.field].type == MoreType::Text) continue;
    std::vector<std::string> parts;
    if (r.check) parts = {r.check->isChecked() ? "true" : "false"};
    if (r.combo) parts = {std::to_string(r.combo->currentData().toUInt())};
    for (const QLineEdit* e : r.edits) parts.push_back(e->text().toStdString());
    if (parts != r.shown) out.push_back({r.field, parts});
  }
  return out;
}
