/*
 * Parses an ADDin package from a byte buffer into a Package. A Reader cursor walks the buffer
 * once, and header, patchEntry, sceneBlock and fileGroup each take their part in the order
 * readPackage calls them, so each part starts where the previous one stopped. Every read goes
 * through Reader::need, which throws PackageError with the current offset rather than read past
 * the end. The scene block's data is then checked chunk by chunk, and each file name is screened
 * by unsafeFileNameReason before the record is kept. readHeader runs the header step alone.
 */
#include "addin/package.h"

#include "scene/chunk.h"

namespace okn::addin {
namespace {

// Reads the package front to back; every read checks its bound first and
// names what it was reading and where.
class Reader {
 public:
  // Keeps a reference to the buffer, which must outlive the Reader; the cursor starts at offset 0.
  explicit Reader(const Bytes& b) : b_(b) {}

  std::size_t at() const { return pos_; }

  // Compares n with the bytes left instead of computing pos_ + n, so a huge length read from the
  // package cannot overflow. Example: 100 bytes, pos_ 98, n 4 gives "4 bytes needed, 2 left".
  void need(std::size_t n, const std::string& what) const {
    if (pos_ > b_.size() || n > b_.size() - pos_)
      throw PackageError("the package ends inside " + what + " (" + std::to_string(n) + " bytes needed, " +
                             std::to_string(b_.size() - std::min(pos_, b_.size())) + " left)",
                         pos_);
  }
  std::uint8_t u8(const std::string& what) {
    need(1, what);
    return b_[pos_++];
  }
  std::uint32_t u32(const std::string& what) {
    need(4, what);
    std::uint32_t v = readU32(b_, pos_);
    pos_ += 4;
    return v;
  }
  Bytes bytes(std::size_t n, const std::string& what) {
    need(n, what);
    Bytes out(b_.begin() + static_cast<std::ptrdiff_t>(pos_), b_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
  }
  std::string name(const std::string& what) {
    // Always takes the whole 20-byte field whatever the name's length; only trailing spaces are
    // removed.
    Bytes raw = bytes(kNameFieldSize, what);
    return trimTrailingBlanks(std::string(raw.begin(), raw.end()));
  }
  void skip(std::size_t n, const std::string& what) {
    need(n, what);
    pos_ += n;
  }

 private:
  const Bytes& b_;
  std::size_t pos_ = 0;
};

// Checks all 274 bytes up front, so a short file fails once, naming the header. The fields take 20
// + 20 + 4 × 2 = 48 bytes, and the remaining 226 are skipped.
Header header(Reader& r) {
  r.need(kHeaderSize, "the 274-byte header");
  Header h;
  h.title = r.name("the title");
  h.mission = r.name("the mission name");
  for (int t = 0; t < 4; ++t) {
    h.flags[t] = r.u8("a flag");
    h.counts[t] = r.u8("a count");
  }
  r.skip(kHeaderSize - 48, "the reserved header bytes");
  return h;
}

// Each entry has a fixed size: two length bytes, 17 key bytes and 257 data bytes, 276 in all. The
// whole field is read whatever the lengths, so the next entry starts exactly 276 bytes on.
PatchEntry patchEntry(Reader& r, Target t, int number) {
  std::string what = std::string("patch entry ") + std::to_string(number) + " for " + kTargetFileNames[t];
  r.need(kPatchEntrySize, what);
  PatchEntry e;
  e.offset = r.at();
  std::uint8_t keyLength = r.u8(what);
  std::uint8_t dataLength = r.u8(what);
  if (keyLength > kMaxKeyLength)
    throw PackageError(what + ": keyLength " + std::to_string(keyLength) + " is above 17", e.offset);
  // dataLength is one byte, so it never exceeds the 257 data bytes.
  Bytes key = r.bytes(kMaxKeyLength, what);
  Bytes data = r.bytes(kMaxDataLength, what);
  // keyLength is at most 17 here and dataLength at most 255, so both copies stay inside their
  // fields.
  e.key.assign(key.begin(), key.begin() + keyLength);
  e.data.assign(data.begin(), data.begin() + dataLength);
  return e;
}

// The object and definition data must be whole chunks one after another;
// objects and definitions must in turn be tiled by their children, so the
// scene stays sound once the data is spliced in.
void checkChunkRun(const Bytes& b, std::size_t from, std::size_t to, const std::string& what) {
  // Each chunk starts with a kHeader-byte header, a 2-byte id then a 4-byte length that counts the
  // header. Object and definition chunks are walked again over their bodies, so their children
  // must fill them exactly.
  for (std::size_t p = from; p < to;) {
    if (to - p < kHeader) throw PackageError(what + ": " + std::to_string(to - p) + " bytes left over, not a chunk", p);
    std::uint16_t chunkId = readU16(b, p);
    std::uint32_t len = readU32(b, p + 2);
    // A length below kHeader is refused because p would stop advancing, or walk into the chunk's
    // own header; a length of 0 would loop forever.
    if (len < kHeader || len > to - p)
      throw PackageError(what + ": chunk length " + std::to_string(len) +
                             (len < kHeader ? " is below 6" : " runs past the end of its data"),
                         p);
    if (chunkId == id::Object || chunkId == id::Definition) checkChunkRun(b, p + kHeader, p + len, what);
    p += len;
  }
}

// bytes() bounds both lengths against the package before checkChunkRun runs, so the chunk check
// only sees ranges inside b.
SceneBlock sceneBlock(Reader& r, const Bytes& b) {
  SceneBlock s;
  s.offset = r.at();
  s.blockName = r.name("the scene block name");
  std::uint32_t lo = r.u32("objectDataLength");
  std::uint32_t ld = r.u32("definitionDataLength");
  std::size_t objectStart = r.at();
  s.objectData = r.bytes(lo, "the object data of the scene block");
  std::size_t definitionStart = r.at();
  s.definitionData = r.bytes(ld, "the definition data of the scene block");
  checkChunkRun(b, objectStart, objectStart + lo, "the object data of the scene block");
  checkChunkRun(b, definitionStart, definitionStart + ld, "the definition data of the scene block");
  return s;
}

// The file count is not bounded up front: records are read one by one, so a false count stops at
// the first record that runs past the end. offset is that of the count field.
FileGroup fileGroup(Reader& r, Group g) {
  FileGroup group;
  group.offset = r.at();
  std::string what = std::string("the ") + kGroupNames[g] + " group";
  std::uint32_t count = r.u32("the file count of " + what);
  for (std::uint32_t i = 0; i < count; ++i) {
    FileRecord f;
    f.offset = r.at();
    std::string rec = "file record " + std::to_string(i + 1) + " of " + what;
    f.fileName = r.name(rec);
    // The name is refused before any of its content is read.
    if (std::string why = unsafeFileNameReason(f.fileName); !why.empty())
      throw PackageError(rec + ": the file name \"" + f.fileName + "\" " + why, f.offset);
    std::uint32_t size = r.u32(rec);
    f.content = r.bytes(size, "the content of " + rec);
    group.files.push_back(std::move(f));
  }
  return group;
}

}  // namespace

std::string trimTrailingBlanks(const std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Tests run in this order, and the first that matches gives the reason. ".." anywhere is refused,
// so "a..b" is too. Bytes above 0x7F pass as code-page text. first | 0x20 folds ASCII capitals to
// lower case, so both "C:x" and "c:x" count as a drive letter.
std::string unsafeFileNameReason(const std::string& name) {
  if (name.empty()) return "is empty";
  if (name == ".") return "names a directory";
  if (name.find("..") != std::string::npos) return "holds \"..\"";
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "holds a path separator";
    if (c < 0x20 || c == 0x7F) return "holds a control character";
  }
  unsigned char first = static_cast<unsigned char>(name[0]);
  if (name.size() >= 2 && name[1] == ':' && ((first | 0x20) >= 'a' && (first | 0x20) <= 'z'))
    return "starts with a drive letter";
  return "";
}

// Reads only the 274 header bytes; nothing behind them is checked.
Header readHeader(const Bytes& package) {
  Reader r(package);
  return header(r);
}

// Every section is read where the previous one ended, so this order is the package layout. Bytes
// behind p.end are left unread.
Package readPackage(const Bytes& package) {
  Reader r(package);
  Package p;
  p.header = header(r);
  // Every section is present whatever its flag; its count alone says its size.
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < p.header.counts[t]; ++i) p.patches[t].push_back(patchEntry(r, static_cast<Target>(t), i + 1));
  p.scene = sceneBlock(r, package);
  for (int g = 0; g < 6; ++g) p.groups[g] = fileGroup(r, static_cast<Group>(g));
  p.end = r.at();
  return p;
}

}  // namespace okn::addin
