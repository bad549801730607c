#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "properties/dials.h"

using namespace okn::props;

TEST(Dials, HorizontalSliderFromStoredValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float v;
    int slider;
  } cases[] = {{-0.5f, 150}, {0.5f, 30}, {0.0f, 0}, {0.70710677f, 45}, {-0.9f, 116},
               // Exactly +-1 and values past the ends show a quarter turn; NaN shows 0.
               {1.0f, 90},   {-1.0f, 90}, {1.2f, 90}, {-7.0f, 90}, {nan, 0}};
  for (const Case& c : cases) EXPECT_EQ(SetHorizontalDial(c.v).sliderAngle, c.slider) << c.v;
}

TEST(Dials, LinesAtTwiceTheAngleClockwiseFromUp) {
  // a = -30 (stored -0.5): Line7 at 120, Line11 at -60, Line12 at 30.
  DialLines l = SetHorizontalDial(-0.5f).lines;
  EXPECT_DOUBLE_EQ(l[0].angle, 120);
  EXPECT_EQ(l[0].length, 500);
  EXPECT_EQ(l[0].dx, 433);   // 500 sin 120 = 433.01
  EXPECT_EQ(l[0].dy, 250);   // y grows downwards: -(500 cos 120)
  EXPECT_EQ(l[1].dx, -433);
  EXPECT_EQ(l[1].dy, -250);
  EXPECT_EQ(l[2].length, 150);
  EXPECT_EQ(l[2].dx, 75);
  EXPECT_EQ(l[2].dy, -130);  // 150 cos 30 = 129.9
  // A quarter turn puts the long lines straight down and up.
  for (float v : {1.0f, -1.0f, 3.0f}) {
    DialLines q = SetHorizontalDial(v).lines;
    EXPECT_EQ(q[0].dx, 0);
    EXPECT_EQ(std::abs(q[0].dy), 500);
    EXPECT_EQ(q[2].dy, 0);
  }
}

TEST(Dials, VerticalSliderAndDegrees) {
  struct Case {
    float d, c;
    int slider;
    float degrees;
  } cases[] = {{0.5f, 0.5f, -30, 30.0f}, {-0.5f, -1.0f, 30, -90.0f}, {1.0f, 1.0f, -90, 90.0f},
               {-1.0f, 0.0f, 90, 0.0f},
               // Past the ends the vertical dial shows 0; degrees keep to -90 ... 90.
               {1.5f, 2.0f, 0, 90.0f}, {-3.0f, -1.5f, 0, -90.0f}};
  for (const Case& c : cases) {
    VerticalDial v = SetVerticalDial(c.d, c.c);
    EXPECT_EQ(v.sliderAngle, c.slider) << c.d;
    EXPECT_FLOAT_EQ(v.verticalDegrees, c.degrees) << c.c;
    EXPECT_EQ(v.lines[0].length, 240);
    EXPECT_EQ(v.lines[2].length, 150);
  }
}

TEST(Dials, SlidersWriteStoredValues) {
  // Above 90 the angle itself, otherwise 180 less; the next fill shows 180 - v.
  HorizontalValues h = horizontalFromSlider(150);
  EXPECT_FLOAT_EQ(h.rotB, 0.5f);
  EXPECT_FLOAT_EQ(h.rotA, -0.8660254f);
  EXPECT_EQ(SetHorizontalDial(h.rotB).sliderAngle, 30);
  h = horizontalFromSlider(60);
  EXPECT_FLOAT_EQ(h.rotB, -0.8660254f);
  EXPECT_FLOAT_EQ(h.rotA, -0.5f);
  EXPECT_EQ(SetHorizontalDial(h.rotB).sliderAngle, 120);
  // The vertical slider reads back as it was set.
  for (int w : {-90, -30, 0, 45, 90}) EXPECT_EQ(SetVerticalDial(verticalFromSlider(w), 0).sliderAngle, w);
  EXPECT_FLOAT_EQ(rotCFromDegrees(30), 0.5f);
}
