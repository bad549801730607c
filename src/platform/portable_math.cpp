#include "platform/portable_math.h"

#include <cmath>

namespace okn {
namespace {

// pi/2 as 33 + 33 + 53 bits, so that n times the first two parts is exact.
constexpr double kInvPio2 = 6.36619772367581382433e-01;
constexpr double kPio2Part1 = 1.57079632673412561417e+00;
constexpr double kPio2Part2 = 6.07710050630396597660e-11;
constexpr double kPio2Part3 = 2.02226624879595063154e-21;

struct Reduced {
  double y;      // the angle less n times pi/2, in [-pi/4, pi/4]
  int quadrant;  // n modulo 4
};

Reduced reduce(double x) {
  const double n = std::nearbyint(x * kInvPio2);
  const double t = x - n * kPio2Part1;
  const double w = n * kPio2Part2;
  const double r = t - w;
  const double y = r - (n * kPio2Part3 - ((t - r) - w));
  return {y, static_cast<int>(std::fmod(n, 4.0) + 4) % 4};
}

}  // namespace

double portableSin(double radians) {
  const Reduced a = reduce(radians);
  switch (a.quadrant) {
    case 0:
      return std::sin(a.y);
    case 1:
      return std::cos(a.y);
    case 2:
      return -std::sin(a.y);
    default:
      return -std::cos(a.y);
  }
}

double portableCos(double radians) {
  const Reduced a = reduce(radians);
  switch (a.quadrant) {
    case 0:
      return std::cos(a.y);
    case 1:
      return -std::sin(a.y);
    case 2:
      return -std::cos(a.y);
    default:
      return std::sin(a.y);
  }
}

}  // namespace okn
