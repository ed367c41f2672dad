// A save of a few columns rewrites a row the store wrote last from the columns it remembers. What
// it remembers must never win over what the database holds: a row written by someone else, or a
// write rolled back, is edited from the stored JSON instead.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include <nlohmann/json.hpp>

#include "backend/SqliteStore.h"

namespace {

using nlohmann::json;

struct RowTexts : ::testing::Test {
    void SetUp() override {
        owner = store.CreateAccount("gamer", 1);
        ASSERT_TRUE(store.InsertRow({"row1", "item", owner, R"({"fish":1,"gold":[5]})", 1, 1}));
    }
    json Stored() { return json::parse(store.FindRow("row1")->data); }
    void Set(const std::string& column, const std::string& value) {
        ASSERT_TRUE(store.SetRowColumns("row1", owner, "item", {{column, value}}, 2));
    }

    backend::SqliteStore store{backend::SqliteStore::kInMemory};
    int64_t owner = 0;
};

TEST_F(RowTexts, ColumnsOfLaterSavesLandOnWhatTheRowHolds) {
    struct Case {
        const char* what;
        std::function<void(RowTexts&)> between;  // what happens to the row between two saves
        json expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](RowTexts&) {}, json::parse(R"({"fish":2,"gold":[9],"jelly":3})")},
        {"a whole row written by another path",
         [](RowTexts& t) { t.store.UpdateRow("row1", R"({"fish":7,"silk":4})", 3); },
         json::parse(R"({"fish":7,"silk":4,"jelly":3})")},
        {"a save rolled back",
         [](RowTexts& t) {
             t.store.Begin();
             t.Set("fish", "100");
             t.store.Rollback();
         },
         json::parse(R"({"fish":2,"gold":[9],"jelly":3})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.UpdateRow("row1", R"({"fish":1,"gold":[5]})", 1);
        Set("fish", "2");  // the store now remembers the row
        Set("gold", "[9]");
        c.between(*this);
        Set("jelly", "3");
        EXPECT_EQ(Stored(), c.expected);
        Set("jelly", "3");  // and the next save still agrees with the database
        EXPECT_EQ(Stored(), c.expected);
    }
}

TEST_F(RowTexts, SomeoneElsesRowIsNotWrittenEvenWhenRemembered) {
    Set("fish", "2");
    const int64_t other = store.CreateAccount("other", 1);
    EXPECT_FALSE(store.SetRowColumns("row1", other, "item", {{"fish", "9"}}, 2));
    EXPECT_FALSE(store.SetRowColumns("row1", owner, "mission", {{"fish", "9"}}, 2));
    EXPECT_EQ(Stored()["fish"], 2);
}

}  // namespace
