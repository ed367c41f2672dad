#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Reading the backend's typed values ({"N":"12"}, {"S":"text"}, {"M":{...}}) out of a stored row or
// a ranking entry. A member that is missing or does not parse reads as empty text or 0, so a bad
// row never stops the game.
namespace typedcell {

bool Has(const nlohmann::json& row, const std::string& column);
// The "N" or "S" text of a member.
std::string Text(const nlohmann::json& row, const std::string& column);
int Int(const nlohmann::json& row, const std::string& column);
float Float(const nlohmann::json& row, const std::string& column);
// The members of an "M" value, still typed.
nlohmann::json Map(const nlohmann::json& row, const std::string& column);

}  // namespace typedcell
