// The editor form of stored script texts: every byte value and every kind of
// line end must come back unchanged.
#include <gtest/gtest.h>

#include "scripts/script_text.h"

namespace okn {
namespace {

std::string allBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST(ScriptText, StoredBytesComeBackUnchanged) {
  const std::string cases[] = {
      "",
      "dim_act 1\r\nend\r\n",
      "lone CR\rand lone LF\nand CR CR LF\r\r\nend",
      "\r\n\r\n",
      "\n\r",                    // LF then CR: no line break in the text
      "nbsp\xA0" "and soft\xAD",  // characters an editor likes to change
      allBytes(),
      allBytes() + allBytes(),
  };
  for (int page : {1252, 1251, 1250, 437, 850}) {
    const CodePage& cp = CodePage::get(page);
    for (const std::string& stored : cases) {
      std::string shown = scriptToDisplay(stored, cp);
      EXPECT_EQ(scriptFromDisplay(shown, cp), stored) << "code page " << page;
      EXPECT_EQ(storedLength(shown), stored.size()) << "code page " << page;
    }
  }
}

TEST(ScriptText, LineEndsAndControlBytesAsShown) {
  const CodePage& cp = CodePage::get(1252);
  EXPECT_EQ(scriptToDisplay("a\r\nb", cp), "a\nb");
  EXPECT_EQ(scriptToDisplay("a\rb\nc", cp), "a\u240Db\u240Ac");  // lone CR, lone LF stay on the line
  EXPECT_EQ(scriptToDisplay(std::string("\0\t\x7F", 3), cp), "\u2400\t\u2421");
  EXPECT_EQ(scriptToDisplay("\x80\xE9", cp), "\u20AC\u00E9");
}

TEST(ScriptText, TypedTextIsStoredWithCrLf) {
  const CodePage& cp = CodePage::get(1252);
  EXPECT_EQ(scriptFromDisplay("one\ntwo \u20AC", cp), "one\r\ntwo \x80");
  EXPECT_EQ(storedLength("one\ntwo \u20AC"), 10u);
}

TEST(ScriptText, CharacterOutsideTheCodePageIsNamed) {
  std::string bad;
  EXPECT_EQ(scriptFromDisplay("ok \u0416", CodePage::get(1252), &bad), std::nullopt);
  EXPECT_EQ(bad, "\u0416");
  EXPECT_EQ(scriptFromDisplay("ok \u0416", CodePage::get(1251)), "ok \xC6");
  EXPECT_EQ(scriptFromDisplay("broken \xC3", CodePage::get(1252), &bad), std::nullopt);
}

}  // namespace
}  // namespace okn
