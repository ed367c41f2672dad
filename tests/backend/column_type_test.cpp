// A refused value is named by where it sits in the request, down to the element or member.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "backend/ColumnType.h"
#include "backend/Reply.h"

namespace {

using nlohmann::json;

// Conform reports a refusal by throwing, so this turns the outcome into text: the message of the
// RequestError, or "accepted" when nothing was thrown. That lets accepted values share a table
// with refused ones.
std::string Refusal(const std::string& type, const json& value, const backend::ValuePlace& where) {
    try {
        backend::ColumnType::Parse(type)->Conform(value, where);
    } catch (const backend::RequestError& refusal) {
        EXPECT_EQ(refusal.status(), "400");
        return refusal.what();
    }
    return "accepted";
}

TEST(ColumnTypeRefusals, NameTheValueWhereItSits) {
    // The three parts join into column "fish". The cases below hold references to these places, so
    // both must outlive the table.
    const backend::ValuePlace fish("column \"", "fish", "\""), value("\"value\"");
    struct Case {
        std::string type;
        json value;
        const backend::ValuePlace& where;
        std::string refusal;
    };
    // Each step inward extends the place: a list adds its index from 0, a map adds a dot and the
    // key. The bad value under c0 and then level is thus named column "fish".c0.level.
    const Case cases[] = {
        {"int", "x", fish, "column \"fish\" must be int"},
        {"int", 1.5, value, "\"value\" must be int"},
        {"list<int>", {1, "a"}, fish, "column \"fish\"[1] must be int"},
        {"map<map<int>>", {{"c0", {{"level", "x"}}}}, fish, "column \"fish\".c0.level must be int"},
        {"map<int>", {{"", 1}}, fish, "column \"fish\" has an empty or non-UTF-8 key"},
        {"list<list<string>>", json::array({json::array({"ok", "\xff"})}), fish, "column \"fish\"[0][1] is not UTF-8 text"},
        {"list<map<bool>>", {{{"on", true}}, {{"off", 0}}}, fish, "column \"fish\"[1].off must be bool"},
        {"list<int>", {1.0, 2}, fish, "accepted"},
    };
    for (const Case& c : cases) {
        // The "\xff" case is not valid UTF-8, and a strict dump would throw while building the
        // failure message, so bad bytes are replaced.
        EXPECT_EQ(Refusal(c.type, c.value, c.where), c.refusal)
            << c.type << " " << c.value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

TEST(ColumnTypeRefusals, AcceptedValuesAreStoredInTheirTypesForm) {
    EXPECT_EQ(backend::ColumnType::Parse("list<int>")->Conform(json{1.0, 2}, "x"), (json{1, 2}));
    EXPECT_EQ(backend::ColumnType::Parse("map<list<int>>")->Conform(json{{"a", {3.0}}}, "x"), (json{{"a", {3}}}));
}

}  // namespace
