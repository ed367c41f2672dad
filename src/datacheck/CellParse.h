#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace datacheck {

// Chart cells are text; the game parses each as its column's type at the moment of use.
// These accept exactly the texts that parse cleanly: no spaces, no signs other than a
// leading minus for int, nothing after the number.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<uint32_t> ParseUint(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);  // finite single precision

// A gold amount as the ledger loads it: commas removed and surrounding blanks trimmed, then
// decimal digits only. Returns the digits without leading zeros ("0" for zero).
std::optional<std::string> ParseAmount(std::string_view text);

// Compares two amounts returned by ParseAmount: negative, zero or positive.
int CompareAmounts(const std::string& a, const std::string& b);

}  // namespace datacheck
