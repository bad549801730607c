#pragma once
// The desktop platform on Qt: message boxes, the file-open dialog, pauses and
// yields that keep the window alive, the wait cursor and system colours.
#include <QColor>

#include "platform/platform.h"

class QWidget;

namespace okn {

class QtPlatform : public Platform {
 public:
  // `parent` owns the modal boxes and dialogs (may be set later).
  explicit QtPlatform(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  // Without a user (rendering a picture): messages go to stderr, questions
  // are answered No or Cancel, file dialogs are cancelled.
  void setUnattended(bool on) { unattended_ = on; }

  std::optional<std::string> openFile(const std::string& filter, const std::string& title,
                                      const std::string& start) override;
  void pause(double seconds) override;
  void yield() override;
  void setWaitCursor(bool on) override;
  Rgb systemColour(SystemColour c) override;

 protected:
  Answer showMessage(const std::string& prompt, const std::string& title, Buttons buttons,
                     const std::string& reason) override;

 private:
  QWidget* owner() const;

  QWidget* parent_;
  int waitDepth_ = 0;
  bool unattended_ = false;
};

inline QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The window a box or file dialog belongs to: the active window when it is
// `main` or one of its dialogs (the box then returns to that dialog, which
// stays above the main window), else `main`.
QWidget* dialogOwner(QWidget* main, QWidget* active);

}  // namespace okn
