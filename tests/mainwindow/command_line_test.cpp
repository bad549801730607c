// The editor's command line.
#include <gtest/gtest.h>

#include "mainwindow/command_line.h"

namespace okn {
namespace {

TEST(EditorCommandLine, OptionsAndScene) {
  EditorOptions o = parseEditorArgs({"--codepage", "1251", "scene2.bin"});
  EXPECT_EQ(o.codePage, 1251);
  EXPECT_EQ(o.scene, "scene2.bin");
  EXPECT_FALSE(o.screenshot);

  o = parseEditorArgs({"--screenshot", "out.png", "--select", "3", "--tab", "parameter", "--dialog", "insert-human",
                       "m/scene2.bin"});
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.select, 3);
  ASSERT_EQ(o.views.size(), 2u);
  EXPECT_EQ(o.views[0], (std::pair<std::string, std::string>{"--tab", "parameter"}));
  EXPECT_EQ(o.views[1], (std::pair<std::string, std::string>{"--dialog", "insert-human"}));
  EXPECT_EQ(o.scene, "m/scene2.bin");

  EXPECT_EQ(parseEditorArgs({}).codePage, 1252);
  EXPECT_TRUE(parseEditorArgs({"--help"}).help);
}

TEST(EditorCommandLine, MistakesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--codepage"},                    // no value
      {"--codepage", "12x"},             // not a number
      {"--select", ""},                  // empty number
      {"a.bin", "b.bin"},                // two scenes
      {"--tab", "script", "scene2.bin"},  // a view without a picture
  };
  for (const auto& args : cases) EXPECT_THROW(parseEditorArgs(args), EditorUsageError) << args[0];
}

}  // namespace
}  // namespace okn
