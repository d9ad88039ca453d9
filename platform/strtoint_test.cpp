/*
 * Checks TryStrToInt and StrToIntDef against one table of texts, each marked either as a number
 * with its value or as no number, and runs every case through both functions.
 */
#include "platform/strtoint.h"

#include <gtest/gtest.h>

namespace {

// When IsNumber is false, Value is not looked at.
struct NumberCase {
  std::string Text;
  bool IsNumber;
  int32_t Value;
};

// The cases probe the edges: leading blanks and tabs but no trailing ones, each base prefix alone
// and with a digit outside its base, both 32-bit limits, and 255 against 256 characters, where
// kMaxNumberText starts refusing.
const NumberCase kNumberCases[] = {
    {"2", true, 2},
    {"+2", true, 2},
    {" 2", true, 2},
    {"\t2", true, 2},
    {" \t +2", true, 2},
    {"02", true, 2},
    {"0", true, 0},
    {"-0", true, 0},
    {"$2", true, 2},
    {"$A", true, 10},
    {"$ff", true, 255},
    {"x1f", true, 31},
    {"X1F", true, 31},
    {"0x10", true, 16},
    {"0X10", true, 16},
    {"-$10", true, -16},
    {"%101", true, 5},
    {"&17", true, 15},
    {"-99", true, -99},
    {"-099", true, -99},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, INT32_MIN},
    {"$7FFFFFFF", true, 2147483647},
    {"-$80000000", true, INT32_MIN},
    {std::string(254, '0') + "1", true, 1},  // 255 characters
    {"", false, 0},
    {" ", false, 0},
    {"\t", false, 0},
    {"2 ", false, 0},
    {"2\t", false, 0},
    {"2\n", false, 0},
    {"abc", false, 0},
    {"1a", false, 0},
    {"1.0", false, 0},
    {"1e3", false, 0},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999", false, 0},
    {"$80000000", false, 0},
    {"$FFFFFFFF", false, 0},
    {"$", false, 0},
    {"x", false, 0},
    {"0x", false, 0},
    {"%", false, 0},
    {"&", false, 0},
    {"%2", false, 0},
    {"&8", false, 0},
    {"$G", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"+-1", false, 0},
    {"--1", false, 0},
    {"- 1", false, 0},
    {"$-1", false, 0},
    {"0b101", false, 0},
    {std::string(255, '0') + "1", false, 0},  // 256 characters
    {std::string(300, ' ') + "1", false, 0},
};

TEST(StrToInt, AcceptsAndRefusesTheRunTimeForms) {
  for (const NumberCase& c : kNumberCases) {
    // No case expects 12345, so a refused text that wrote value anyway shows up here.
    int32_t value = 12345;
    EXPECT_EQ(TryStrToInt(c.Text, value), c.IsNumber) << "text \"" << c.Text << "\"";
    EXPECT_EQ(value, c.IsNumber ? c.Value : 12345) << "text \"" << c.Text << "\"";
    EXPECT_EQ(StrToIntDef(c.Text, -7), c.IsNumber ? c.Value : -7)
        << "text \"" << c.Text << "\"";
  }
}

}  // namespace
