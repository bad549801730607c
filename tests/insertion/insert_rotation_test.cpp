#include <gtest/gtest.h>

#include <string>

#include "insertion/insert_rotation.h"

using namespace okn;

// The dialog's sliders for the texts the main window hands over: the angle
// whose sine the value is (plus 180 when negative), and for the vertical one
// -(that angle), one radian at exactly +-1 and 0 past the ends.
TEST(InsertRotation, DisplaySlidersFollowTheDialogsRules) {
  struct Case {
    const char* value;
    std::optional<int> slider1, slider2;
  };
  const Case cases[] = {
      {"0", 0, 0},
      {"0.5", 30, -30},
      {"-0.5", 150, 30},
      {"0.70710677", 45, -45},
      {"-0.8660254", 120, 60},
      {"1", 90, -57},    // one radian, not straight up
      {"-1", 90, 57},
      {"1.5", 90, 0},    // past the end: the vertical slider shows 0
      {"-2", 90, 0},
      {"", std::nullopt, std::nullopt},
      {"Text12", std::nullopt, std::nullopt},
      {"x", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(displaySlider1(c.value), c.slider1);
    EXPECT_EQ(displaySlider2(c.value), c.slider2);
  }
}
