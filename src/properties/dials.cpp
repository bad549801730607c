/*
 * Converts stored rotation values to dial and slider positions and back. SetHorizontalDial and
 * SetVerticalDial take an arcsine in degrees and derive a rounded slider angle and three dial
 * lines from it. The slider functions turn a slider angle back into stored values through
 * portableSin and portableCos.
 */
#include "properties/dials.h"

#include <algorithm>
#include <cmath>

#include "platform/portable_math.h"
#include "properties/number_text.h"

namespace okn::props {

namespace {

const double kPi = 4.0 * std::atan(1.0);
double radians(double deg) { return deg * kPi / 180.0; }

DialLine line(double angle, int length) {
  DialLine l;
  l.angle = angle;
  l.length = length;
  l.dx = static_cast<int>(roundHalfEven(length * portableSin(radians(angle))));
  // The sign is flipped because screen y grows downwards, so a positive portableCos term points
  // the line up.
  l.dy = -static_cast<int>(roundHalfEven(length * portableCos(radians(angle))));
  return l;
}

}  // namespace

DialLines dialLines(double a, int longLength) {
  return {line(2 * a + 180, longLength), line(2 * a, longLength), line(2 * a + 90, 150)};
}

double arcsineDegrees(double x) {
  if (std::isnan(x)) return 0;
  return std::asin(std::clamp(x, -1.0, 1.0)) * 180.0 / kPi;
}

HorizontalDial SetHorizontalDial(float v) {
  double a = arcsineDegrees(v);
  HorizontalDial h;
  // A negative angle moves up half a turn to stay within 0 to 180: v = -0.5 gives a = -30 and
  // slider 150, while the dial lines still use -30.
  h.sliderAngle = static_cast<int>(roundHalfEven(a >= 0 ? a : a + 180));
  h.lines = dialLines(a, kHorizontalLength);
  return h;
}

VerticalDial SetVerticalDial(float d, float c) {
  // Past the ends (or not a number) the stored value has no angle: the dial
  // shows 0. Exactly +-1 is straight down or up.
  double x = (std::isfinite(d) && std::fabs(d) <= 1.0f) ? d : 0.0;
  double b = -arcsineDegrees(x);
  VerticalDial v;
  v.sliderAngle = static_cast<int>(roundHalfEven(b));
  v.lines = dialLines(b, kVerticalLength);
  v.verticalDegrees = static_cast<float>(arcsineDegrees(c));
  return v;
}

HorizontalValues horizontalFromSlider(int v) {
  double t = radians(v > 90 ? v : v - 180);
  return {static_cast<float>(portableSin(t)), static_cast<float>(portableCos(t))};
}

float verticalFromSlider(int w) { return static_cast<float>(portableCos(radians(w + 90.0))); }

float rotCFromDegrees(double degrees) { return static_cast<float>(portableSin(radians(degrees))); }

}  // namespace okn::props
