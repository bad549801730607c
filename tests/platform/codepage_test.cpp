// The code page tables come from the system (iconv on Linux, the Windows
// conversion calls there) and must be the same everywhere: a scene saved on
// one system and shown on the other keeps every byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/codepage.h"

namespace okn {
namespace {

// FNV-1a of the whole table as UTF-8; the figures below are iconv's tables on
// Linux, which the Windows calls must give too.
std::uint64_t tableHash(const CodePage& cp) {
  std::string all;
  for (int b = 0; b < 256; ++b) appendUtf8(all, cp.toUnicode(static_cast<unsigned char>(b)));
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : all) h = (h ^ c) * 1099511628211ull;
  return h;
}

TEST(CodePageTable, EveryPageIsTheSameOnEverySystem) {
  const std::pair<int, std::uint64_t> pages[] = {
      {1250, 0x17be4b5faa6291b5ull}, {1251, 0xb8fb9938a8961325ull}, {1252, 0x9cd7daffbb28039aull},
      {1253, 0x3c01801bddf8043cull}, {1254, 0xc9d2e7cf7c3caf14ull}, {1255, 0x04e035b95c12e867ull},
      {1256, 0x8d69c07530a8824bull}, {1257, 0xa768419c63afa0d2ull}, {1258, 0x8052f975114c9e83ull},
      {437, 0xfe877e1ba92b88fbull},  {850, 0x74bb9629552dbbe3ull},  {866, 0x6b8f44234efae54aull},
      {874, 0x7fefc0a048bc875full},
  };
  for (const auto& [page, hash] : pages) EXPECT_EQ(tableHash(CodePage::get(page)), hash) << "code page " << page;
}

TEST(CodePageTable, KnownCharactersAndUndefinedBytes) {
  struct Case {
    int page;
    unsigned char byte;
    char32_t character;
  };
  const Case cases[] = {
      {1250, 0x8A, U'\u0160'}, {1251, 0xC0, U'\u0410'}, {1252, 0x80, U'\u20AC'}, {1253, 0xC1, U'\u0391'},
      {1254, 0xD0, U'\u011E'}, {1255, 0xE0, U'\u05D0'}, {1256, 0xC7, U'\u0627'}, {1257, 0xC0, U'\u0104'},
      {1258, 0xC3, U'\u0102'}, {874, 0xA1, U'\u0E01'}, {437, 0x80, U'\u00C7'},  {866, 0x80, U'\u0410'},
      // Letters that may take a combining mark, and a byte only Windows' own table defines.
      {1255, 0xE9, U'\u05D9'}, {1258, 0x61, U'a'},      {1255, 0xCA, U'\u05BA'},
      // Bytes the code page leaves undefined stand for themselves (Windows
      // would give some of them characters of the private use area).
      {1252, 0x81, U'\u0081'}, {1253, 0xAA, U'\u00AA'}, {1255, 0xD9, U'\u00D9'},
  };
  for (const Case& c : cases) {
    const CodePage& cp = CodePage::get(c.page);
    EXPECT_EQ(cp.toUnicode(c.byte), c.character) << "code page " << c.page << " byte " << int(c.byte);
    EXPECT_EQ(cp.fromUnicode(c.character), c.byte) << "code page " << c.page;
  }
}

TEST(CodePageTable, AnUnknownPageIsRefused) { EXPECT_THROW(CodePage::get(99999), std::invalid_argument); }

}  // namespace
}  // namespace okn
