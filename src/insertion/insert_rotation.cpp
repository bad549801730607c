#include "insertion/insert_rotation.h"

#include <cmath>

#include "platform/portable_math.h"
#include "properties/dials.h"
#include "properties/number_text.h"

namespace okn {

namespace {
const double kPi = 4.0 * std::atan(1.0);
}

SliderTexts sliderTexts(int horizontal, int vertical) {
  SliderTexts t;
  t.horizontalSin = props::shortestText(static_cast<float>(portableSin(kPi * horizontal / 180.0)));
  t.horizontalCos = props::shortestText(static_cast<float>(portableCos(kPi * horizontal / 180.0)));
  t.verticalCos = props::shortestText(static_cast<float>(portableCos(kPi * vertical / 180.0)));
  return t;
}

std::optional<int> displaySlider1(std::string_view value) {
  auto v = props::numericValue(value);
  if (!v) return std::nullopt;
  double a = props::arcsineDegrees(*v);
  if (a < 0) a += 180;
  return static_cast<int>(props::roundHalfEven(a));
}

// The dialog's own rule, not the property panel's: a value of exactly +-1
// has no finite tangent and stands for one radian, with the value's sign
// (slider -57 for 1, 57 for -1); past the ends the slider shows 0.
std::optional<int> displaySlider2(std::string_view value) {
  if (value.empty() || value == "Text12") return std::nullopt;
  auto v = props::numericValue(value);
  if (!v) return std::nullopt;
  double x = 1 - *v * *v < 0 ? 0.0 : *v;
  double root = std::sqrt(1 - x * x);
  double angle = root == 0 ? std::copysign(1.0, x) : std::atan(x / root);
  return static_cast<int>(props::roundHalfEven(-(angle * 180 / kPi)));
}

props::DialLines insertDialLines(double angle, int longLength) {
  // The property panel's dial drawn for the slider angle: a pointer across
  // the dial and a short marker at right angles to it.
  return props::dialLines(angle / 2.0, longLength);
}

}  // namespace okn
