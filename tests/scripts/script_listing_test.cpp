/*
 * Checks the plain-text script listing. scriptBanner frames a name with two equal runs of stars.
 * The star count is half of a budget minus the name and its four surrounding characters, rounded
 * down: 48 for a section script, or 46 less two more for an object's script. A negative result
 * gives no stars.
 */
#include <gtest/gtest.h>

#include "fixtures/scene_builder.h"
#include "scripts/script_listing.h"

using namespace okn;
using namespace okn::fixture;

TEST(ScriptBanner, StarCountsFollowTheNameLength) {
  struct Case {
    std::string name;
    bool section;
    int stars;
  } cases[] = {
      {"Mission start", true, 15},   // Int((48 - 17) / 2)
      {"Helper", true, 19},          // Int((48 - 10) / 2)
      {"Salvatore", false, 14},      // Int((46 - 13) / 2) - 2
      {"Crate", false, 16},          // Int((46 - 9) / 2) - 2
      {std::string(36, 'a'), false, 1},
      {std::string(39, 'a'), false, 0},  // Int(3 / 2) - 2 = -1: no stars
      {std::string(40, 'a'), false, 0},  // Int(2 / 2) - 2 = -1
      {std::string(45, 'a'), true, 0},   // a section name past 44 characters
  };
  // Both star runs have the same length; the banner starts with two CR LF pairs and ends with one,
  // and the script text follows the last.
  for (const Case& c : cases) {
    std::string s(static_cast<std::size_t>(c.stars), '*');
    EXPECT_EQ(scriptBanner(c.name, c.section), "\r\n\r\n" + s + " -- " + c.name + " -- " + s + "\r\n") << c.name;
  }
}

TEST(ScriptListing, ListsEveryCheckedEntryButTheFirstInListOrder) {
  Bytes image = scene({
      objectSection({modelObject("Crate", "crate.i3d"), modelObject("Box", "box.i3d"),
                     modelObject("Thomas", "thomas.i3d")}),
      definitionSection({definition("Crate", 5, otherData("// crate\r\n")),
                         definition("Thomas", 27, humanData(4, 3, 0.5f, 80.0f, "dim_flt 0\r\n"))}),
      scriptSection({gameScript("Start", "end\r\n"), drawnScript(std::string(45, 'N'), "\xE4\xF6\xFC\r\n")}),
  });
  SceneIndex idx = buildIndex(image);
  ASSERT_EQ(idx.entryCount, 5);
  ASSERT_TRUE(idx.entries[0].checked());  // entry 0 carries a script and is still left out
  // Thomas comes first, with 16 stars from (46 - 10) / 2 - 2; the section scripts follow in their
  // list order. Crate is entry 0 and is skipped though checked, Box adds nothing, and the
  // 45-character name gets no stars, with its text bytes copied unchanged.
  std::string want = "\r\n\r\n**************** -- Thomas -- ****************\r\ndim_flt 0\r\n"
                     "\r\n\r\n" + std::string(19, '*') + " -- Start -- " + std::string(19, '*') + "\r\nend\r\n"
                     "\r\n\r\n -- " + std::string(45, 'N') + " -- \r\n\xE4\xF6\xFC\r\n";
  EXPECT_EQ(BuildScriptListing(image, idx), want);
}
