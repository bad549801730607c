/*
 * Checks commitFile, which replaces a file through a scratch file in the same folder. It keeps the
 * file's permission bits and works with UTF-8 paths, and it fails with FileError in each of these
 * cases: an injected fault at each step, a read-only folder, a size limit, a file locked by
 * another program, and a real full file system. In every failure the original bytes stay and no
 * scratch file is left. Two processes committing into one folder each end up with their own
 * content, and readWholeFile names the reason when a file is missing.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <vector>

#include "fixtures/child_processes.h"
#include "fixtures/confinement.h"
#include "fixtures/posix_only.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "platform/paths.h"

using namespace okn;
namespace fs = std::filesystem;

namespace {
// path is bound to dir.path() in the member initializer, so dir must be declared first to exist
// before the reference is taken.
struct TempDir {
  fixture::TempDir dir;
  const fs::path& path = dir.path();
};
}  // namespace

TEST(Commit, ReplacesTheFileAndKeepsItsMode) {
  TempDir dir;
  std::string scene = (dir.path / "scene2.bin").string();
  fixture::writeFile(scene, {1, 2, 3, 4});
  fs::permissions(scene, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::perms mode = fs::status(scene).permissions();
  commitFile(scene, {9, 8});
  EXPECT_EQ(readWholeFile(scene), (Bytes{9, 8}));
  EXPECT_EQ(fs::status(scene).permissions(), mode);
  EXPECT_TRUE(okn::fixture::scratchFilesIn(dir.path).empty());
}

// Paths are UTF-8 on every system; on Windows they meet the wide calls.
TEST(Commit, APathWithNonAsciiCharactersIsReadAndReplaced) {
  TempDir dir;
  const std::string name = "Überfahrt-Σκηνή-сцена";
  // utf8Of and pathFromUtf8 convert between UTF-8 strings and filesystem paths, so the non-ASCII
  // folder and file names go through the same calls as ASCII ones.
  const std::string folder = utf8Of(dir.path / pathFromUtf8(name));
  fs::create_directory(pathFromUtf8(folder));
  const std::string scene = folder + "/" + name + ".bin";
  placeFile(scene, {1, 2, 3});
  EXPECT_EQ(readWholeFile(scene), (Bytes{1, 2, 3}));
  commitFile(scene, {4, 5});
  {
    // A LockedFile holds the scene open under a label; reads and commits go through it until the
    // scope ends.
    LockedFile held(scene, "scene");
    EXPECT_EQ(held.read(), (Bytes{4, 5}));
    held.commit({6});
  }
  EXPECT_EQ(readSnapshot(scene).bytes, Bytes{6});
  EXPECT_EQ(currentIdentity(scene).size, 1);
  // The names on disk are the characters given, not their bytes in another code page.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(pathFromUtf8(folder))) names.push_back(utf8Of(e.path().filename()));
  EXPECT_EQ(names, std::vector<std::string>{name + ".bin"});
  EXPECT_TRUE(okn::fixture::scratchFilesIn(pathFromUtf8(folder)).empty());
}

TEST(Commit, AFailureAtAnyStepLeavesTheSceneIntact) {
  // Each step gets its own folder and a fresh scene; the fault is reset right after the call, so a
  // missing throw cannot leak the fault into later commits.
  for (CommitStep step : {CommitStep::Open, CommitStep::Write, CommitStep::Flush, CommitStep::Rename}) {
    TempDir dir;
    std::string scene = (dir.path / "scene2.bin").string();
    Bytes original = fixture::sampleScene();
    fixture::writeFile(scene, original);
    setCommitFault(step);
    EXPECT_THROW(commitFile(scene, {1, 2, 3}), FileError);
    setCommitFault(std::nullopt);
    EXPECT_EQ(readWholeFile(scene), original);
    EXPECT_TRUE(okn::fixture::scratchFilesIn(dir.path).empty());
  }
}

// A folder that cannot be written and a disk that fills up half-way through
// the scratch file: the commit fails, the scene stays, no scratch is left.
TEST(Commit, ReadOnlyFolderAndFullDiskAreRefused) {
  SKIP_WITHOUT_POSIX("another user's rights (setfsuid) and file-size limits");
  for (bool readOnly : {true, false}) {
    TempDir dir;
    std::string scene = (dir.path / "scene2.bin").string();
    Bytes original = fixture::sampleScene();
    fixture::writeFile(scene, original);
    // The new content is four times the original, so under a file size limit of the original size
    // the scratch write fails part way through.
    Bytes longer(original.size() * 4, 7);
    try {
      if (readOnly) {
        // Each guard undoes its restriction when its scope ends, before the scene is read back.
        fixture::ReadOnlyFolder guard(dir.path);
        commitFile(scene, longer);
      } else {
        fixture::FileSizeLimit guard(original.size());
        commitFile(scene, longer);
      }
      ADD_FAILURE() << "committed into a " << (readOnly ? "read-only folder" : "full disk");
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(readOnly ? "may not write" : "File too large"), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(readWholeFile(scene), original);
    EXPECT_TRUE(okn::fixture::scratchFilesIn(dir.path).empty());
  }
}

TEST(Commit, AFileLockedByAnotherProgramIsNotReplaced) {
  TempDir dir;
  std::string scene = (dir.path / "scene2.bin").string();
  fixture::writeFile(scene, {1, 2, 3});
  {
    // While the files are held the commit must fail with the lock message; after the scope ends
    // the same commit succeeds.
    fixture::LockedFiles held(dir.path);
    try {
      commitFile(scene, {4});
      ADD_FAILURE() << "replaced a locked file";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("locked by another program"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(readWholeFile(scene), (Bytes{1, 2, 3}));
  EXPECT_TRUE(okn::fixture::scratchFilesIn(dir.path).empty());
  commitFile(scene, {4});  // once let go, it is replaced
  EXPECT_EQ(readWholeFile(scene), Bytes{4});
}

// A real full disk: a small memory file system mounted in a mount namespace
// of a child process, where the machine allows it.
TEST(Commit, FullFileSystemIsRefused) {
#ifdef _WIN32
  SKIP_WITHOUT_POSIX("a mount namespace");
#else
  TempDir dir;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child gets its own mount namespace, makes all mounts private so the 16 KiB tmpfs stays
    // invisible to the parent, and mounts it over the test folder; exit code 77 means the machine
    // does not allow this, and the parent skips.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=16k") != 0)
      ::_exit(77);
    std::string scene = (dir.path / "scene2.bin").string();
    // 6000 bytes fit, but a 12000-byte scratch file next to them needs 18000 bytes, more than
    // 16384, so the scratch write runs out of space.
    Bytes original(6000, 1);
    fixture::writeFile(scene, original);
    int outcome = 0;
    try {
      commitFile(scene, Bytes(12000, 2));
      outcome = 1;
    } catch (const FileError& e) {
      if (std::string(e.what()).find("No space left") == std::string::npos) outcome = 2;
    }
    if (readWholeFile(scene) != original) outcome = 3;
    if (!fixture::scratchFilesIn(dir.path).empty()) outcome = 4;
    ::_exit(outcome);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 committed, 2 wrong reason, 3 scene changed, 4 scratch left";
#endif
}

// Two programs saving two scenes of one folder at the same time share the
// scratch name; each must still get exactly its own content.
TEST(Commit, TwoProgramsSavingIntoOneFolderKeepTheirOwnContent) {
  SKIP_WITHOUT_POSIX("fork");
  TempDir dir;
  const int kRounds = 60;
  // runTogether runs the lambda in two processes; each commits 60 times with sizes 1000 to 1059,
  // filled with its own byte, so mixed content or a wrong final size would show.
  EXPECT_TRUE(fixture::runTogether(2, [&](int who) {
    std::string scene = (dir.path / ("scene" + std::to_string(who) + ".bin")).string();
    for (int round = 0; round < kRounds; ++round)
      commitFile(scene, Bytes(1000 + round, static_cast<std::uint8_t>(who + 1)));
  })) << "a commit failed";
  for (int who = 0; who < 2; ++who)
    EXPECT_EQ(readWholeFile((dir.path / ("scene" + std::to_string(who) + ".bin")).string()),
              Bytes(1000 + kRounds - 1, static_cast<std::uint8_t>(who + 1)));
  EXPECT_TRUE(okn::fixture::scratchFilesIn(dir.path).empty());
}

TEST(ReadWholeFile, MissingFileNamesTheReason) {
  try {
    // The path lies under a folder that does not exist, so the read must fail and the message must
    // say the file is missing.
    readWholeFile((fs::temp_directory_path() / "ostrakon-nonexistent" / "scene2.bin").string());
    FAIL();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("it is missing"), std::string::npos) << e.what();
  }
}
