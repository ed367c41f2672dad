#pragma once
#include <string>

// Decimal texts of the numbers the economy shows or hands to the ledger.
namespace numbertext {

// The whole part of a non-negative amount in plain decimal digits; amounts of 2^64 or more read as
// 2^64 - 1, negative ones and NaN as 0.
std::string Whole(double amount);

// The shortest decimal text that reads back as the same 32-bit float ("1.1", "2.5", "30").
std::string Shortest(float value);

}  // namespace numbertext
