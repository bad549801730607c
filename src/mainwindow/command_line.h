#pragma once
// The editor's command line:
//   ostrakon [--codepage N] [SCENE]
//   ostrakon --screenshot OUT.png [--select N] [--OPTION VALUE ...] [SCENE]
// Further `--OPTION VALUE` pairs (--tab script, --dialog ...) choose what the
// picture shows; the window resolves them.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace okn {

struct EditorOptions {
  int codePage = 1252;
  std::optional<std::string> scene;
  std::optional<std::string> screenshot;
  std::optional<int> select;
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
