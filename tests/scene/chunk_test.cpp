/*
 * Checks the byte-level chunk tools: little-endian reads and writes that throw OutOfBounds past
 * the end, name chunks and their length limit, and splicing bytes inside nested chunks while
 * correcting every enclosing length field. A splice that would cut through a length field is
 * refused before anything changes, and the structure check reports lengths that do not fit.
 */
#include <gtest/gtest.h>

#include "fixtures/scene_builder.h"
#include "scene/chunk.h"
#include "scene/scene_index.h"
#include "scene/structure_check.h"

using namespace okn;
using namespace okn::fixture;

TEST(Chunk, LittleEndianAndBoundedReads) {
  // Little-endian: 10 40 reads as 0x4010, the object id, and 12 00 00 00 at offset 2 reads as 18.
  Bytes b = {0x10, 0x40, 0x12, 0x00, 0x00, 0x00};
  EXPECT_EQ(readU16(b, 0), id::Object);
  EXPECT_EQ(readU32(b, 2), 18u);
  // Offsets come from the file at run time; volatile keeps the compiler from
  // treating these deliberate misses as constants.
  volatile std::size_t three = 3, six = 6, wrapped = static_cast<std::size_t>(-2);
  // A 4-byte read at offset 3 needs bytes 3 to 6, one past this 6-byte buffer; offset 6 is the end
  // itself; offset -2 checks that offset plus size does not wrap around.
  EXPECT_THROW(readU32(b, three), OutOfBounds);
  EXPECT_THROW(readU8(b, six), OutOfBounds);
  EXPECT_THROW(readU32(b, wrapped), OutOfBounds);
  writeF32(b, 2, 2.0f);
  // 2.0f is 0x40000000, so its high byte lands last, at index 2 + 3 = 5.
  EXPECT_EQ(b[5], 0x40);
}

TEST(Chunk, NameChunkLengths) {
  struct Case {
    std::string text;
    std::string read;
  } cases[] = {{"", ""}, {"Name", "Name"}, {std::string(43, 'a'), std::string(43, 'a')},
               {std::string(44, 'b'), "bbbbbbbb"}};
  // Up to 43 characters come back whole; a 44-character text comes back as "bbbbbbbb".
  for (const auto& c : cases) EXPECT_EQ(readNameChunk(makeNameChunk(id::Name, c.text), 0), c.read);
}

TEST(Chunk, SpliceInsertAndRemoveCorrectEveryEnclosingLength) {
  Bytes image = sampleScene();
  SceneIndex idx = buildIndex(image);
  EntryView human = idx.entries[5];
  std::size_t textLen = toOffset(*human.scriptTextPos());
  std::size_t q = textLen + 4;  // inside the script text of a definition
  // The result lists the offset of each length field whose chunk contains q, outermost first.
  auto fields = enclosingLengthFields(image, q);
  // root, definition section, definition, data chunk
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0], 2u);
  EXPECT_EQ(fields[1], toOffset(*idx.GesamtLängeScriptPos));
  EXPECT_EQ(fields[2], toOffset(*human.scriptChunkPos()) + 2);
  EXPECT_EQ(fields[3], toOffset(*human.objectChunkPos()) + 2);

  Bytes changed = image;
  Bytes extra = {'a', 'b', 'c'};
  // Inserting 3 bytes raises every listed length by 3, so the root length becomes the old size
  // plus 3, and removing them again restores the original bytes exactly.
  spliceInsert(changed, q, extra, fields);
  EXPECT_TRUE(checkStructure(changed).empty());
  EXPECT_EQ(readU32(changed, 2), image.size() + 3);
  spliceRemove(changed, q, 3, fields);
  EXPECT_EQ(changed, image);
}

TEST(Chunk, SpliceRefusesALengthFieldInsideTheRemovedRange) {
  Bytes image = sampleScene();
  Bytes copy = image;
  std::size_t fields[] = {2, 10};
  // The field at offset 10 lies inside the removed range 8 to 13, so the call throws and the copy
  // stays untouched.
  EXPECT_THROW(spliceRemove(copy, 8, 6, fields), FormatError);
  EXPECT_EQ(copy, image);
}

TEST(StructureCheck, AcceptsBuiltScenesAndFlagsWrongLengths) {
  Bytes image = sampleScene();
  EXPECT_TRUE(checkStructure(image).empty());
  SceneIndex idx = buildIndex(image);

  Bytes rootOff = image;
  writeU32(rootOff, 2, static_cast<std::uint32_t>(image.size() - 1));
  Bytes sectionOff = image;
  // The section length is made 4 short and the script text length 1 short; the first problem
  // reported for each names a position.
  writeU32(sectionOff, toOffset(*idx.ModelLenPos), readU32(image, toOffset(*idx.ModelLenPos)) - 4);
  Bytes scriptOff = image;
  std::size_t t = toOffset(*idx.entries[11].scriptTextPos());
  writeU32(scriptOff, t, readU32(image, t) - 1);
  for (const Bytes* bad : {&rootOff, &sectionOff, &scriptOff}) {
    auto problems = checkStructure(*bad);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("position"), std::string::npos) << problems[0];
  }
}
