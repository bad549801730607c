/*
 * Shows the open scene's header values in a MoreValuesPanel and writes changed values back through
 * the session. fill reads the session's document into the panel and shows the note in its place
 * when the panel stays hidden. save turns the panel's changes into one edit for the scene header,
 * applies it, and calls fill again only when the edit was applied, so the panel then shows what
 * was written.
 */
#include "properties/ui/scene_header_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "properties/more_values_save.h"
#include "properties/ui/more_values_panel.h"
#include "scene/ui/scene_session.h"

SceneHeaderDialog::SceneHeaderDialog(SceneSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName("SceneHeaderDialog");
  setWindowTitle("Scene");
  auto* v = new QVBoxLayout(this);
  values = new MoreValuesPanel(this);
  values->setTitle("Header values");
  none = new QLabel("This scene holds no header values (field of view, view distance, clipping planes).", this);
  none->setWordWrap(true);
  v->addWidget(values);
  v->addWidget(none);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  saveButton = new QPushButton("Save", this);
  closeButton = new QPushButton("Close", this);
  buttons->addWidget(saveButton);
  buttons->addWidget(closeButton);
  v->addLayout(buttons);
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void SceneHeaderDialog::fill() {
  values->fill(session_.codePage, session_.document.bytes(), session_.index, okn::props::kSceneHeader);
  // Whether the panel is hidden after its own fill decides both the note and the Save button, so
  // these lines must follow that fill.
  none->setVisible(values->isHidden());
  saveButton->setEnabled(!values->isHidden());
  adjustSize();
}

void SceneHeaderDialog::save() {
  if (!session_.indexReady()) return;
  std::vector<okn::props::MoreChange> changes = values->changes();
  // An empty change list builds no edit, so pressing Save with nothing changed leaves the document
  // untouched.
  if (changes.empty()) return;
  auto edit = okn::props::moreValuesEdit(session_.index, okn::props::kSceneHeader, std::move(changes));
  if (session_.applyEdit(*edit, "****** Close File ******", "Nothing was saved; the file is as it was.")) fill();
}
