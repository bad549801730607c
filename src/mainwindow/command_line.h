#pragma once
// The editor's command line:
//   ostrakon [--codepage N] [--size WxH] [SCENE]
//   ostrakon --screenshot OUT.png [--size WxH] [--select N] [--OPTION VALUE ...] [SCENE]
// Further `--OPTION VALUE` pairs (--tab script, --dialog ...) choose what the
// picture shows; the window resolves them.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace okn {

// The main window's smallest size (every control whole) and a bound that
// keeps a mistyped size from asking for a picture of gigabytes.
inline constexpr int kMinWindowWidth = 800, kMinWindowHeight = 570, kMaxWindowSide = 8192;

struct WindowSize {
  int width = 0, height = 0;
};

struct EditorOptions {
  int codePage = 1252;
  std::optional<std::string> scene;
  std::optional<std::string> screenshot;
  std::optional<int> select;
  std::optional<WindowSize> size;  // the main window's size in pixels
  std::vector<std::pair<std::string, std::string>> views;  // in the order given
  bool help = false;
};

struct EditorUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `args` without the program name. Throws EditorUsageError.
EditorOptions parseEditorArgs(const std::vector<std::string>& args);

extern const char* const kEditorUsage;

}  // namespace okn
