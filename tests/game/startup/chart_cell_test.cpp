#include "game/startup/ChartCell.h"

#include <gtest/gtest.h>

namespace {

const nlohmann::json kChart = nlohmann::json::parse(R"({"rows":[
  {"Cat_Name":{"S":"치즈"},"Cat_Max_Level":{"S":"10"},"Level_Gold_Per":{"S":"1.5"},"Big":{"S":"4000000000"}},
  {"Cat_Name":{"S":""},"Cat_Max_Level":{"S":"x"},"Level_Gold_Per":{"N":"2"}}
]})");

TEST(ChartCell, ReadsCellsThroughTheirTextAndSurvivesBadOnes) {
    EXPECT_EQ(chart::RowCount(kChart), 2);
    EXPECT_EQ(chart::Text(kChart, 0, "Cat_Name"), "치즈");
    EXPECT_EQ(chart::Int(kChart, 0, "Cat_Max_Level"), 10);
    EXPECT_FLOAT_EQ(chart::Float(kChart, 0, "Level_Gold_Per"), 1.5f);
    EXPECT_EQ(chart::UInt(kChart, 0, "Big"), 4'000'000'000u);
    // Faults read as empty or zero: not a number, not an "S" cell, no such row or column.
    EXPECT_EQ(chart::Int(kChart, 1, "Cat_Max_Level"), 0);
    EXPECT_EQ(chart::Float(kChart, 1, "Level_Gold_Per"), 0.0f);
    EXPECT_EQ(chart::Int(kChart, 0, "Big"), 0);  // out of int range
    EXPECT_EQ(chart::Text(kChart, 2, "Cat_Name"), "");
    EXPECT_EQ(chart::Text(kChart, -1, "Cat_Name"), "");
    EXPECT_EQ(chart::Text(kChart, 0, "No_Column"), "");
    EXPECT_EQ(chart::RowCount(nlohmann::json()), 0);
}

}  // namespace
