#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reading a player's row, a ranking entry or a list reply as the service sends it: every value in
// the typed notation ("N" a number as its text, "S" a string, "L" a list, "M" a map). A value is read through its text and
// parsed at the moment of use; a column that is missing or does not parse reads as empty text or
// 0, so a damaged row never crashes the game.
namespace rowvalue {

// The first row of a GetMyRow / GetPublicRow reply body, or null when there is none.
const nlohmann::json* FirstRow(const nlohmann::json& body);

bool Has(const nlohmann::json& row, const std::string& column);
// The "N" or "S" text of a typed value.
std::string TextOf(const nlohmann::json& typed);
int IntOf(const nlohmann::json& typed);
float FloatOf(const nlohmann::json& typed);

std::string Text(const nlohmann::json& row, const std::string& column);
int Int(const nlohmann::json& row, const std::string& column);
float Float(const nlohmann::json& row, const std::string& column);
// The elements of an "L" column, each read as a whole number.
std::vector<int> IntList(const nlohmann::json& row, const std::string& column);
// The elements of an "L" column, each read as a float.
std::vector<float> FloatList(const nlohmann::json& row, const std::string& column);
// The members of an "M" column, still typed (read them with the functions above); an empty
// object when the column is missing.
const nlohmann::json& Map(const nlohmann::json& row, const std::string& column);
// A whole value as plain JSON (numbers, strings, lists, maps), nested types included; a value
// already plain comes back as it is, and an "N" text that does not parse as a number reads as
// a discarded value.
nlohmann::json Plain(const nlohmann::json& value);

}  // namespace rowvalue
