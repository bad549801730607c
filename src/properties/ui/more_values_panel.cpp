// The "More values" area: one row per value of the group, built anew for
// each entry shown; single numbers two to a line, pairs, quadruples and
// texts on a line of their own.
#include "properties/ui/more_values_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/codepage.h"

using namespace okn;

namespace {

const QColor kRed(255, 0, 0);

QString text(const std::string& s) { return QString::fromStdString(s); }

void setTextColour(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Text, c);
  pal.setColor(QPalette::ButtonText, c);
  pal.setColor(QPalette::WindowText, c);
  w->setPalette(pal);
}

QString captionOf(const MoreField& f) {
  QString c = text(std::string(f.label));
  if (f.unit == MoreUnit::Radians) c += QString(" (%1)").arg(QChar(0x00B0));
  return c;
}

// Widths that fit the longest usual value ("-1774.3284", "0xFFFFFFFF").
constexpr int kNumberWidth = 66, kTextWidth = 150;

}  // namespace

MoreValuesPanel::MoreValuesPanel(QWidget* parent) : QGroupBox("More values", parent) {
  setObjectName("MoreValues");
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(6, 4, 6, 4);
  grid_->setHorizontalSpacing(6);
  grid_->setVerticalSpacing(3);
  hide();
}

void MoreValuesPanel::clearRows() {
  for (QWidget* w : widgets_) {
    grid_->removeWidget(w);
    w->hide();
    w->deleteLater();
  }
  widgets_.clear();
  rows_.clear();
  nextRow_ = nextColumn_ = 0;
}

void MoreValuesPanel::fill(const CodePage& codePage, const SceneIndex& index, int i) {
  clearRows();
  std::optional<MoreGroup> group = props::moreGroupOf(index, i);
  const MoreSet* set = props::moreSetOf(index, i);
  if (!group || !set) {
    hide();
    return;
  }
  for (std::size_t k = 0; k < kMoreFieldCount; ++k)
    if (kMoreFields[k].group == *group) addValue(codePage, k, (*set)[k] ? &*(*set)[k] : nullptr);
  show();
}

void MoreValuesPanel::addValue(const CodePage& codePage, std::size_t field, const MoreValue* value) {
  const MoreField& f = kMoreFields[field];
  const bool wide = f.type == MoreType::Text || (f.type == MoreType::F32 && f.count > 1);
  if (wide && nextColumn_ > 0) ++nextRow_, nextColumn_ = 0;
  auto* label = new QLabel(captionOf(f), this);
  QWidget* shown = nullptr;
  if (value) {
    Row row;
    row.field = field;
    shown = valueWidget(codePage, row, *value);
    rows_.push_back(std::move(row));
  } else {
    auto* none = new QLabel("-", this);
    none->setEnabled(false);
    none->setToolTip("The file holds no such value here.");
    shown = none;
  }
  shown->setObjectName(text(std::string(f.key)));
  widgets_.push_back(label);
  widgets_.push_back(shown);
  grid_->addWidget(label, nextRow_, nextColumn_);
  grid_->addWidget(shown, nextRow_, nextColumn_ + 1, 1, wide ? 3 : 1, Qt::AlignLeft);
  if (wide || nextColumn_ > 0) {
    ++nextRow_;
    nextColumn_ = 0;
  } else {
    nextColumn_ = 2;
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
