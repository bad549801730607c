/*
 * Puts the Platform calls onto Qt: message boxes, the file-open dialog, pauses and yields that run
 * the event loop, the wait cursor and palette colours. Each box and dialog is parented by owner(),
 * which prefers the active window when it belongs to the main window. With unattended_ set,
 * showMessage writes to stderr and returns fallbackAnswer, and openFile returns nullopt, so no
 * modal window ever opens. setWaitCursor counts nested calls, so the override cursor is set and
 * restored once.
 */
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPalette>
#include <QStringList>
#include <cstdio>

namespace okn {
namespace {

// A "label|pattern|label|pattern" filter in the form Qt's dialogs take.
QString toQtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Pairs are read two at a time; a trailing label without a pattern is dropped. "Text|*.txt"
  // gives "Text *.txt (*.txt)", while "Text (*.txt)|*.txt" keeps its label and gives "Text (*.txt)
  // (*.txt)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i].trimmed(), pattern = parts[i + 1].trimmed();
    out << (label.contains(pattern) ? label : label + " " + pattern).trimmed() + " (" + pattern + ")";
  }
  return out.join(";;");
}

// What a box answers when it is closed without a button, or when nobody is
// there to answer: No, Cancel, or (for unsaved edits nobody made) Discard.
Answer fallbackAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::SaveDiscardCancel: return Answer::No;
    default: return Answer::Ok;
  }
}

}  // namespace

// Walks up from the active window; if main is the active window or one of its ancestors, the
// active window's top-level window owns the box. A null active window, or one outside main, leaves
// main as owner.
QWidget* dialogOwner(QWidget* main, QWidget* active) {
  for (QWidget* w = active; w; w = w->parentWidget())
    if (w == main) return active->window();
  return main;
}

QWidget* QtPlatform::owner() const { return dialogOwner(parent_, QApplication::activeWindow()); }

Answer QtPlatform::showMessage(const std::string& prompt, const std::string& title, Buttons buttons,
                               const std::string& reason) {
  if (unattended_) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), prompt.c_str());
    // Platform::message passes the title as reason when none was given, so the reason is printed
    // only when it adds something.
    if (!reason.empty() && reason != title) std::fprintf(stderr, "  %s\n", reason.c_str());
    return fallbackAnswer(buttons);
  }
  QMessageBox box(owner());
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(prompt));
  box.setInformativeText(QString::fromStdString(reason));
  switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::SaveDiscardCancel:
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Save);
      break;
  }
  // Save and Discard come back as Yes and No, as the Buttons enum states for SaveDiscardCancel.
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Save: return Answer::Yes;
    case QMessageBox::Discard: return Answer::No;
    default: return fallbackAnswer(buttons);
  }
}

std::optional<std::string> QtPlatform::openFile(const std::string& filter, const std::string& title,
                                                const std::string& start) {
  if (unattended_) return std::nullopt;
  // The chosen file must exist; the dialog has no read-only check box.
  QString path = QFileDialog::getOpenFileName(owner(), QString::fromStdString(title), QString::fromStdString(start),
                                              toQtFilter(filter));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

void QtPlatform::pause(double seconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < seconds * 1000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void QtPlatform::yield() { QApplication::processEvents(); }

void QtPlatform::setWaitCursor(bool on) {
  // On, on, off, off sets the override once and restores it once; an extra off at depth zero
  // changes nothing.
  if (on && waitDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!on && waitDepth_ > 0 && --waitDepth_ == 0) QApplication::restoreOverrideCursor();
}

Rgb QtPlatform::systemColour(SystemColour c) {
  QPalette p = QApplication::palette();
  QColor q;
  switch (c) {
    // ScrollBars and MenuBar both take the Button colour.
    case SystemColour::ScrollBars: q = p.color(QPalette::Button); break;
    case SystemColour::MenuBar: q = p.color(QPalette::Button); break;
    case SystemColour::InactiveBorder: q = p.color(QPalette::Inactive, QPalette::Mid); break;
    // Dark enough to read as a text colour on the window background.
    case SystemColour::AppWorkspace: q = p.color(QPalette::Dark).darker(130); break;
    case SystemColour::InactiveCaptionText: q = p.color(QPalette::Window); break;
    case SystemColour::WindowBackground: q = p.color(QPalette::Base); break;
    case SystemColour::WindowText: q = p.color(QPalette::Text); break;
  }
  return {q.red(), q.green(), q.blue()};
}

}  // namespace okn
