#include "insertion/insert_rotation.h"

#include <cmath>

#include "properties/dials.h"
#include "properties/number_text.h"

namespace okn {

namespace {
const double kPi = 4.0 * std::atan(1.0);
}

SliderTexts sliderTexts(int horizontal, int vertical) {
  SliderTexts t;
  t.Text9 = props::shortestText(static_cast<float>(std::sin(kPi * horizontal / 180.0)));
  t.Text10 = props::shortestText(static_cast<float>(std::cos(kPi * horizontal / 180.0)));
  t.Text12 = props::shortestText(static_cast<float>(std::cos(kPi * vertical / 180.0)));
  return t;
}

// Both follow the property panel's dials, so that a value shows the same
// slider position in the panel and in the dialog filled from it.
std::optional<int> displaySlider1(std::string_view value) {
  auto v = props::numericValue(value);
  if (!v) return std::nullopt;
  return props::SetHorizontalDial(static_cast<float>(*v)).Slider1;
}

std::optional<int> displaySlider2(std::string_view value) {
  if (value.empty() || value == "Text12") return std::nullopt;
  auto v = props::numericValue(value);
  if (!v) return std::nullopt;
  return props::SetVerticalDial(static_cast<float>(*v), 0).Slider2;
}

props::DialLines insertDialLines(double angle, int longLength) {
  // The property panel's dial drawn for the slider angle: a pointer across
  // the dial and a short marker at right angles to it.
  return props::dialLines(angle / 2.0, longLength);
}

}  // namespace okn
