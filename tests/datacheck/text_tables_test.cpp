/*
 * Reads the text tables from the source data directory with the game's own CSV parser and checks
 * row counts, first and last names, empty texts and a few words the nickname filter has to hold. A
 * row's position is its item number, so the count and both ends together catch rows dropped, added
 * or shifted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/startup/CSVReader.h"

namespace {

std::vector<CSVReader::Row> ReadShipped(const std::string& name) {
    // Binary mode hands the parser the file's bytes unchanged. A file that cannot be opened gives
    // empty text rather than an error.
    std::ifstream in(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "text" / (name + ".csv"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return CSVReader::Parse(text.str());
}

// The game indexes these tables by cat, costume and accessory number, so every row must come
// through the reader, in order, with both texts.
TEST(ShippedTextTables, GiveOneRowPerItemThroughTheGamesReader) {
    struct Case {
        const char* name;
        size_t rows;
        const char* first;
        const char* last;
    } cases[] = {{"CatData", 100, "나비", "별빛냥"},
                 {"CostumeData", 52, "밀짚모자", "슈퍼스타 의상"},
                 {"AccData", 64, "빨간 리본", "전설의 배지"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = ReadShipped(c.name);
        // Fatal on a mismatch, because front() and back() are undefined on an empty vector.
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.front().at("name"), c.first);
        EXPECT_EQ(rows.back().at("name"), c.last);
        for (const auto& row : rows) {
            EXPECT_FALSE(row.at("name").empty());
            EXPECT_FALSE(row.at("explanation").empty());
        }
    }
}

TEST(ShippedTextTables, ForbidStaffNamesAndInsults) {
    std::vector<std::string> words;
    for (const auto& row : ReadShipped("forbiddenNickname")) words.push_back(row.at("word"));
    for (const char* word : {"운영자", "관리자", "GM", "admin", "ADMIN", "시발", "fuck"})
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
}

}  // namespace
