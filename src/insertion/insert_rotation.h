#pragma once
// The insert dialog's rotation: its two sliders write the stored rotation
// values as texts, and the main window's values set the sliders back.
#include <optional>
#include <string>
#include <string_view>

#include "properties/dials.h"

namespace okn {

// Slider1_Click and Slider2_Click: sin h and cos h of the horizontal slider
// angle h (shown in Text9, Text10), cos v of the vertical angle v (Text12),
// each as the text of a single-precision value.
struct SliderTexts {
  std::string horizontalSin, horizontalCos, verticalCos;
};
SliderTexts sliderTexts(int horizontal, int vertical);

// DisplaySlider1: the horizontal slider for a stored value (the angle whose
// sine it is, plus 180 when negative, rounded). nullopt when not numeric.
std::optional<int> displaySlider1(std::string_view value);

// DisplaySlider2: the vertical slider for a stored value, -(arcsine in
// degrees), with one radian for exactly +-1 (-57 / 57) and 0 past the ends.
// nullopt (slider unchanged) when the value is empty, the design-time text
// "Text12", or not numeric.
std::optional<int> displaySlider2(std::string_view value);

// The dialog's dials for a pointer at `angle` (degrees clockwise from
// straight up): drawn like the property panel's dials.
props::DialLines insertDialLines(double angle, int longLength);

}  // namespace okn
