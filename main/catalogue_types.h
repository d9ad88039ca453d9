#pragma once
// The category table's and the lists' sizes, and the text list that every
// catalogue reader fills.

#include <array>
#include <string>

constexpr int kMaxCategories = 8;
constexpr int kListSize = 100;
// "None" where a count, a number or a memory size is returned.
constexpr int kNoValue = -99;

using TStringArray = std::array<std::string, kListSize>;
