/*
 * Checks the number texts of the panel: shortestText writes a float as the shortest text that
 * singleValue reads back to the same bits, numericValue accepts only finite plain decimal text,
 * singleValue also refuses values beyond the float range, and roundHalfEven sends exact halves to
 * the even neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "properties/number_text.h"

using namespace okn::props;

TEST(NumberText, ShortestFormReadsBackToTheSameFloat) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{127.5f, "127.5"}, {0.1f, "0.1"}, {-0.0033287862f, "-0.0033287862"}, {26.4071f, "26.4071"},
               {255.0f, "255"},   {0.0f, "0"},   {1e20f, "1e+20"}};
  for (const Case& c : cases) {
    EXPECT_EQ(shortestText(c.v), c.text);
    EXPECT_EQ(singleValue(shortestText(c.v)), c.v);
  }
  // The float just above 1 and the smallest denormal need every digit shortestText gives for the
  // round trip to hold.
  for (float v : {0.70223647f, std::nextafter(1.0f, 2.0f), std::numeric_limits<float>::denorm_min()})
    EXPECT_EQ(singleValue(shortestText(v)), v) << shortestText(v);
}

TEST(NumberText, NumericFieldTexts) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"5.5", 5.5},  {" -180 ", -180}, {"+3", 3},       {"1e3", 1000},      {".5", 0.5},
               {"", {}},      {"  ", {}},       {"abc", {}},     {"1,5", {}},        {"5.5x", {}},
               {"inf", {}},   {"nan", {}},      {"-infinity", {}}, {"0x10", {}},      {"1e999", {}},
               {"+", {}},     {"--1", {}}};
  // Surrounding spaces, a leading sign, a leading point and an exponent are accepted; an empty or
  // blank text, a comma, trailing letters, infinities, NaN, hexadecimal, overflow and a bare or
  // doubled sign are not.
  for (const Case& c : cases) EXPECT_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, FloatRangeOfAField) {
  EXPECT_FALSE(singleValue("1e39"));           // numeric, but no float holds it
  EXPECT_TRUE(numericValue("1e39"));
  EXPECT_EQ(singleValue("1e-50"), 0.0f);       // too small: reads as zero
  EXPECT_EQ(singleValue("3.4028235e38"), std::numeric_limits<float>::max());
}

// Exact halves go to the even neighbour, so 2.5 gives 2 and 127.5 gives 128, while 2.4999 and
// -30.6 round to the nearest.
TEST(NumberText, HalvesRoundToEven) {
  for (auto [in, out] : std::initializer_list<std::pair<double, double>>{
           {0.5, 0}, {1.5, 2}, {2.5, 2}, {127.5, 128}, {-0.5, -0}, {-2.5, -2}, {2.4999, 2}, {-30.6, -31}})
    EXPECT_EQ(roundHalfEven(in), out) << in;
}
