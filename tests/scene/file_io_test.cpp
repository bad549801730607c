#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fixtures/scene_builder.h"
#include "platform/file_io.h"

using namespace okn;
namespace fs = std::filesystem;

namespace {
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("ostrakon-test-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(Commit, ReplacesTheFileAndKeepsItsMode) {
  TempDir dir;
  std::string scene = (dir.path / "scene2.bin").string();
  fixture::writeFile(scene, {1, 2, 3, 4});
  ::chmod(scene.c_str(), 0640);
  commitFile(scene, {9, 8});
  EXPECT_EQ(readWholeFile(scene), (Bytes{9, 8}));
  struct stat st {};
  ::stat(scene.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_FALSE(fs::exists(dir.path / kScratchName));
}

TEST(Commit, AFailureAtAnyStepLeavesTheSceneIntact) {
  for (CommitStep step : {CommitStep::Open, CommitStep::Write, CommitStep::Flush, CommitStep::Rename}) {
    TempDir dir;
    std::string scene = (dir.path / "scene2.bin").string();
    Bytes original = fixture::sampleScene();
    fixture::writeFile(scene, original);
    setCommitFault(step);
    EXPECT_THROW(commitFile(scene, {1, 2, 3}), FileError);
    setCommitFault(std::nullopt);
    EXPECT_EQ(readWholeFile(scene), original);
    EXPECT_FALSE(fs::exists(dir.path / kScratchName));
  }
}

TEST(Commit, ReadOnlyDirectoryIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir dir;
  std::string scene = (dir.path / "scene2.bin").string();
  fixture::writeFile(scene, {1});
  ::chmod(dir.path.c_str(), 0555);
  EXPECT_THROW(commitFile(scene, {2}), FileError);
  ::chmod(dir.path.c_str(), 0755);
  EXPECT_EQ(readWholeFile(scene), Bytes{1});
}

TEST(ReadWholeFile, MissingFileNamesTheReason) {
  try {
    readWholeFile("/nonexistent/scene2.bin");
    FAIL();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos);
  }
}
