// Every writing command of ostrakon-cli on a full disk, in a read-only folder
// and on files another program holds locked: it exits with a failure naming
// the reason, every file that was there stays as it was and no scratch file
// is left.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "cli/cli_run.h"
#include "fixtures/circuit_builder.h"
#include "fixtures/confinement.h"
#include "fixtures/mission_folder.h"
#include "fixtures/posix_only.h"
#include "platform/file_io.h"

using namespace okn;
using okn::testing::runCli;

namespace {

// The commands, with {scene}, {circuit}, {check}, {text}, {scripts} and
// {package} standing for the files and folders of the mission folder, and the text their failure
// shows (empty: the system's reason).
struct Command {
  const char* args;
  const char* failure;
};
const Command kCommands[] = {
    {"script {scene} 11 --save {text}", "****** Close File ******"},
    {"set {scene} Thomas posX=2.5", "****** Close File ******"},
    {"delete {scene} Thomas", "****** Close File ******"},
    {"scripts {scene} --import {scripts}", "****** Close File ******"},
    {"insert {scene} --kind car --name Abcd", "****** Close File ******"},
    {"race transform {circuit}", "****** Close File ******"},
    {"race puttrack {circuit} {check}", "****** Close File ******"},
    {"addin --yes {scene} {package}", ""},
};

enum class Fault { FullDisk, ReadOnlyFolder, Locked };
const char* const kReasons[] = {"File too large", "may not write", "locked by another program"};

std::string filledIn(std::string command, const fixture::MissionFolder& m, const std::string& package) {
  const std::pair<std::string, std::string> names[] = {
      {"{scene}", m.scene()},
      {"{circuit}", (m.mission / "circuit.bin").string()},
      {"{check}", (m.mission / "check.bin").string()},
      {"{text}", (m.mission / "text.txt").string()},
      {"{scripts}", (m.mission / "scripts").string()},
      {"{package}", package},
  };
  for (const auto& [key, path] : names)
    for (std::size_t at; (at = command.find(key)) != std::string::npos;) command.replace(at, key.size(), path);
  return command;
}

std::string prepare(const fixture::MissionFolder& m) {
  fixture::writeFile((m.mission / "circuit.bin").string(), fixture::circuitScene(fixture::straightCircuit(3)));
  fixture::writeFile((m.mission / "check.bin").string(), fixture::checkFile());
  fixture::writeFile((m.mission / "text.txt").string(), Bytes(40, 'x'));
  std::filesystem::create_directory(m.mission / "scripts");  // one script changed, the others as stored
  fixture::writeFile((m.mission / "scripts" / "Mission_start.txt").string(), fixture::bytesOf("end\r\n"));
  fixture::writeFile((m.mission / "scripts" / "Helper.txt").string(), fixture::bytesOf("// helper\r\n"));
  return m.writePackage(fixture::missionPackage());
}

// Root ignores the folder's mode: the program then runs as "nobody".
std::string asNobodyForRoot() {
#ifdef _WIN32
  return "";
#else
  return ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups" : "";
#endif
}

void expectEveryCommandFailsCleanly(std::initializer_list<Fault> faults) {
  for (const auto& [command, failure] : kCommands) {
    for (Fault fault : faults) {
      const char* reason = kReasons[static_cast<int>(fault)];
      SCOPED_TRACE(std::string(command) + ": " + reason);
      fixture::MissionFolder m;
      const std::string args = filledIn(command, m, prepare(m));
      {  // without a fault the command writes
        fixture::MissionFolder control;
        const std::string controlArgs = filledIn(command, control, prepare(control));
        auto unchanged = control.snapshot();
        auto r = runCli(controlArgs);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(control.snapshot(), unchanged);
      }
      const auto before = m.snapshot();
      okn::testing::CliResult r;
      if (fault == Fault::ReadOnlyFolder) {
        fixture::ReadOnlyFolder guard(m.mission);
        r = runCli(args, asNobodyForRoot());
      } else if (fault == Fault::FullDisk) {
        fixture::FileSizeLimit guard(16);  // smaller than any file written
        r = runCli(args);
      } else {
        fixture::LockedFiles held(m.mission);
        r = runCli(args);
      }
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.out.find(failure), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(reason), std::string::npos) << r.out;
      // Every file as it was (a package may have added backups), no scratch.
      const auto after = m.snapshot();
      for (const auto& [path, bytes] : before) EXPECT_EQ(after.at(path), bytes) << path;
      if (fault != Fault::FullDisk) {
        EXPECT_EQ(after.size(), before.size());  // refused before the first write
      }
      for (const auto& [path, bytes] : after) EXPECT_EQ(path.find(kScratchName), std::string::npos) << path;
    }
  }
}

}  // namespace

TEST(CliCommitFaults, EveryWritingCommandFailsCleanlyOnLockedFiles) { expectEveryCommandFailsCleanly({Fault::Locked}); }

TEST(CliCommitFaults, EveryWritingCommandFailsCleanlyOnAFullDiskAndInAReadOnlyFolder) {
  SKIP_WITHOUT_POSIX("file-size limits and another user's rights (setfsuid, setpriv)");
  expectEveryCommandFailsCleanly({Fault::FullDisk, Fault::ReadOnlyFolder});
}
