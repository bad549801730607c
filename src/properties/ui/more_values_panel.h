#pragma once
// The "More values" area: the further values of a light, a sound or a human
// on the "Parameter" tab, and of the scene header in the Scene dialog. It
// shows what the index read (the values the file lacks are named on a line
// of their own), marks what the user edits, and hands back the changes; the
// save is the caller's.
#include <QGroupBox>
#include <vector>

#include "properties/more_values_save.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace okn {
class CodePage;
}

class MoreValuesPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit MoreValuesPanel(QWidget* parent = nullptr);

  // Shows the values of entry i (okn::props::kSceneHeader: the scene
  // header's); hidden when it carries none.
  void fill(const okn::CodePage& codePage, const okn::Bytes& image, const okn::SceneIndex& index, int i);
  // The values changed since the fill.
  std::vector<okn::props::MoreChange> changes() const;
  // Every field back to the window-text colour.
  void resetColours();

 signals:
  void edited(QWidget* field);

 private:
  struct Row {
    std::size_t field = 0;
    std::vector<QLineEdit*> edits;  // one per part
    QComboBox* combo = nullptr;     // a type
    QCheckBox* check = nullptr;     // the loop
    std::vector<std::string> shown;
  };
  void clearRows();
  void addValue(const okn::CodePage& codePage, std::size_t field, const okn::MoreValue& value);
  QWidget* valueWidget(const okn::CodePage& codePage, Row& row, const okn::MoreValue& value);
  void markEdited(QWidget* field);

  QGridLayout *singles_, *wides_;  // single values two to a line; pairs and more a line each
  QLabel* absent_;                 // the values the file lacks
  std::vector<Row> rows_;
  std::vector<QWidget*> widgets_;  // the rows' widgets, deleted by the next fill
  int singlesPlaced_ = 0, widesPlaced_ = 0;
  static constexpr int kSinglesPerRow = 2;
};
