/*
 * Parses the editor's arguments into EditorOptions in a single pass. Bare words become the scene,
 * --help or -h set a flag, and every other word starting with "--" takes the next argument as its
 * value. --codepage, --select and --size are converted and checked here and throw EditorUsageError
 * naming the option; --screenshot is stored as given. Any other option is kept in order in `views`
 * without checking. After the loop, views are refused unless --screenshot was given.
 */
#include "mainwindow/command_line.h"

#include <charconv>

namespace okn {

const char* const kEditorUsage =
    "usage: ostrakon [--codepage N] [--size WxH] [SCENE]\n"
    "       ostrakon --screenshot OUT.png [--size WxH] [--select N] [--tab script|parameter|map] [--codepage N] "
    "[SCENE]\n"
    "  --codepage N      Windows code page of the scene's texts (default 1252)\n"
    "  --size WxH        the main window's size in pixels, at least 800x570 (default: as last closed;\n"
    "                    800x570 in a picture)\n"
    "  --screenshot OUT  render the main window offscreen to the PNG file OUT and exit\n"
    "  --select N        select List2 entry N before the picture is taken\n"
    "  --tab NAME        show the tab NAME (script, parameter, map) in the picture\n"
    "  --list NAME       show the list NAME (scripts, things) instead of all entries\n"
    "  --dialog about    the About box\n"
    "  --script find     the script's find and replace bar, open\n";

namespace {
int number(const std::string& option, const std::string& text) {
  int v = 0;
  // from_chars must consume the whole text. "12a" stops at 'a' and is refused; empty text, a
  // leading '+' or space, and values beyond int range are refused too.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    throw EditorUsageError(option + " needs a whole number, not \"" + text + "\"");
  return v;
}
// "1280x800": two whole numbers, each at least the window's smallest size.
WindowSize windowSize(const std::string& text) {
  const std::string usage = "--size needs WIDTHxHEIGHT in pixels, such as 1280x800, not \"" + text + "\"";
  // The text splits at the first 'x'. In "1280x800x2" the height stops at the second 'x' and is
  // refused, as is "1280X800".
  std::size_t x = text.find('x');
  if (x == std::string::npos) throw EditorUsageError(usage);
  WindowSize s;
  const char* end = text.data() + text.size();
  auto w = std::from_chars(text.data(), text.data() + x, s.width);
  auto h = std::from_chars(text.data() + x + 1, end, s.height);
  if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != end)
    throw EditorUsageError(usage);
  // A side may be at least 800 wide by 570 high and at most 8192. "640x480" or "9000x900" throw
  // with the bounds written out.
  if (s.width < kMinWindowWidth || s.height < kMinWindowHeight || s.width > kMaxWindowSide ||
      s.height > kMaxWindowSide)
    throw EditorUsageError("--size " + text + ": the window is " + std::to_string(kMinWindowWidth) + "x" +
                           std::to_string(kMinWindowHeight) + " at the least and " +
                           std::to_string(kMaxWindowSide) + " pixels a side at the most");
  return s;
}

}  // namespace

EditorOptions parseEditorArgs(const std::vector<std::string>& args) {
  EditorOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    // Anything not starting with "--" is a scene, including single-dash words other than -h. A
    // second scene throws and names both.
    if (a.rfind("--", 0) != 0) {
      if (o.scene) throw EditorUsageError("more than one scene given: " + *o.scene + ", " + a);
      o.scene = a;
      continue;
    }
    // An option at the very end has no value and throws. Otherwise the next argument is taken as
    // its value even when it starts with "--", as in "--codepage --size".
    if (i + 1 >= args.size()) throw EditorUsageError(a + " needs a value");
    const std::string& value = args[++i];
    // Repeating an option overwrites the earlier value. Options not listed, including misspelled
    // ones, fall to `views`.
    if (a == "--codepage")
      o.codePage = number(a, value);
    else if (a == "--screenshot")
      o.screenshot = value;
    else if (a == "--select")
      o.select = number(a, value);
    else if (a == "--size")
      o.size = windowSize(value);
    else
      o.views.emplace_back(a, value);
  }
  // With views but no screenshot, the first view's option is named in the error.
  if (!o.screenshot && !o.views.empty())
    throw EditorUsageError(o.views.front().first + " goes with --screenshot");
  return o;
}

}  // namespace okn
