#pragma once
// The ADDin package (".okn"): a 274-byte header, four patch sections
// (tree.klz, cache.bin, scene.4ds, scene2.bin), the scene block and six file
// groups, each part directly behind the previous one. The reader checks every
// count and length against the file before it uses it, so a damaged package
// ends with a PackageError that names the offset, never with a read out of
// bounds.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/bytes.h"

namespace okn::addin {

constexpr std::size_t kHeaderSize = 274;
constexpr std::size_t kPatchEntrySize = 276;
constexpr std::size_t kNameFieldSize = 20;
constexpr std::size_t kMaxKeyLength = 17;
constexpr std::size_t kMaxDataLength = 257;

// The patch targets in package order.
enum Target { Tree, Cache, Model, SceneFile };
constexpr std::array<const char*, 4> kTargetFileNames = {"tree.klz", "cache.bin", "scene.4ds", "scene2.bin"};

// The file groups in package order.
enum Group { Models, Sounds, Maps, GermanTables, EnglishTables, CheckFile };
constexpr std::array<const char*, 6> kGroupNames = {"models", "sounds", "maps", "german tables", "english tables",
                                                    "check file"};

struct PackageError : std::runtime_error {
  std::size_t offset;
  PackageError(const std::string& what, std::size_t off)
      : std::runtime_error(what + " at offset " + std::to_string(off)), offset(off) {}
};

struct Header {
  std::string title;    // trailing blanks removed
  std::string mission;  // trailing blanks removed
  std::array<std::uint8_t, 4> flags{};   // treeFlag, cacheFlag, modelFlag, sceneFlag
  std::array<std::uint8_t, 4> counts{};  // treeCount, cacheCount, modelCount, sceneCount
  bool patches(Target t) const { return flags[t] == 1; }
};

struct PatchEntry {
  std::size_t offset = 0;  // of the entry in the package
  Bytes key;               // the first keyLength bytes
  Bytes data;              // the first dataLength bytes
};

struct SceneBlock {
  std::size_t offset = 0;
  std::string blockName;  // trailing blanks removed
  Bytes objectData;       // complete object chunks
  Bytes definitionData;   // complete definition chunks
};

struct FileRecord {
  std::size_t offset = 0;
  std::string fileName;  // trailing blanks removed
  Bytes content;
};

struct FileGroup {
  std::size_t offset = 0;  // of its fileCount
  std::vector<FileRecord> files;
};

struct Package {
  Header header;
  std::array<std::vector<PatchEntry>, 4> patches;  // by Target
  SceneBlock scene;
  std::array<FileGroup, 6> groups;  // by Group
  std::size_t end = 0;              // offset behind the last group; later bytes are ignored
};

// The header alone (the mission check comes before the rest is read).
Header readHeader(const Bytes& package);

// The whole package, validated: patch entries within their limits, the scene
// block's object and definition data made of complete chunks, every file
// name a plain file name. Throws PackageError.
Package readPackage(const Bytes& package);

// Why a file record's name cannot be written into a directory, or "" when it
// is a plain file name: empty, "." or "..", a path separator, "..", a drive
// letter or a control character.
std::string unsafeFileNameReason(const std::string& name);

// Text without its trailing blanks.
std::string trimTrailingBlanks(const std::string& s);

}  // namespace okn::addin
