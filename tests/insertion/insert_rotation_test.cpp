#include <gtest/gtest.h>

#include <string>

#include "insertion/insert_rotation.h"
#include "properties/dials.h"

using namespace okn;

// The dialog is filled from the panel's texts: each value must put the
// dialog's sliders where the panel's dials put theirs, the ends included.
TEST(InsertRotation, SlidersFollowThePanelsDials) {
  for (float v : {-1.0f, -0.5f, 0.0f, 0.3f, 0.70710677f, 1.0f, 1.5f}) {
    std::string text = std::to_string(v);
    SCOPED_TRACE(text);
    EXPECT_EQ(displaySlider1(text), props::SetHorizontalDial(v).Slider1);
    EXPECT_EQ(displaySlider2(text), props::SetVerticalDial(v, 0).Slider2);
  }
  EXPECT_EQ(displaySlider2("1"), -90);
  for (const char* unchanged : {"", "Text12", "x"}) EXPECT_EQ(displaySlider2(unchanged), std::nullopt) << unchanged;
  EXPECT_EQ(displaySlider1("x"), std::nullopt);
}
