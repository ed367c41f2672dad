#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Where a checked value sits in its request, spelled out only when the value is refused
// ("column \"catMap\".c0.level"): spelling it for every value checked cost more than the checks.
// A place refers to the texts it was made from and to its outer place: it lives within them.
class ValuePlace {
public:
    explicit ValuePlace(std::string_view whole) : parts_{whole, {}, {}} {}
    // `before` + `name` + `after`, as in: column "fish"
    ValuePlace(std::string_view before, std::string_view name, std::string_view after)
        : parts_{before, name, after} {}

    ValuePlace Element(size_t index) const;
    ValuePlace Member(std::string_view key) const;
    std::string Text() const;

private:
    ValuePlace() = default;

    const ValuePlace* outer_ = nullptr;
    std::string_view parts_[3];     // a place of its own: its text; a member: its key first
    std::optional<size_t> index_;  // an element: its index
};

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
    nlohmann::json Conform(const nlohmann::json& value, const ValuePlace& where) const;
    nlohmann::json Conform(const nlohmann::json& value, const std::string& what) const {
        return Conform(value, ValuePlace(what));
    }

private:
    static std::optional<ColumnType> ParseAt(std::string_view& text, int depth);

    Kind kind_ = Kind::Int;
    std::shared_ptr<const ColumnType> element_;  // for List and Map
};

}  // namespace backend
