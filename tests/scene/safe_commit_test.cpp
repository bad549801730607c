// The ways a commit could lose or misplace a modder's data: links planted at
// the scratch name, a scene named like it, links to the scene, other owners,
// read-only scenes, and two writers on one scene.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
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
using fixture::TempDir;

namespace {

const Bytes kOld(100, 0x11), kNew(150, 0x22);
// Another program's content: as long as the old one, so that only the file
// tells it apart; on Windows, where it is written in place, of another length
// (a write in the same tick as the last keeps the time of the last write).
#ifdef _WIN32
const Bytes kChanged(120, 0x44);
#else
const Bytes kChanged(100, 0x44);
#endif

struct Case {
  const char* name;
  // Lays out the folder; returns the path the commit is given.
  std::function<std::string(const TempDir&)> arrange;
  // Checks the folder after a commit of kNew that went through.
  std::function<void(const TempDir&)> check;
};

// Layouts every system has.
const std::vector<Case> kCases = {
    {"a stale scratch file from a crash",
     [](const TempDir& d) {
       fixture::writeFile(d.file(kScratchName), Bytes(7, 0x33));
       fixture::writeFile(d.file("scene2.bin"), kOld);
       return d.file("scene2.bin");
     },
     [](const TempDir& d) { EXPECT_EQ(readWholeFile(d.file(kScratchName)), Bytes(7, 0x33)); }},
    {"a scene named like the scratch file",
     [](const TempDir& d) {
       fixture::writeFile(d.file(kScratchName), kOld);
       return d.file(kScratchName);
     },
     [](const TempDir&) {}},
    {"a scene with a second hard link",
     [](const TempDir& d) {
       fixture::writeFile(d.file("scene2.bin"), kOld);
       fs::create_hard_link(d.file("scene2.bin"), d.file("copy.bin"));
       return d.file("scene2.bin");
     },
     [](const TempDir& d) {
       EXPECT_EQ(readWholeFile(d.file("copy.bin")), kNew);
#ifndef _WIN32  // the library counts no links there
       EXPECT_EQ(fs::hard_link_count(d.file("scene2.bin")), 2u);
#endif
     }},
};

// Layouts with symbolic links (which Windows gives only to administrators),
// owners and modes.
const std::vector<Case> kPosixCases = {
#ifndef _WIN32
    {"a link at the scratch name leads out of the folder",
     [](const TempDir& d) {
       fixture::writeFile(d.file("outside.bin"), kOld);
       fs::create_symlink(d.file("outside.bin"), d.file(kScratchName));
       fs::create_symlink(d.file("outside.bin"), d.file(std::string(kScratchName) + ".XXXXXX"));
       fixture::writeFile(d.file("scene2.bin"), kOld);
       return d.file("scene2.bin");
     },
     [](const TempDir& d) {
       EXPECT_EQ(readWholeFile(d.file("outside.bin")), kOld);
       EXPECT_FALSE(fs::is_symlink(d.file("scene2.bin")));
       EXPECT_TRUE(fs::is_symlink(d.file(kScratchName)));
     }},
    {"a scene reached through a symbolic link",
     [](const TempDir& d) {
       fs::create_directory(d.path() / "real");
       fixture::writeFile(d.file("real/scene2.bin"), kOld);
       fs::create_directory(d.path() / "view");
       fs::create_symlink("../real/scene2.bin", d.file("view/scene2.bin"));
       return d.file("view/scene2.bin");
     },
     [](const TempDir& d) {
       EXPECT_TRUE(fs::is_symlink(d.file("view/scene2.bin")));
       EXPECT_EQ(readWholeFile(d.file("real/scene2.bin")), kNew);
       EXPECT_TRUE(fixture::scratchFilesIn(d.path() / "real").empty());
     }},
    {"a scene of another owner and group, with its own mode",
     [](const TempDir& d) {
       fixture::writeFile(d.file("scene2.bin"), kOld);
       ::chmod(d.file("scene2.bin").c_str(), 0664);
       if (::geteuid() == 0) {
         EXPECT_EQ(::chown(d.file("scene2.bin").c_str(), 65534, 65534), 0);
       }
       return d.file("scene2.bin");
     },
     [](const TempDir& d) {
       struct stat st {};
       ASSERT_EQ(::stat(d.file("scene2.bin").c_str(), &st), 0);
       EXPECT_EQ(st.st_mode & 07777, 0664u);
       if (::geteuid() == 0) {
         EXPECT_EQ(st.st_uid, 65534u);
         EXPECT_EQ(st.st_gid, 65534u);
       }
     }},
#endif
};

// The commit's scene, wherever it really is.
std::string realScene(const std::string& given) { return utf8Of(fs::canonical(pathFromUtf8(given))); }

void expectTheNewContentInTheRightFile(const Case& c) {
  SCOPED_TRACE(c.name);
  TempDir dir;
  std::string scene = c.arrange(dir);
  const std::vector<std::string> planted = fixture::scratchFilesIn(dir.path());
  commitFile(scene, kNew);
  EXPECT_EQ(readWholeFile(realScene(scene)), kNew);
  c.check(dir);
  EXPECT_EQ(fixture::scratchFilesIn(dir.path()), planted);
}

std::map<std::string, Bytes> filesIn(const TempDir& dir) {
  std::map<std::string, Bytes> files;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    if (fs::is_regular_file(e.symlink_status())) files[utf8Of(e.path())] = readWholeFile(utf8Of(e.path()));
  return files;
}

// A commit that fails at `step` (nullopt: on a full disk) keeps every file
// as it was, the scene included when it carries the scratch file's name.
void expectEveryFileKept(const Case& c, std::optional<CommitStep> step) {
  SCOPED_TRACE(std::string(c.name) + (step ? " at step " + std::to_string(int(*step)) : " on a full disk"));
  TempDir dir;
  std::string scene = c.arrange(dir);
  const std::map<std::string, Bytes> before = filesIn(dir);
  if (step) {
    setCommitFault(step);
    EXPECT_THROW(commitFile(scene, kNew), FileError);
    setCommitFault(std::nullopt);
  } else {
    fixture::FileSizeLimit full(kOld.size() + 10);
    EXPECT_THROW(commitFile(scene, kNew), FileError);
  }
  EXPECT_EQ(filesIn(dir), before);
}

const CommitStep kSteps[] = {CommitStep::Open, CommitStep::Write, CommitStep::Flush, CommitStep::Rename};

}  // namespace

TEST(SafeCommit, EveryLayoutGetsTheNewContentInTheRightFile) {
  for (const Case& c : kCases) expectTheNewContentInTheRightFile(c);
}

TEST(SafeCommit, LinkedAndOwnedLayoutsGetTheNewContentInTheRightFile) {
  SKIP_WITHOUT_POSIX("symbolic links, owners and modes");
  for (const Case& c : kPosixCases) expectTheNewContentInTheRightFile(c);
}

TEST(SafeCommit, EveryLayoutKeepsEveryFileWhenTheCommitFails) {
  for (const std::vector<Case>* cases : {&kCases, &kPosixCases})
    for (const Case& c : *cases)
      for (CommitStep step : kSteps) expectEveryFileKept(c, step);
}

TEST(SafeCommit, EveryLayoutKeepsEveryFileOnAFullDisk) {
  SKIP_WITHOUT_POSIX("file-size limits");
  for (const std::vector<Case>* cases : {&kCases, &kPosixCases})
    for (const Case& c : *cases) expectEveryFileKept(c, std::nullopt);
}

TEST(SafeCommit, AReadOnlySceneIsRefusedWithItsNameAndReason) {
  TempDir dir;
  std::string scene = dir.file("scene2.bin");
  fixture::writeFile(scene, kOld);
  // Without write bits: on Windows, the read-only attribute.
  fs::permissions(pathFromUtf8(scene), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  try {
    commitFile(scene, kNew);
    ADD_FAILURE() << "replaced a read-only scene";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(scene), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
  }
  EXPECT_EQ(readWholeFile(scene), kOld);
  EXPECT_TRUE(fixture::scratchFilesIn(dir.path()).empty());
  fs::permissions(pathFromUtf8(scene), fs::perms::owner_write, fs::perm_options::add);  // to be removed
}

// A change read before another program's write is not committed over it.
TEST(SafeCommit, AChangeOnDiskSinceTheReadIsRefused) {
  TempDir dir;
  std::string scene = dir.file("scene2.bin");
  fixture::writeFile(scene, kOld);
  FileSnapshot read = readSnapshot(scene);
  {
    LockedFile held(scene, "scene");
    held.read();
    // Another program (that takes no lock) replaces the file meanwhile; on
    // Windows, which replaces no file that is open, it writes it.
#ifdef _WIN32
    fixture::writeFile(scene, kChanged);
#else
    fixture::writeFile(dir.file("other.bin"), kChanged);
    fs::rename(dir.file("other.bin"), scene);
#endif
    try {
      held.commit(kNew);
      ADD_FAILURE() << "committed over another program's change";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("the scene changed on disk since it was read"), std::string::npos);
    }
  }
  EXPECT_EQ(readWholeFile(scene), kChanged);
  EXPECT_THROW(commitFile(scene, kNew, read.identity), FileError);
  EXPECT_EQ(readWholeFile(scene), kChanged);
}

// Two programs that each read, change and commit one scene many times take
// turns: no change is lost, and none of them fails.
TEST(SafeCommit, TwoWritersOnOneSceneLoseNoUpdate) {
  SKIP_WITHOUT_POSIX("fork");
  TempDir dir;
  std::string scene = dir.file("scene2.bin");
  fixture::writeFile(scene, {});
  const int kRounds = 40;
  EXPECT_TRUE(fixture::runTogether(2, [&](int who) {
    for (int round = 0; round < kRounds; ++round) {
      LockedFile held(scene, "scene");
      Bytes b = held.read();
      b.push_back(static_cast<std::uint8_t>(who));
      held.commit(b);
    }
  })) << "a writer failed";
  Bytes end = readWholeFile(scene);
  EXPECT_EQ(end.size(), 2u * kRounds);
  EXPECT_EQ(std::count(end.begin(), end.end(), 0), kRounds);
}
