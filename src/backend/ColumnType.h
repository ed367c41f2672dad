#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// The declared type of a table column, written in the table set-up as
//   int | number | string | bool | list<T> | map<T>
// e.g. "list<int>" for a slot array, "map<map<number>>" for a map of records.
class ColumnType {
public:
    enum class Kind { Int, Number, String, Bool, List, Map };

    static std::optional<ColumnType> Parse(std::string_view text);

    Kind kind() const { return kind_; }
    std::string ToString() const;

    // `value` as stored when it fits this type (a whole float in an int place becomes an
    // integer); throws RequestError "400" naming `what` otherwise.
    nlohmann::json Conform(const nlohmann::json& value, const std::string& what) const;

private:
    static std::optional<ColumnType> ParseAt(std::string_view& text, int depth);

    Kind kind_ = Kind::Int;
    std::shared_ptr<const ColumnType> element_;  // for List and Map
};

}  // namespace backend
