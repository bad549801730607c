#include <gtest/gtest.h>

#include "addin/mission_paths.h"

using namespace okn::addin;

TEST(MissionPaths, DirectoryAndRootWorkWithEitherSeparatorAndAnyCase) {
  struct Case {
    std::string scene, dir, word, root, models;
  };
  std::vector<Case> cases = {
      {"/games/city/missions/m1/scene2.bin", "/games/city/missions/m1/", "missions", "/games/city/",
       "/games/city/models/"},
      {"C:\\Game\\MISSIONS\\m1\\scene2.bin", "C:\\Game\\MISSIONS\\m1\\", "missions", "C:\\Game\\",
       "C:\\Game\\models\\"},
      {"D:\\Game\\Mission\\m1/scene2.bin", "D:\\Game\\Mission\\m1/", "mission", "D:\\Game\\", "D:\\Game\\models\\"},
      {"/g/MiSsIoN/x/scene2.bin", "/g/MiSsIoN/x/", "mission", "/g/", "/g/models/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(missionDir(c.scene), c.dir);
    auto root = gameRoot(c.dir, c.word);
    ASSERT_TRUE(root) << c.scene;
    EXPECT_EQ(*root, c.root);
    EXPECT_EQ(subDir(*root, "models"), c.models);
  }
  EXPECT_FALSE(gameRoot("/g/Mission/x/", "missions"));
}
