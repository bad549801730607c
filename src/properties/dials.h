#pragma once
// The two rotation dials of the property panel and their sliders: stored
// rotation values to slider angles and dial lines, and slider angles back to
// stored values. Angles are degrees, line lengths and ends are twips.
#include <array>

namespace okn::props {

// Slider ranges: the horizontal slider (Slider1) runs over half a turn, the
// vertical one (Slider2) from straight down to straight up.
inline constexpr int kHorizontalSliderMin = 0, kHorizontalSliderMax = 180;
inline constexpr int kVerticalSliderMin = -90, kVerticalSliderMax = 90;

// One dial line: it starts at the dial centre and ends at centre + (dx, dy)
// in screen units (y grows downwards). The angle runs clockwise from
// straight up.
struct DialLine {
  double angle = 0;
  int length = 0;
  int dx = 0, dy = 0;
};
using DialLines = std::array<DialLine, 3>;

// The three lines for a dial angle a: at 2a + 180 and 2a with the long
// length, at 2a + 90 with length 150.
DialLines dialLines(double a, int longLength);

inline constexpr int kHorizontalLength = 500;  // Line7, Line11 (Line12 is 150)
inline constexpr int kVerticalLength = 240;

// The arcsine of x in degrees. A value just outside -1 ... 1 (a rotation
// that was not renormalised) reads as the nearest end; NaN reads as 0.
double arcsineDegrees(double x);

struct HorizontalDial {
  int sliderAngle = 0;  // shown in Slider1
  DialLines lines;
};
// From the stored rotB: the angle a, the slider at a (a >= 0) or a + 180.
HorizontalDial SetHorizontalDial(float v);

struct VerticalDial {
  int sliderAngle = 0;  // shown in Slider2
  DialLines lines;
  float verticalDegrees = 0;  // rotC as an angle in degrees, shown in Text11
};
// From the stored rotD (d) and rotC (c). A d outside -1 ... 1 shows the
// dial at 0.
VerticalDial SetVerticalDial(float d, float c);

// Slider1_Click: the stored rotB (Text3) and rotA (Text4) for slider angle v.
struct HorizontalValues {
  float rotB = 0, rotA = 0;
};
HorizontalValues horizontalFromSlider(int v);

// Slider2_Click: the stored rotD (Text12) for slider angle w.
float verticalFromSlider(int w);

// rotC for a vertical rotation of `degrees` (what the save writes).
float rotCFromDegrees(double degrees);

}  // namespace okn::props
