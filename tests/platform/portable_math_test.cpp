// Rotations are stored as floats of sines and cosines: they must be the same
// bits whichever system computed them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/portable_math.h"

namespace okn {
namespace {

const double kPi = 4.0 * std::atan(1.0);

TEST(PortableMath, NearTheZerosTheResultIsTheTrueValueOfTheRoundedAngle) {
  // pi/2 as a double lies 6.1e-17 below the true one; so does its cosine.
  EXPECT_EQ(portableCos(kPi / 2), 6.123233995736766e-17);
  EXPECT_EQ(portableSin(kPi), 1.2246467991473532e-16);
  EXPECT_EQ(portableCos(-kPi / 2), 6.123233995736766e-17);
  EXPECT_EQ(portableSin(0.5), std::sin(0.5));  // small angles are the system's own
}

// Every tenth of a degree from -3600 to 3600, as floats: a hash of their
// bits, as Linux gives it.
TEST(PortableMath, EveryTenthOfADegreeGivesTheSameFloatsOnEverySystem) {
  std::uint32_t h = 2166136261u;
  for (int tenth = -36000; tenth <= 36000; ++tenth) {
    const double r = kPi * (tenth / 10.0) / 180.0;
    const float values[] = {static_cast<float>(portableSin(r)), static_cast<float>(portableCos(r))};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) h = (h ^ b) * 16777619u;
  }
  EXPECT_EQ(h, 0x0623cb94u);
}

}  // namespace
}  // namespace okn
