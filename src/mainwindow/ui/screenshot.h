#pragma once
// `ostrakon --screenshot OUT.png [--OPTION VALUE ...]`: renders a window of
// the editor to a PNG. Each `--OPTION VALUE` is a view registered by the
// subsystem that owns it, from its own file:
//   static ScreenshotView view("--dialog", "insert-human", [](MDIForm1& w) -> QWidget* {
//     ...open the dialog...; return dialog;  // the widget to render
//   });
// A view that returns nullptr keeps the main window as the picture. A view
// that writes files (applying a package) is registered with
// Writes::MissionCopy: the picture is then taken of a temporary copy of the
// open scene's mission folder, and the user's files are never written.
#include <QString>
#include <functional>
#include <string>

#include "mainwindow/command_line.h"

class MDIForm1;
class QWidget;

struct ScreenshotView {
  enum class Writes { Nothing, MissionCopy };
  ScreenshotView(std::string option, std::string value, std::function<QWidget*(MDIForm1&)> show,
                 Writes writes = Writes::Nothing);
  // A view that takes any value (`--filter TEXT`), named `valueName` in the usage.
  ScreenshotView(std::string option, std::string valueName,
                 std::function<QWidget*(MDIForm1&, const std::string& value)> show);
};

// Applies the selection and the views of `o` to the shown window `w` and
// writes the picture to o.screenshot. Returns an error message or "".
std::string takeScreenshot(MDIForm1& w, const okn::EditorOptions& o);

// Every registered "--option value", for the usage text.
std::string screenshotViewList();
