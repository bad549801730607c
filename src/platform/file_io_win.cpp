#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <random>

#include "platform/commit_fault.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/wide.h"

namespace okn {
namespace {

using win::narrow;
using win::widen;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The byte our commands lock while they hold a file: far past the end of any
// scene, so that another program's lock on the content is told apart.
constexpr std::uint64_t kOwnByte = std::uint64_t{1} << 62;

// How long a command waits for another of ours that holds the same file.
constexpr DWORD kTurnWaitMs = 20000;

// How long a move waits for a reader that has the file open for a moment.
constexpr int kMoveTries = 50;
constexpr DWORD kMoveRetryMs = 20;

// Attributes a replaced file keeps; read-only is refused before, and the
// others (compression, encryption) come with the folder.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The system's words for an error code, without the closing full stop.
std::string describe(DWORD err) {
  wchar_t* buf = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD n = ::FormatMessageW(flags, nullptr, err, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::wstring text = n && buf ? std::wstring(buf, n) : std::wstring();
  if (buf) ::LocalFree(buf);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  return text.empty() ? "system error " + std::to_string(err) : narrow(text);
}

std::string reason() { return describe(::GetLastError()); }

// Sets the last error as a failing system call would, when `step` is the
// one to fail. Faults{} meets none.
struct Faults {
  std::optional<CommitStep> fault;
  static Faults forThisCommit() { return {detail::faultForThisCommit()}; }
  bool at(CommitStep step) const {
    if (fault != step) return false;
    ::SetLastError(ERROR_IO_DEVICE);
    return true;
  }
};

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  Handle() = default;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h != INVALID_HANDLE_VALUE; }
  void close() {
    if (valid()) ::CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
  }
  // The handle, now the caller's to close.
  HANDLE take() {
    HANDLE out = h;
    h = INVALID_HANDLE_VALUE;
    return out;
  }
};

HANDLE openFile(const std::string& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return ::CreateFileW(widen(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

bool infoOf(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) { return ::GetFileInformationByHandle(h, &info) != 0; }

// 100 ns steps from 1601 to 1970, where the nanoseconds of an identity start.
constexpr std::int64_t kUnixEpochIn100ns = 116444736000000000;

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& i) {
  ULARGE_INTEGER written;
  written.LowPart = i.ftLastWriteTime.dwLowDateTime;
  written.HighPart = i.ftLastWriteTime.dwHighDateTime;
  return {i.dwVolumeSerialNumber, (std::uint64_t{i.nFileIndexHigh} << 32) | i.nFileIndexLow,
          static_cast<std::int64_t>((std::uint64_t{i.nFileSizeHigh} << 32) | i.nFileSizeLow),
          (static_cast<std::int64_t>(written.QuadPart) - kUnixEpochIn100ns) * 100};
}

bool sameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

std::uint64_t sizeOf(const BY_HANDLE_FILE_INFORMATION& i) { return (std::uint64_t{i.nFileSizeHigh} << 32) | i.nFileSizeLow; }

// Whether `path` still names the file `held` is open on.
bool stillNamed(const std::string& path, const BY_HANDLE_FILE_INFORMATION& held) {
  Handle named(openFile(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
  BY_HANDLE_FILE_INFORMATION info{};
  return named.valid() && infoOf(named.h, info) && sameFile(held, info);
}

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(offset);
  ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return ov;
}

bool writeAllAt(HANDLE h, const Bytes& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30)), n = 0;
    OVERLAPPED ov = at(done);
    if (!::WriteFile(h, content.data() + done, chunk, &n, &ov)) return false;
    if (n == 0) {
      ::SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += n;
  }
  return true;
}

// Reads `size` bytes from the start of `h`; false on a failed read.
bool readAllAt(HANDLE h, Bytes& out, std::size_t size) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30)), n = 0;
    OVERLAPPED ov = at(done);
    if (!::ReadFile(h, out.data() + done, chunk, &n, &ov)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return false;
    }
    if (n == 0) break;
    done += n;
  }
  out.resize(done);
  return true;
}

bool truncateTo(HANDLE h, std::size_t size) {
  FILE_END_OF_FILE_INFO eof{};
  eof.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFileInformationByHandle(h, FileEndOfFileInfo, &eof, sizeof eof) != 0;
}

// The time of the last write, set by hand: the system would set it again
// when the handle is closed, and the state this commit reports would not be
// the one the next commit finds.
void stampWrite(HANDLE h) {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  ::SetFileTime(h, nullptr, nullptr, &now);
}

bool lockRange(HANDLE h, std::uint64_t start, std::uint64_t length) {
  OVERLAPPED ov = at(start);
  return ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, static_cast<DWORD>(length),
                      static_cast<DWORD>(length >> 32), &ov) != 0;
}

void unlockRange(HANDLE h, std::uint64_t start, std::uint64_t length) {
  OVERLAPPED ov = at(start);
  ::UnlockFileEx(h, 0, static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &ov);
}

// Whether another program holds a lock on the content of the file open as `h`.
bool heldByAnotherProgram(HANDLE h) {
  if (!lockRange(h, 0, kOwnByte)) return ::GetLastError() == ERROR_LOCK_VIOLATION;
  unlockRange(h, 0, kOwnByte);
  return false;
}

bool notFound(DWORD err) { return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND; }

FileError cannotOpen(const std::string& path, DWORD err, const std::string& what) {
  if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION)
    return FileError(path + " is locked by another program; nothing was written");
  if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT)
    return FileError(path + ": the " + what + " is read-only; you may not write it, so nothing was written");
  return FileError(path + ": " + openFailureReason(static_cast<int>(err)));
}

// Takes our lock on `h`; false when another program's lock covers it (a
// file system without such locks has nothing to refuse).
bool takeOwnLock(HANDLE h) {
  return lockRange(h, kOwnByte, 1) || ::GetLastError() != ERROR_LOCK_VIOLATION;
}

// Our commands take turns on a file through a semaphore named for it, not by
// waiting on the file itself: Windows replaces no file that is open, so a
// command that opened the file to see whether it is free would make the move
// of the one that holds it fail. A semaphore, unlike a mutex, may be given
// back by another thread than the one that took it.
HANDLE takeTurn(const std::string& path) {
  std::wstring key = widen(path);
  ::CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));  // names differ in case only
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : key) hash = (hash ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
  wchar_t name[64];
  ::swprintf(name, 64, L"Local\\ostrakon-save-%016llx", static_cast<unsigned long long>(hash));
  HANDLE turn = ::CreateSemaphoreW(nullptr, 1, 1, name);
  if (!turn) return nullptr;  // no turns to take: go on alone
  if (::WaitForSingleObject(turn, kTurnWaitMs) != WAIT_OBJECT_0) {
    ::CloseHandle(turn);
    throw FileError(path + " is being saved by another command that does not finish; nothing was written");
  }
  return turn;
}

// Windows names differ in case only.
bool equalPaths(const std::string& a, const std::string& b) {
  std::wstring wa = widen(a), wb = widen(b);
  ::CharLowerBuffW(wa.data(), static_cast<DWORD>(wa.size()));
  ::CharLowerBuffW(wb.data(), static_cast<DWORD>(wb.size()));
  return wa == wb;
}

void giveTurn(HANDLE turn) {
  if (!turn) return;
  ::ReleaseSemaphore(turn, 1, nullptr);
  ::CloseHandle(turn);
}

// Our hold on the file named `real`: open for reading and writing, our lock
// taken, refused when another program holds it.
HANDLE holdFile(const std::string& real, const std::string& what) {
  DWORD attributes = ::GetFileAttributesW(widen(real).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    throw FileError(real + " is not a regular file");
  // A read-only file was made so on purpose, even for an administrator.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    throw cannotOpen(real, ERROR_ACCESS_DENIED, what);
  Handle f(openFile(real, GENERIC_READ | GENERIC_WRITE));
  if (!f.valid()) throw cannotOpen(real, ::GetLastError(), what);
  if (!takeOwnLock(f.h) || heldByAnotherProgram(f.h))
    throw FileError(real + " is locked by another program; nothing was written");
  return f.take();
}

// `path` made absolute by its name alone: the file is not opened.
std::string absolutePath(const std::string& path) {
  const std::wstring wide = widen(path);
  DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring out(n, L'\0');
  n = ::GetFullPathNameW(wide.c_str(), n, out.data(), nullptr);
  if (n == 0 || n >= out.size()) return path;
  out.resize(n);
  return narrow(out);
}

// The path of the file behind `path`, links resolved, without the "\\?\"
// the system puts before it.
std::string realPath(const std::string& path) {
  Handle h(openFile(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
  if (!h.valid()) throw FileError(path + ": " + openFailureReason(static_cast<int>(::GetLastError())));
  std::wstring buf(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(h.h, buf.data(), static_cast<DWORD>(buf.size()), FILE_NAME_NORMALIZED);
  if (n >= buf.size()) {
    buf.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(h.h, buf.data(), static_cast<DWORD>(buf.size()), FILE_NAME_NORMALIZED);
  }
  if (n == 0 || n >= buf.size()) return utf8Of(std::filesystem::absolute(pathFromUtf8(path)));
  buf.resize(n);
  if (buf.rfind(L"\\\\?\\UNC\\", 0) == 0) return narrow(L"\\\\" + buf.substr(8));
  if (buf.rfind(L"\\\\?\\", 0) == 0) return narrow(buf.substr(4));
  return narrow(buf);
}

// A name beside `target` that no file had when it was made.
std::string scratchPathFor(const std::string& target) {
  thread_local std::mt19937_64 random(std::random_device{}() ^ (std::uint64_t{::GetCurrentProcessId()} << 32) ^
                                      static_cast<std::uint64_t>(::GetTickCount64()));
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = std::string(kScratchName) + ".";
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return utf8Of(pathFromUtf8(target).parent_path() / pathFromUtf8(name));
}

// A scratch file created new beside its target, under a name no other file
// has (so never through a link, and never the target itself). It is removed
// again unless it was moved into place.
class Scratch {
 public:
  Scratch(const std::string& target, DWORD attributes, const Faults& faults) : target_(target) {
    if (faults.at(CommitStep::Open)) throw failure("no scratch file can be created beside it");
    const DWORD flags = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    for (int tries = 0; tries < 100 && !file_.valid(); ++tries) {
      path_ = scratchPathFor(target);
      file_.h = ::CreateFileW(widen(path_).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                              CREATE_NEW, flags, nullptr);
      if (!file_.valid() && ::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    if (!file_.valid()) throw failure("no scratch file can be created beside it");
  }
  ~Scratch() {
    if (placed_) return;
    file_.close();
    ::DeleteFileW(widen(path_).c_str());
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  HANDLE handle() const { return file_.h; }
  HANDLE takeHandle() { return file_.take(); }
  // Leaves the file where it is; returns its path.
  const std::string& keep() {
    placed_ = true;
    return path_;
  }

  void write(const Bytes& content, const Faults& faults) {
    if (faults.at(CommitStep::Write) || !writeAllAt(file_.h, content)) throw failure("writing its scratch file failed");
    stampWrite(file_.h);
  }
  void flush(const Faults& faults) {
    if (faults.at(CommitStep::Flush) || !::FlushFileBuffers(file_.h)) throw failure("flushing its scratch file failed");
  }
  // Moves the flushed scratch file over the target; returns its identity.
  // Windows replaces no file that is open: a program that reads the target
  // at that moment is waited for, a little.
  FileIdentity moveOver(const Faults& faults) {
    if (faults.at(CommitStep::Rename)) throw failure("the scratch file cannot take its place");
    const std::wstring from = widen(path_), to = widen(target_);
    for (int tries = 1;; ++tries) {
      if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
      const DWORD err = ::GetLastError();
      if (tries == kMoveTries || (err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION))
        throw failure("the scratch file cannot take its place");
      ::Sleep(kMoveRetryMs);
    }
    placed_ = true;
    BY_HANDLE_FILE_INFORMATION info{};
    infoOf(file_.h, info);
    return identityOf(info);
  }

 private:
  std::string target_, path_;
  Handle file_;
  bool placed_ = false;

  // The target is named first: it is the file the user wanted saved.
  FileError failure(const std::string& what) const {
    return FileError("cannot save " + target_ + ": " + what + " (" + reason() + ")");
  }
};

// Writes the file in place, for a file with further names (hard links):
// first the old content goes to the scratch file and is flushed, so that a
// crash half-way leaves it whole there; a failed write puts the old content
// back. The scratch copy is removed at the end.
FileIdentity commitInPlace(HANDLE h, const std::string& real, Scratch& backup, std::size_t oldSize,
                           const Bytes& content, const Faults& faults) {
  Bytes old;
  if (!readAllAt(h, old, oldSize)) throw FileError("cannot read " + real + ": " + reason());
  backup.write(old, Faults{});
  backup.flush(Faults{});
  auto restore = [&](const std::string& what) {
    std::string msg = "cannot save " + real + ": " + what + " (" + reason() + ")";
    if (writeAllAt(h, old) && truncateTo(h, old.size()) && ::FlushFileBuffers(h))
      msg += "; its old content was put back";
    else
      msg += "; its old content could not be put back and is kept in " + backup.keep();
    throw FileError(msg);
  };
  if (faults.at(CommitStep::Write) || !writeAllAt(h, content) || !truncateTo(h, content.size()))
    restore("writing it in place failed");
  stampWrite(h);
  if (faults.at(CommitStep::Flush) || !::FlushFileBuffers(h)) restore("flushing it to disk failed");
  if (faults.at(CommitStep::Rename)) restore("it could not be replaced");
  BY_HANDLE_FILE_INFORMATION info{};
  infoOf(h, info);
  return identityOf(info);
}

}  // namespace

std::string openFailureReason(int err) {
  const DWORD code = static_cast<DWORD>(err);
  if (notFound(code)) return "it is missing (" + describe(code) + ")";
  if (code == ERROR_ACCESS_DENIED) return "you may not open it (permission denied)";
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return "another program holds it locked";
  return describe(code);
}

FileSnapshot readSnapshot(const std::string& path) {
  Handle f(openFile(path, GENERIC_READ, FILE_FLAG_BACKUP_SEMANTICS));
  if (!f.valid()) throw FileError(path + ": " + openFailureReason(static_cast<int>(::GetLastError())));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!infoOf(f.h, info)) throw FileError("cannot read " + path + ": " + reason());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(path + " is not a regular file");
  FileSnapshot s;
  if (!readAllAt(f.h, s.bytes, static_cast<std::size_t>(sizeOf(info))))
    throw FileError("cannot read " + path + ": " + reason());
  infoOf(f.h, info);
  s.identity = identityOf(info);
  return s;
}

FileIdentity currentIdentity(const std::string& path) {
  Handle f(openFile(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!f.valid() || !infoOf(f.h, info))
    throw FileError("cannot open " + path + ": " + openFailureReason(static_cast<int>(::GetLastError())));
  return identityOf(info);
}

// The turn is taken by the name as given before the file is opened at all:
// an open, even of its attributes, would make the move of the command that
// holds it fail. A name that leads elsewhere through a link takes the real
// file's turn too.
LockedFile::LockedFile(const std::string& path, std::string what) : what_(std::move(what)) {
  const std::string named = absolutePath(path);
  turn_ = takeTurn(named);
  try {
    real_ = realPath(named);
    if (!equalPaths(real_, named)) realTurn_ = takeTurn(real_);
    handle_ = holdFile(real_, what_);
  } catch (...) {
    giveTurn(realTurn_);
    giveTurn(turn_);
    throw;
  }
}

LockedFile::~LockedFile() {
  if (handle_) ::CloseHandle(handle_);
  giveTurn(realTurn_);
  giveTurn(turn_);
}

Bytes LockedFile::read() {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!infoOf(handle_, info)) throw FileError("cannot read " + real_ + ": " + reason());
  Bytes out;
  if (!readAllAt(handle_, out, static_cast<std::size_t>(sizeOf(info))))
    throw FileError("cannot read " + real_ + ": " + reason());
  infoOf(handle_, info);
  read_ = identityOf(info);
  return out;
}

FileIdentity LockedFile::commit(const Bytes& content, std::optional<FileIdentity> expected) {
  Faults faults = Faults::forThisCommit();
  BY_HANDLE_FILE_INFORMATION held{};
  if (!handle_ || !infoOf(handle_, held)) throw FileError("cannot read " + real_ + ": " + reason());
  if (!expected) expected = read_;
  if (!stillNamed(real_, held) || (expected && *expected != identityOf(held)))
    throw FileChangedError(real_ + ": the " + what_ + " changed on disk since it was read; nothing was written");
  if (held.dwFileAttributes & FILE_ATTRIBUTE_READONLY) throw cannotOpen(real_, ERROR_ACCESS_DENIED, what_);
  Scratch scratch(real_, held.dwFileAttributes & kKeptAttributes, faults);
  FileIdentity now;
  if (held.nNumberOfLinks <= 1) {
    scratch.write(content, faults);
    scratch.flush(faults);
    // The new file is locked before it takes the name. The old one is let go
    // of for the move, as Windows replaces no file that is open, even by the
    // one who moves; our turn on the file is kept throughout.
    takeOwnLock(scratch.handle());
    ::CloseHandle(handle_);
    handle_ = nullptr;
    try {
      now = scratch.moveOver(faults);
    } catch (const FileError&) {
      try {
        handle_ = holdFile(real_, what_);  // the file as it was, held again
      } catch (const FileError&) {
      }
      throw;
    }
    handle_ = scratch.takeHandle();
    // The scratch file lies beside the file, on its volume: a handle made
    // new may not know the volume's serial number yet (Wine gives 0).
    now.device = held.dwVolumeSerialNumber;
  } else {
    now = commitInPlace(handle_, real_, scratch, static_cast<std::size_t>(sizeOf(held)), content, faults);
  }
  read_ = now;
  return now;
}

FileIdentity commitFile(const std::string& path, const Bytes& content, std::optional<FileIdentity> expected) {
  if (::GetFileAttributesW(widen(path).c_str()) == INVALID_FILE_ATTRIBUTES && notFound(::GetLastError())) {
    placeFile(path, content);
    return currentIdentity(path);
  }
  LockedFile file(path);
  return file.commit(content, expected);
}

void placeFile(const std::string& path, const Bytes& content) {
  Faults faults = Faults::forThisCommit();
  DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
  DWORD kept = 0;
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(path + ": a folder of that name is in the way");
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) kept = attributes & kKeptAttributes;
  }
  Scratch scratch(path, kept, faults);
  scratch.write(content, faults);
  scratch.flush(faults);
  scratch.moveOver(faults);
}

bool trialOpenForChange(const std::string& path) {
  Handle f(openFile(path, GENERIC_READ | GENERIC_WRITE));
  if (!f.valid()) {
    DWORD err = ::GetLastError();
    if (err == ERROR_SHARING_VIOLATION) return true;
    throw FileError("cannot open " + path + " for reading and writing: " + describe(err));
  }
  return heldByAnotherProgram(f.h);
}

bool isLockedByAnother(const std::string& path) {
  Handle f(openFile(path, GENERIC_READ));
  if (!f.valid()) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  return heldByAnotherProgram(f.h);
}

}  // namespace okn
