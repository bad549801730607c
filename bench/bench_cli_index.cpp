// `ostrakon-cli index` on the 32 MB scene of 150,400 entries, as a ratio to
// a process that reads the file and scans it once with memchr (this program
// in its mode --read-scan), both started the same way with their output to
// /dev/null; and the CLI's peak memory as a ratio to the file size. One run
// with the output kept checks that the command did its work: it succeeded
// and its JSON holds every entry up to the last. The scene stays in the
// temporary folder, so that the same command can be timed with another build
// (the Windows one under Wine: scripts/compare-windows.sh --time).
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_registry.h"
#include "fixtures/many_entry_scene.h"
#include "fixtures/scene_builder.h"
#include "fixtures/temp_dir.h"
#include "platform/file_io.h"
#include "scene/scene_index.h"

namespace okn::bench {
namespace {

// The floor: the whole file read, and each of its bytes looked at once
// (memchr from one 0xEE to the next: a byte few scenes hold often). Prints
// the count, so that the scan is not left out.
int readAndScan(const std::string& path) {
  const Bytes b = readWholeFile(path);
  const unsigned char* const end = b.data() + b.size();
  std::size_t found = 0;
  for (const unsigned char* p = b.data(); p < end; ++found) {
    p = static_cast<const unsigned char*>(std::memchr(p, 0xEE, static_cast<std::size_t>(end - p)));
    if (!p) break;
    ++p;
  }
  std::printf("%zu\n", found);
  return 0;
}

RegisterHelper helper("--read-scan", readAndScan);

struct Run {
  double seconds = 0;
  long peakKiB = 0;  // the process's largest resident set
  bool ok = false;   // exited with status 0
};

// Starts the program with its standard output to `out` and waits for it.
// A forked child starts with the resident set this process has now (not its
// peak, as a child that shares its memory until exec would), and the bench
// keeps that small: the figure is the program's own.
Run spawn(const std::vector<std::string>& argv, const std::string& out) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);
  Run r;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(127);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakKiB = usage.ru_maxrss;
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

// Whether the JSON is whole and holds `count` entries, the last one named
// `lastName`: each entry opens on a line of its own at the entries' indent.
bool holdsEveryEntry(std::string_view json, int count, std::string_view lastName) {
  constexpr std::string_view kEntry = "\n    {\n      \"name\": \"";
  if (!json.ends_with("\n  ]\n}\n")) return false;
  int seen = 0;
  std::size_t last = std::string_view::npos;
  for (std::size_t at = json.find(kEntry); at != std::string_view::npos; at = json.find(kEntry, at + 1)) {
    ++seen;
    last = at;
  }
  if (seen != count || last == std::string_view::npos) return false;
  const std::string_view name = json.substr(last + kEntry.size());
  return name.starts_with(lastName) && name.substr(lastName.size()).starts_with('"');
}

// This process's resident set now, in KiB (0 when unknown).
long residentKiB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// What the check of the output needs of the scene's index.
struct Expected {
  int entryCount = 0;
  std::string lastName;  // plain ASCII: the same in UTF-8
};

// Writes the scene and reads what its index must show; the image and the
// index are let go before any program is started.
Expected writeScene(const std::string& path, std::size_t& fileSize) {
  const Bytes image = fixture::manyEntryScene(fixture::kLoadScene);
  fixture::writeFile(path, image);
  fileSize = image.size();
  const SceneIndex index = buildIndex(image);
  require(!index.problem && !index.entries.empty(), "the generated scene does not index");
  return {index.entryCount, std::string(index.entries.back().name())};
}

void run() {
  const std::string path = (std::filesystem::temp_directory_path() / "ostrakon-bench-150k-scene2.bin").string();
  std::size_t fileSize = 0;
  const Expected want = writeScene(path, fileSize);
  ::malloc_trim(0);

  const std::vector<std::string> base = {std::filesystem::read_symlink("/proc/self/exe").string(), "--read-scan", path};
  const std::vector<std::string> cli = {OSTRAKON_CLI, "index", path};
  {
    fixture::TempDir dir;
    const std::string kept = dir.file("index.json");
    require(spawn(cli, kept).ok, "ostrakon-cli index " + path + " failed");
    const Bytes out = readWholeFile(kept);
    require(holdsEveryEntry(std::string_view(reinterpret_cast<const char*>(out.data()), out.size()),
                            want.entryCount, want.lastName),
            "the output of ostrakon-cli index does not hold the scene's " + std::to_string(want.entryCount) +
                " entries up to \"" + want.lastName + "\"");
  }
  ::malloc_trim(0);
  const long heldKiB = residentKiB();

  // Rounds of one each, taking turns, so that a busy spell of the machine
  // falls on both alike.
  double scan = 1e300, index = 1e300;
  long peakKiB = 0;
  for (int round = 0; round < 7; ++round) {
    const Run b = spawn(base, "/dev/null");
    const Run c = spawn(cli, "/dev/null");
    require(b.ok, "the read+memchr process failed");
    require(c.ok, "ostrakon-cli index " + path + " failed");
    scan = std::min(scan, b.seconds);
    index = std::min(index, c.seconds);
    peakKiB = std::max(peakKiB, c.peakKiB);
  }
  const double ratio = index / scan;
  const double peakMB = static_cast<double>(peakKiB) * 1024.0 / 1e6;
  const double memory = peakMB * 1e6 / static_cast<double>(fileSize);
  std::printf("cli_index: %s, %d entries, %.1f MB; read+memchr %.1f ms, ostrakon-cli index %.1f ms, ratio %.1f "
              "(goal <= 8: %s); peak RSS %.1f MB, ratio %.2f to the file size (goal <= 3: %s; the bench held "
              "%.1f MB when it started the programs)\n",
              path.c_str(), want.entryCount, static_cast<double>(fileSize) / 1e6, scan * 1e3, index * 1e3, ratio,
              verdict(ratio, 8), peakMB, memory, verdict(memory, 3), static_cast<double>(heldKiB) * 1024.0 / 1e6);
}

Register reg("cli_index", run);

}  // namespace
}  // namespace okn::bench
