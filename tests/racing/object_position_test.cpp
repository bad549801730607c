#include <gtest/gtest.h>

#include "racing/object_position.h"
#include "racing/track_table.h"

using namespace okn;

// The one-pass table must give every number the offset a search for its name
// gives, in both case modes, with prefixes, leading zeros and a name at the end.
TEST(FirstTrackObjectMatches, AgreesWithASearchForEveryName) {
  std::string text = "xx tR40 TR05 TR4 Tr551x TR0 TR7a TR71 tr1234 TRTR9 str3 TR12";
  Bytes image(text.begin(), text.end());
  for (bool ignoreCase : {false, true}) {
    auto first = firstTrackObjectMatches(image, 552, ignoreCase);
    for (std::int32_t j = 0; j < 552; ++j)
      EXPECT_EQ(first[j], findText(image, trackObjectName(j), ignoreCase)) << "TR" << j << " ignoreCase " << ignoreCase;
  }
}
