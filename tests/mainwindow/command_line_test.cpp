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

  o = parseEditorArgs({"--size", "1280x800"});
  ASSERT_TRUE(o.size);
  EXPECT_EQ(o.size->width, 1280);
  EXPECT_EQ(o.size->height, 800);
  EXPECT_EQ(parseEditorArgs({"--size", "800x570"}).size->height, 570);  // the smallest

  EXPECT_EQ(parseEditorArgs({}).codePage, 1252);
  EXPECT_FALSE(parseEditorArgs({}).size);
  EXPECT_TRUE(parseEditorArgs({"--help"}).help);
}

TEST(EditorCommandLine, MistakesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--codepage"},                    // no value
      {"--codepage", "12x"},             // not a number
      {"--select", ""},                  // empty number
      {"a.bin", "b.bin"},                // two scenes
      {"--tab", "script", "scene2.bin"},  // a view without a picture
      {"--size", "1280"},                // no height
      {"--size", "1280x"},               // empty height
      {"--size", "x800"},                // empty width
      {"--size", "1280x800x2"},          // a third number
      {"--size", "1280X800"},            // not the letter x
      {"--size", "-1280x800"},           // negative
      {"--size", "799x800"},             // narrower than the window's controls
      {"--size", "1280x569"},            // lower than them
      {"--size", "100000x800"},          // a picture of gigabytes
  };
  for (const auto& args : cases) EXPECT_THROW(parseEditorArgs(args), EditorUsageError) << args[0];
}

}  // namespace
}  // namespace okn
