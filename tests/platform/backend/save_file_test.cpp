/*
 * Takes a player's progress through its save file and back, then shows that broken files are
 * refused. Export turns a signed-in client's rows into JSON, Text and Parse carry that JSON as a
 * string, Seal stamps its digest, Check judges it and Import writes it into a client. The sample
 * rows are built from the service's own table config, so a table added there enters these tests
 * without an edit here. A client has to be signed in before rows are stored or exported.
 */
#include "platform/backend/SaveFile.h"

#include "ClientFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using nlohmann::json;
namespace savefile = platform::savefile;

std::vector<backend::TableConfig> Tables() {
    return backend::LoadServiceConfig(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend").config.tables;
}

// A row of every table, each column holding a plain value of its type, with a few values a real
// player would have.
json SomeProgress() {
    json rows = json::object();
    for (const auto& table : Tables()) {
        json row = json::object();
        // The switch has no default, so a column of a kind without a case gets no value and is
        // left out of the row.
        for (const auto& [column, type] : table.columns) {
            switch (type.kind()) {
                case backend::ColumnType::Kind::Int: row[column] = 3; break;
                case backend::ColumnType::Kind::Number: row[column] = 1.5; break;
                case backend::ColumnType::Kind::String: row[column] = "0.1"; break;
                case backend::ColumnType::Kind::Bool: row[column] = true; break;
                case backend::ColumnType::Kind::List: row[column] = json::array({1, 0}); break;
                case backend::ColumnType::Kind::Map: row[column] = json::object(); break;
            }
        }
        rows[table.name] = std::move(row);
    }
    // These overwrite the plain values and have to come after the loop, which assigns each row as
    // a whole.
    rows["item"]["fish"] = 91;
    // 9999 is the edge value: the same column holding 10000 is refused in the damaged cases below.
    rows["item"]["goldStorageArray"] = {9999, 12, 3};
    rows["item"]["catLayout"] = {-1, 4, -1, -1, -1, -1};
    // A brace list becomes a JSON object only when each element is a pair starting with a string,
    // so catMap is an object while the two lists above are arrays.
    rows["item"]["catMap"] = {{"c0", {{"level", 2}, {"progress", 1}}}};
    return rows;
}

// Inserts all tables in one transaction. A failed ASSERT leaves only this helper, so the calling
// test still goes on.
void StoreRows(platform::BackendClient& client, const json& rows) {
    std::vector<platform::TransactionWrite> writes;
    for (const auto& [table, values] : rows.items()) writes.push_back(platform::TransactionWrite::Insert(table, values));
    ASSERT_TRUE(client.Transaction(writes).IsSuccess());
}

// A failed export is recorded as a test failure and gives null JSON, so callers can compare the
// result without checking it first.
json ExportOf(platform::BackendClient& client) {
    std::string error;
    auto file = savefile::Export(client, Tables(), error);
    EXPECT_TRUE(file) << error;
    return file ? *file : json();
}

TEST(SaveFile, ExportedProgressImportsOnAFreshDeviceEqual) {
    clienttest::Backend oldDevice;
    auto from = oldDevice.Client();
    clienttest::SignIn(*from, "player-a", "치즈냥");
    StoreRows(*from, SomeProgress());
    const json file = ExportOf(*from);
    EXPECT_EQ(file["rows"], SomeProgress());
    EXPECT_EQ(file["nickname"], "치즈냥");
    EXPECT_EQ(file.dump().find("token"), std::string::npos) << "no token material in a save file";

    clienttest::Backend newDevice;
    auto to = newDevice.Client();
    clienttest::SignIn(*to, "player-a-new-phone");
    std::string error;
    const auto read = savefile::Parse(savefile::Text(file), error);
    ASSERT_TRUE(read) << error;
    const auto imported = savefile::Import(*to, Tables(), *read);
    ASSERT_TRUE(imported.ok) << imported.message;
    // Comparing whole files covers nickname and digest along with the rows. This device signed in
    // without giving the name, so the name has to come from the import.
    EXPECT_EQ(ExportOf(*to), file) << "same rows and band name, so the same digest";

    // Importing over existing rows replaces them in place.
    json changed = file;
    changed["rows"]["item"]["fish"] = 5;
    // The edit leaves the old digest stale, and a file with a stale digest is refused, so it is
    // sealed again.
    savefile::Seal(changed);
    ASSERT_TRUE(savefile::Import(*to, Tables(), changed).ok);
    EXPECT_EQ(ExportOf(*to)["rows"]["item"]["fish"], 5);
}

struct DamagedCase {
    const char* name;
    std::function<void(json&)> damage;
    bool reseal;  // the damage is made as a hand-edited file would be, with a fresh digest
    const char* messagePart;
};
// gtest finds this by argument-dependent lookup and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedSaveFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSaveFile, IsRefusedAndChangesNothing) {
    clienttest::Backend device;
    auto client = device.Client();
    clienttest::SignIn(*client, "player-b", "고등어");
    json mine = SomeProgress();
    // fish is 7 on the device and 91 in the file, so even a partly applied import would show in
    // the export.
    mine["item"]["fish"] = 7;
    StoreRows(*client, mine);
    const json before = ExportOf(*client);

    json file = {{"format", "pawstreet-save"}, {"version", 1}, {"nickname", "치즈냥"}, {"rows", SomeProgress()}};
    savefile::Seal(file);
    // Damage comes after sealing, so without a reseal the digest no longer fits. With a reseal the
    // digest is right and the refusal has to come from the content.
    GetParam().damage(file);
    if (GetParam().reseal) savefile::Seal(file);

    const auto checked = savefile::Check(file, Tables());
    EXPECT_FALSE(checked.ok);
    EXPECT_NE(checked.message.find(GetParam().messagePart), std::string::npos) << checked.message;
    // Import runs in spite of the failed Check, because it has to refuse the file by itself.
    EXPECT_FALSE(savefile::Import(*client, Tables(), file).ok);
    EXPECT_EQ(ExportOf(*client), before);
}

// 4294967296 is 2 to the 32nd, which cut to 32 bits would look like an ordinary 0. The case names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSaveFile,
    testing::Values(
        DamagedCase{"bad_checksum", [](json& f) { f["rows"]["item"]["fish"] = 999999; }, false, "검사 값"},
        DamagedCase{"wrong_version", [](json& f) { f["version"] = 2; }, true, "버전"},
        DamagedCase{"foreign_file", [](json& f) { f["format"] = "other-game"; }, true, "저장 파일이 아니에요"},
        DamagedCase{"negative_fish", [](json& f) { f["rows"]["item"]["fish"] = -5; }, true, "item.fish"},
        DamagedCase{"gold_digit_past_a_place", [](json& f) { f["rows"]["item"]["goldStorageArray"] = {10000}; }, true,
                    "item.goldStorageArray"},
        DamagedCase{"fish_past_32_bits", [](json& f) { f["rows"]["item"]["fish"] = 4294967296LL; }, true, "item.fish"},
        DamagedCase{"text_for_a_number", [](json& f) { f["rows"]["upgrade"]["map_Level"] = "10"; }, true,
                    "upgrade.map_Level"},
        DamagedCase{"table_missing", [](json& f) { f["rows"].erase("mission"); }, true, "mission"},
        DamagedCase{"column_emptied", [](json& f) { f["rows"]["item"]["jelly"] = nullptr; }, true, "item.jelly"},
        DamagedCase{"unknown_column", [](json& f) { f["rows"]["item"]["gems"] = 1; }, true, "item.gems"},
        DamagedCase{"no_rows", [](json& f) { f.erase("rows"); }, false, "손상"}),
    [](const testing::TestParamInfo<DamagedCase>& p) { return std::string(p.param.name); });

TEST(SaveFile, TextThatIsNotASaveFileIsRefusedWhenRead) {
    const json good = [] {
        json f = {{"format", "pawstreet-save"}, {"version", 1}, {"nickname", nullptr}, {"rows", SomeProgress()}};
        savefile::Seal(f);
        return f;
    }();
    const std::string text = savefile::Text(good);
    for (const std::string& bad : {text.substr(0, text.size() / 2), std::string("not json at all"), std::string()}) {
        std::string error;
        EXPECT_FALSE(savefile::Parse(bad, error)) << bad.substr(0, 40);
        EXPECT_NE(error.find("JSON"), std::string::npos);
    }
    std::string error;
    // The uncut text parses, null nickname included, so the refusal of its first half comes from
    // the cut.
    EXPECT_TRUE(savefile::Parse(text, error));
}

}  // namespace
