/*
 * Checks readPackage on packages built by fixture::buildPackage: where each part starts, what it
 * holds, and the PackageError and offset raised for cut, damaged or unsafe input. The offsets
 * follow from the layout. Patch entries start at 274 and take 276 bytes each, the scene block
 * follows the last entry, and the file groups follow the scene block, each starting with a 4-byte
 * count. findKey, the key search used when patching, is checked at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "addin/package.h"
#include "addin/patching.h"
#include "fixtures/package_builder.h"
#include "fixtures/scene_builder.h"

using namespace okn;
using namespace okn::addin;
using fixture::bytesOf;
using fixture::PackageSpec;

namespace {


// A package with something in every part.
PackageSpec fullSpec() {
  // Every part is filled so that each step of the reader has something to read.
  PackageSpec s;
  s.title = "Harbour Pack";
  s.mission = "m1";
  s.patches[Tree] = {{bytesOf("TREE"), bytesOf("tree")}};
  s.patches[Cache] = {{bytesOf("CACHE"), bytesOf("cache")}, {bytesOf("MORE"), bytesOf("more")}};
  s.patches[SceneFile] = {{bytesOf("Weather"), bytesOf("Wetter!")}};
  s.blockName = "PackCrate";
  s.objectData = fixture::modelObject("PackCrate", "crate.i3d").encode();
  s.definitionData = fixture::definition("PackCrate", 35, fixture::thingData(12.5f, 2)).encode();
  s.groups[Models] = {{"crate.i3d", Bytes(40, 7)}};
  s.groups[CheckFile] = {{"check.bin", Bytes(12, 1)}};
  return s;
}

}  // namespace

TEST(PackageReader, ReadsEveryPartAtItsOffset) {
  PackageSpec spec = fullSpec();
  spec.trailing = Bytes(9, 0xEE);
  Bytes bytes = fixture::buildPackage(spec);
  Package p = readPackage(bytes);
  EXPECT_EQ(p.header.title, "Harbour Pack");
  EXPECT_EQ(p.header.mission, "m1");
  EXPECT_TRUE(p.header.patches(Tree));
  ASSERT_EQ(p.patches[Cache].size(), 2u);
  // One tree entry at 274 and the first cache entry at 274 + 276 put the second cache entry at 274
  // + 2 * 276 = 826.
  EXPECT_EQ(p.patches[Cache][1].offset, 274u + 2 * 276);
  EXPECT_EQ(p.patches[Cache][1].key, bytesOf("MORE"));
  EXPECT_EQ(p.patches[SceneFile][0].data, bytesOf("Wetter!"));
  EXPECT_EQ(p.scene.offset, fixture::sceneBlockOffset(spec));
  EXPECT_EQ(p.scene.blockName, "PackCrate");
  EXPECT_EQ(p.scene.objectData, spec.objectData);
  EXPECT_EQ(p.scene.definitionData, spec.definitionData);
  EXPECT_EQ(p.groups[Models].offset, fixture::fileGroupsOffset(spec));
  ASSERT_EQ(p.groups[Models].files.size(), 1u);
  EXPECT_EQ(p.groups[Models].files[0].fileName, "crate.i3d");
  EXPECT_EQ(p.groups[Models].files[0].content, Bytes(40, 7));
  EXPECT_EQ(p.groups[CheckFile].files[0].fileName, "check.bin");
  // The trailing bytes are not part of the package.
  EXPECT_EQ(p.end, bytes.size() - 9);
}

TEST(PackageReader, EmptyPackageHasItsSceneBlockAt274AndFourByteGroups) {
  PackageSpec spec;
  Bytes bytes = fixture::buildPackage(spec);
  Package p = readPackage(bytes);
  EXPECT_EQ(p.scene.offset, 274u);
  // With no entries the scene block sits at 274 and takes 28 bytes when empty. Each file group is
  // then only its 4-byte count, so group g starts at 302 + 4 * g.
  for (int g = 0; g < 6; ++g) EXPECT_EQ(p.groups[g].offset, 274u + 28 + 4 * g) << kGroupNames[g];
  EXPECT_EQ(p.end, bytes.size());
}

TEST(PackageReader, SectionWithoutItsFlagIsStillSkippedByItsCount) {
  PackageSpec spec;
  // Flags 0 and 7 set no flag, yet the reader still reads each section by its count. Two tree
  // entries push the cache entry to 274 + 2 * 276 and the scene block to 274 + 3 * 276.
  spec.flags = {0, 1, 7, 1};
  spec.patches[Tree] = {{bytesOf("a"), bytesOf("b")}, {bytesOf("c"), bytesOf("d")}};
  spec.patches[Cache] = {{bytesOf("CACHE"), bytesOf("cache")}};
  Package p = readPackage(fixture::buildPackage(spec));
  EXPECT_FALSE(p.header.patches(Tree));
  EXPECT_FALSE(p.header.patches(Model));  // only the value 1 sets a flag
  ASSERT_EQ(p.patches[Tree].size(), 2u);
  ASSERT_EQ(p.patches[Cache].size(), 1u);
  EXPECT_EQ(p.patches[Cache][0].offset, 274u + 2 * 276);
  EXPECT_EQ(p.patches[Cache][0].key, bytesOf("CACHE"));
  EXPECT_EQ(p.scene.offset, 274u + 3 * 276);
}

TEST(PackageReader, NamesLoseOnlyTheirTrailingBlanks) {
  PackageSpec spec;
  spec.title = "  Two  words";
  spec.mission = "Mission 7";
  spec.groups[Sounds] = {{"rain drops.wav", {1}}};
  Package p = readPackage(fixture::buildPackage(spec));
  EXPECT_EQ(p.header.title, "  Two  words");
  EXPECT_EQ(p.header.mission, "Mission 7");
  EXPECT_EQ(p.groups[Sounds].files[0].fileName, "rain drops.wav");
}

TEST(PackageReader, EveryShortenedPackageIsAnErrorNamingAnOffsetInside) {
  Bytes bytes = fixture::buildPackage(fullSpec());
  // Every prefix shorter than the whole package must fail, and the offset the error names must lie
  // within the bytes given and appear in the error text.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    try {
      readPackage(cut);
      ADD_FAILURE() << "a package cut to " << n << " bytes was accepted";
    } catch (const PackageError& e) {
      EXPECT_LE(e.offset, n);
      EXPECT_NE(std::string(e.what()).find("at offset " + std::to_string(e.offset)), std::string::npos);
    }
  }
}

TEST(PackageReader, DamagedPackagesNameWhatAndWhere) {
  PackageSpec base = fullSpec();
  std::size_t block = fixture::sceneBlockOffset(base);
  std::size_t groups = fixture::fileGroupsOffset(base);
  struct Case {
    const char* label;
    std::function<void(PackageSpec&)> editSpec;
    std::function<void(Bytes&)> editBytes;
    std::size_t offset;
    const char* says;
  };
  // The object data length is the u32 at block + 20, and the object data starts at block + 28. A
  // file record's size follows its 20-byte name, so for the first models record the size sits at
  // groups + 4 + 20 and the content at groups + 28.
  std::vector<Case> cases = {
      {"keyLength above 17", [](PackageSpec& s) { s.patches[Tree][0].keyLength = 18; }, nullptr, 274,
       "keyLength 18 is above 17"},
      {"object data length past the end", nullptr, [&](Bytes& b) { writeU32(b, block + 20, 0x7FFFFFF0); },
       block + 28, "the package ends inside the object data"},
      {"object data not made of whole chunks", nullptr, [&](Bytes& b) { writeU32(b, block + 28 + 2, 9999); },
       block + 28, "runs past the end of its data"},
      {"definition data with a short chunk", nullptr,
       [&](Bytes& b) { writeU32(b, block + 28 + base.objectData.size() + 2, 3); }, block + 28 + base.objectData.size(),
       "is below 6"},
      {"file size past the end", nullptr, [&](Bytes& b) { writeU32(b, groups + 4 + 20, 0xFFFFFFFF); }, groups + 28,
       "content of file record 1 of the models group"},
  };
  for (const Case& c : cases) {
    PackageSpec spec = base;
    if (c.editSpec) c.editSpec(spec);
    Bytes bytes = fixture::buildPackage(spec);
    if (c.editBytes) c.editBytes(bytes);
    try {
      readPackage(bytes);
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const PackageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.label << ": " << e.what();
      EXPECT_EQ(e.offset, c.offset) << c.label << ": " << e.what();
    }
  }
}

TEST(PackageReader, FileNamesThatLeaveTheirDirectoryAreRefused) {
  for (const char* name : {"../evil.i3d", "..", ".", "a/b.i3d", "a\\b.i3d", "C:evil.i3d", "x..y", "", "bell\a.wav",
                           "tab\tname"}) {
    PackageSpec spec;
    spec.groups[Maps] = {{"fine.bin", {1}}, {name, {2}}};
    // The empty models and sounds groups take 4 bytes each, and the maps count takes 4 more. The
    // first record then takes a 20-byte name, a 4-byte size and 1 byte of content, so the second
    // record starts here.
    std::size_t second = fixture::fileGroupsOffset(spec) + 4 + 4 + 4 + 20 + 4 + 1;
    try {
      readPackage(fixture::buildPackage(spec));
      ADD_FAILURE() << "accepted \"" << name << "\"";
    } catch (const PackageError& e) {
      EXPECT_EQ(e.offset, second) << e.what();
      EXPECT_NE(std::string(e.what()).find("file record 2 of the maps group"), std::string::npos) << e.what();
    }
  }
  // An empty reason means the name is accepted. Dots inside a name and a colon after more than one
  // letter pass, while "x..y" and "C:evil.i3d" above are refused.
  for (const char* name : {"plain.i3d", "with space.wav", "n.o.d.o.t.s", "ab:c"}) EXPECT_EQ(unsafeFileNameReason(name), "");
}

// An empty key matches at 0, even in empty content. The search is case-sensitive and returns the
// first occurrence, and a key longer than the content is not found.
TEST(PatchKey, EmptyKeyMatchesAtTheStartAndSearchIsExact) {
  Bytes content = bytesOf("abcABCabc");
  EXPECT_EQ(findKey(content, {}), 0u);
  EXPECT_EQ(findKey(Bytes{}, {}), 0u);
  EXPECT_EQ(findKey(content, bytesOf("ABC")), 3u);
  EXPECT_EQ(findKey(content, bytesOf("bc")), 1u);  // first occurrence
  EXPECT_EQ(findKey(content, bytesOf("aBc")), std::nullopt);
  EXPECT_EQ(findKey(bytesOf("ab"), bytesOf("abc")), std::nullopt);
}
