#include "datacheck/DesignDataCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path kShipped = PAWSTREET_SOURCE_DATA_DIR;

std::vector<std::string> Lines(const std::vector<datacheck::DataFault>& faults) {
    std::vector<std::string> lines;
    for (const auto& fault : faults) lines.push_back(fault.ToString());
    return lines;
}

// Makes one string of the fault lines, so a failed comparison with "" prints all of them and not
// just a count.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

TEST(DesignDataCheck, ShippedDataPasses) {
    EXPECT_EQ(Join(Lines(datacheck::CheckDesignData(kShipped))), "");
    EXPECT_EQ(Join(Lines(datacheck::CheckCharts(kShipped / "charts"))), "");
}

// ---- broken copies of the shipped data -------------------------------------------------------

std::string ReadText(const fs::path& path) {
    // Binary mode turns off line-end translation, so the edits work on the bytes that are in the
    // file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end of the text adds no empty line: "a\nb\n" and "a\nb" both give two lines. A
// carriage return would stay at the end of its line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Puts a newline after every line, the last one too, whether or not the text had one there before
// it was split.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Empty cells between commas are kept, but an empty cell after the last comma is not: ",a" gives
// two cells and "a," gives one.
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

std::string JoinCells(const std::vector<std::string>& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
    return out;
}

// Our charts hold no quoted cells, so a plain comma split addresses a cell.
std::function<std::string(std::string)> SetCell(size_t row, std::string column, std::string value) {
    // Captures by value, because the edit is stored in a BrokenCase and runs long after the
    // arguments of SetCell are gone.
    return [=](std::string text) {
        auto lines = SplitLines(text);
        auto header = SplitCells(lines[0]);
        // A column that is not in the header gives header.size(), and cells.at below then throws
        // for a row no longer than the header, so a misspelt name cannot pass as an edit.
        size_t c = static_cast<size_t>(std::find(header.begin(), header.end(), column) - header.begin());
        // The + 1 steps over the header: row 0 is lines[1], the second line of the file.
        auto cells = SplitCells(lines[row + 1]);
        cells.at(c) = value;
        lines[row + 1] = JoinCells(cells);
        return JoinLines(lines);
    };
}

// Takes the cell out of the header and out of every row, so the rows still line up with the header
// and the missing column is the only change. The column must be in the header and every line must
// reach it, since erase needs an existing cell.
std::function<std::string(std::string)> DropColumn(std::string column) {
    return [=](std::string text) {
        auto lines = SplitLines(text);
        auto header = SplitCells(lines[0]);
        size_t c = static_cast<size_t>(std::find(header.begin(), header.end(), column) - header.begin());
        for (auto& line : lines) {
            auto cells = SplitCells(line);
            cells.erase(cells.begin() + static_cast<long>(c));
            line = JoinCells(cells);
        }
        return JoinLines(lines);
    };
}

std::function<std::string(std::string)> KeepRows(size_t rows) {
    return [=](std::string text) {
        auto lines = SplitLines(text);
        // The + 1 keeps the header: KeepRows(150) leaves 151 lines, which the check reports as 150
        // rows. The chart must have at least that many, or resize would add empty lines.
        lines.resize(rows + 1);
        return JoinLines(lines);
    };
}

std::function<std::string(std::string)> SetLine(size_t line, std::string value) {
    return [=](std::string text) {
        auto lines = SplitLines(text);
        lines.at(line - 1) = value;
        return JoinLines(lines);
    };
}

// The name becomes part of the test's name and of its temporary folder, so it has to be unique and
// made of letters, digits and underscores.
struct BrokenCase {
    const char* name;
    const char* file;  // relative to the data directory
    std::function<std::string(std::string)> edit;  // empty: delete the file
    const char* expected;                          // the start of one of the fault lines
};

// GoogleTest finds this overload through the argument's type and prints the name of the case;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Gives each case its own copy of the whole data directory and not just of the edited file,
// because some checks compare files: a grade in Busking_Item_Data.csv needs its price column in
// Upgrade_Data.csv.
class BrokenData : public testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        // The process id and the case name together keep cases apart when several test processes
        // run at once.
        dir_ = fs::temp_directory_path() /
               ("pawstreet-datacheck-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::copy(kShipped, dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(BrokenData, ReportsTheFault) {
    const BrokenCase& c = GetParam();
    fs::path file = dir_ / c.file;
    // An empty std::function counts as false, so the nullptr in chart_file_missing leads to the
    // branch that deletes the file.
    if (c.edit) {
        std::string text = c.edit(ReadText(file));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    } else {
        fs::remove(file);
    }
    auto lines = Lines(datacheck::CheckDesignData(dir_));
    // One edit may cause further faults, so the expected line only has to be among those reported.
    // On failure all of them are printed.
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith(c.expected))) << Join(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenData,
    testing::Values(
        BrokenCase{"missing_column", "charts/Cat_Data.csv", DropColumn("Cat_type"),
                   "charts/Cat_Data.csv:1:Cat_type: column missing"},
        BrokenCase{"word_in_an_int_column", "charts/Busking_Item_Data.csv", SetCell(3, "Item_Max_Level", "ten"),
                   "charts/Busking_Item_Data.csv:5:Item_Max_Level: \"ten\" is not a whole number (int)"},
        BrokenCase{"too_few_upgrade_rows", "charts/Upgrade_Data.csv", KeepRows(150),
                   "charts/Upgrade_Data.csv:0:-: has 150 rows; the game reads at least 201 (normal-box prices "
                   "after 0-200 boxes opened)"},
        BrokenCase{"premium_cat_from_the_normal_box", "charts/Cat_Data.csv", SetCell(5, "Cat_type", "Premium"),
                   "charts/Cat_Data.csv:7:Cat_type: cat 5 comes out of the normal box (cats 1-56), so its type "
                   "must be \"Normal\", not \"Premium\""},
        BrokenCase{"grade_without_prices", "charts/Busking_Item_Data.csv", SetCell(40, "Item_Grade", "Z"),
                   "charts/Busking_Item_Data.csv:42:Item_Grade: grade \"Z\" has no price column Upgrade_Z_Gold "
                   "in charts/Upgrade_Data.csv"},
        BrokenCase{"mission_names_no_such_tool", "charts/Mission_Data.csv", SetCell(1, "Mission_Type02", "40"),
                   "charts/Mission_Data.csv:3:Mission_Type02: names microphone 40, but the microphones are "
                   "numbered 0-30"},
        BrokenCase{"mission_names_a_tool_of_a_later_map", "charts/Mission_Data.csv",
                   SetCell(7, "Mission_Type02", "10"),
                   "charts/Mission_Data.csv:9:Mission_Type02: names microphone 10, which opens on map 4: at "
                   "mission level 2 the player can have reached map 2 at most"},
        BrokenCase{"level_goal_below_its_missions", "charts/Mission_Data.csv", SetCell(0, "Mission_Count", "3"),
                   "charts/Mission_Data.csv:2:Mission_Count: mission level 1 has 5 other missions, so its goal "
                   "must be 5"},
        BrokenCase{"tutorial_goal_past_the_lowest_digit", "charts/Upgrade_Data.csv",
                   SetCell(1, "Upgrade_F_Gold", "12000"),
                   "charts/Upgrade_Data.csv:3:Upgrade_F_Gold: is the tutorial's gold goal"},
        BrokenCase{"income_overflows_32_bits", "charts/Busking_Item_Data.csv",
                   SetCell(92, "Item_Upgrade_Gold", "100000000"),
                   "charts/Busking_Item_Data.csv:94:Item_Upgrade_Spectator_Gold: the donation boxes' income at "
                   "their highest levels sums to"},
        BrokenCase{"cats_gold_overflows_32_bits", "charts/Level_Data.csv", SetCell(27, "Level_Gold", "900000000"),
                   "charts/Level_Data.csv:29:Level_Gold: the lead cat and 6 cats at their top levels earn"},
        BrokenCase{"play_time_closing_level_counts_down", "charts/Dwell_Data.csv", SetCell(6, "Dwell_Sec_Time", "60"),
                   "charts/Dwell_Data.csv:8:Dwell_Sec_Time: the last level only closes the day and is never paid"},
        BrokenCase{"play_time_level_pays_nothing", "charts/Dwell_Data.csv", SetCell(5, "Dwell_Give_Count", "0"),
                   "charts/Dwell_Data.csv:7:Dwell_Give_Count:"},
        BrokenCase{"open_stage_not_plain_text", "charts/Busking_Item_Data.csv", SetCell(4, "Item_Open_Stage", "02"),
                   "charts/Busking_Item_Data.csv:6:Item_Open_Stage: \"02\" must be written as a plain number"},
        BrokenCase{"chart_file_missing", "charts/Stage_Data.csv", nullptr,
                   "charts/Stage_Data.csv:0:-: missing: the game reads this chart at every start"},
        BrokenCase{"text_line_the_reader_skips", "text/CatData.csv", SetLine(12, ",노란 고양이"),
                   "text/CatData.csv:12:name: is empty, so the reader skips this line and every later row moves "
                   "up by one"},
        BrokenCase{"text_with_an_unquoted_comma", "text/AccData.csv", SetLine(3, "선글라스,햇빛도, 시선도"),
                   "text/AccData.csv:3:-: has 3 fields for 2 columns"}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

}  // namespace
