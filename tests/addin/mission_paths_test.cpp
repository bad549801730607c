#include <gtest/gtest.h>

#include "addin/mission_paths.h"

using namespace okn::addin;

// The game folder holds the "missions" folder nearest the mission, whatever
// other folder names hold "mission" on the way.
TEST(MissionPaths, TheGameFolderHoldsTheNearestMissionsFolder) {
  struct Case {
    std::string scene, dir, root, models;
  };
  std::vector<Case> cases = {
      {"/games/city/missions/m1/scene2.bin", "/games/city/missions/m1/", "/games/city/", "/games/city/models/"},
      {"C:\\Game\\MISSIONS\\m1\\scene2.bin", "C:\\Game\\MISSIONS\\m1\\", "C:\\Game\\", "C:\\Game\\models\\"},
      {"/home/x/mission-work/game/missions/demo/scene2.bin", "/home/x/mission-work/game/missions/demo/",
       "/home/x/mission-work/game/", "/home/x/mission-work/game/models/"},
      {"/a/missions/b/missions/m/scene2.bin", "/a/missions/b/missions/m/", "/a/missions/b/",
       "/a/missions/b/models/"},
      {"/g/Missions\\deep/m2\\scene2.bin", "/g/Missions\\deep/m2\\", "/g/", "/g/models/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(missionDir(c.scene), c.dir);
    auto root = gameFolder(c.dir);
    ASSERT_TRUE(root) << c.scene;
    EXPECT_EQ(*root, c.root);
    EXPECT_EQ(subDir(*root, "models"), c.models);
  }
  for (const char* noGame : {"/g/Mission/x/", "/g/missions_old/x/", "/g/mymissions/x/"})
    EXPECT_FALSE(gameFolder(noGame)) << noGame;
}
