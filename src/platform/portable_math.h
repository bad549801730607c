#pragma once
// Sine and cosine that give the same bits on every system. The system's
// libraries agree on small angles but not near the zeros of the functions
// (cos of 90 degrees in radians): Windows' reduces the angle with a short pi,
// and a stored rotation would differ from the one Linux writes. Here the
// angle is reduced to [-pi/4, pi/4] with pi/2 in three parts first.
namespace okn {

double portableSin(double radians);
double portableCos(double radians);

}  // namespace okn
