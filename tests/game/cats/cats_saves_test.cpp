/*
 * Runs whole games against a stored backend and checks what purchases, dressing, jelly taps and
 * start-up leave behind in it. The tests act on the managers directly, let game time pass so that
 * pending writes can go out, and then read back the saved rows or the log table. What a test
 * compares is therefore the stored state, not only the managers' memory. The last test runs two
 * games in turn on one data directory, the second loading what the first wrote.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cats/CatCaching.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/FishManager.h"
#include "game/startup/NamedBandGame.h"
#include "platform/engine/Paths.h"

namespace {

// Index 0 is the lead cat and index s + 1 is stage slot s, with -1 for nothing worn. Layout(-1, 7)
// gives {-1, 7, -1, -1, -1, -1, -1}: the cat on slot 0 wears item 7.
std::vector<int> Layout(int leadWears, int firstSlotWears = -1) {
    std::vector<int> layout(7, -1);
    layout[0] = leadWears;
    layout[1] = firstSlotWears;
    return layout;
}

// The fields of every game log of `type` the service holds, oldest first.
std::vector<nlohmann::json> GameLogs(const std::string& type) {
    std::vector<nlohmann::json> logs;
    sqlite3* db = nullptr;
    const auto file = (engine::Paths::DataDir() / "backend.db").string();
    // Read-only mode neither creates nor changes the file. If it cannot be opened, the list stays
    // empty and the caller's size check fails.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        // A failed prepare leaves `query` null, which the loop condition tests and
        // sqlite3_finalize accepts.
        sqlite3_prepare_v2(db, "SELECT fields FROM game_logs WHERE type = ? ORDER BY id", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, type.c_str(), -1, SQLITE_TRANSIENT);
        while (query && sqlite3_step(query) == SQLITE_ROW)
            logs.push_back(nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))));
        sqlite3_finalize(query);
    }
    // A handle has to be closed even after a failed open, and the statement is finalized before
    // it.
    sqlite3_close(db);
    return logs;
}

// The fish a package costs is logged with the balance before and after; the silk pro package
// leaves the balance before out.
TEST(CatsSaves, PackagesLogTheirFish) {
    NamedBandGame g;
    auto* shop = g.Manager<Shop>("Shop");
    auto* fish = g.Manager<FishManager>("FishManager");
    fish->fish = 5000;
    shop->BuyNangJellyClubPackage();
    shop->BuySilkProPackage();
    g.game.Advance(1);
    const std::vector<nlohmann::json> logs = GameLogs("Shop_Fish");
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(logs.size(), 2u);
    // The first package costs 600 fish: 5000 - 600 = 4400.
    EXPECT_EQ(logs[0], (nlohmann::json{{"구매 항목 : ", "냥젤리 동아리 패키지"}, {"구매 전 생선 : ", 5000},
                                       {"구매 후 생선 : ", 4400}}));
    // The second starts from 4400 and costs 3000, which leaves 1400.
    EXPECT_EQ(logs[1], (nlohmann::json{{"구매 항목 : ", "냥타래 프로 패키지"}, {"구매 후 생선 : ", 1400}}));
}

// What the dressing and the start-up write reaches the stored rows.
TEST(CatsSaves, OnlyDressingTheLeadCatWritesTheInformationRow) {
    NamedBandGame g;
    auto* roster = g.Manager<CatCaching>("CatCaching");
    auto* ui = g.Manager<UIManager>("UIManager");
    SetEquipment& dressUp = *ui->setEquipment;
    // Cat 3 stands on slot 0; accessory 7 is owned twice and worn by nobody.
    roster->holdingCat = {0, 3};
    roster->catMap["c3"] = {0, 0};
    roster->catLayout[0] = 3;
    roster->holdingAccessory = {7};
    roster->accessoryMap["a7"] = {2, 0, 0};
    roster->RefreshAccessory();
    roster->accessoryCount[0]->text = "2";

    ui->MoveAccToUi(0);
    ui->ClickEquipmentSetButton();
    // Shadow 0 belongs to stage slot 0, so the accessory lands at index 1 of the layout.
    dressUp.OnClickShadow(dressUp.CatEquipmentShadows[0]);
    dressUp.ClickButtonConfirmation();
    g.game.Advance(1);
    nlohmann::json rows = g.Rows();
    EXPECT_EQ(rows["equipment"]["accessoryLayout"], Layout(-1, 7));
    EXPECT_EQ(rows["information"]["currentAcc"], -1);

    // The lead cat takes the second of the two copies, so both wearers can have accessory 7 at
    // once.
    dressUp.OnClickShadow(dressUp.firstTemp);
    dressUp.ClickButtonConfirmation();
    g.game.Advance(1);
    rows = g.Rows();
    EXPECT_EQ(rows["equipment"]["accessoryLayout"], Layout(7, 7));
    EXPECT_EQ(rows["information"]["currentAcc"], 7);
}

// A burst of jelly taps is written once, 0.7 s after the last tap.
TEST(CatsSaves, JellySpentOnACatIsSavedAfterTheLastTap) {
    NamedBandGame g;
    auto* ui = g.Manager<UIManager>("UIManager");
    // Three taps at one jelly each bring 5 down to 2.
    g.server->jelly = 5;
    ui->OnClicked(0);
    // The taps fall at 0, 0.3 and 0.6 s, each before the 0.7 s wait of the one before has run out.
    for (int tap = 0; tap < 3; ++tap) {
        ui->UpgradeCat();
        g.game.Advance(0.3);
    }
    // It is now 0.9 s since the first tap but 0.3 s since the last. A wait counted from the first
    // tap would already have saved the 2.
    EXPECT_NE(g.Rows()["item"]["jelly"], 2);
    g.game.Advance(0.7);
    const nlohmann::json rows = g.Rows();
    EXPECT_EQ(rows["item"]["jelly"], 2);
    EXPECT_EQ(rows["item"]["catMap"]["c0"]["progress"], g.Manager<CatCaching>("CatCaching")->catMap["c0"].progress);
}

TEST(CatsSaves, AtStartAnItemWornButNoLongerOwnedIsTakenOffAndSaved) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("pawstreet-cats-worn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The first game is destroyed at the end of this block, before the second one opens the
        // same directory.
        NamedBandGame first({.dataDir = dir});
        // The lead wears accessory 5, which is not in the collection, and costume 3, which is.
        const auto written = first.backend().UpdateRow(
            "equipment", first.server->equipmentInDate,
            {{"accessoryLayout", Layout(5)},
             {"holdingCostume", {3}},
             {"costumeMap", {{"c3", {{"count", 1}, {"level", 0}, {"progress", 0}}}}},
             {"costumeLayout", Layout(3)}});
        ASSERT_TRUE(written.IsSuccess());
    }
    {
        GameHarness again({.dataDir = dir});
        ASSERT_TRUE(again.FinishStartUp());
        auto* roster = again.Find("Managers/CatCaching")->GetComponent<CatCaching>();
        EXPECT_EQ(roster->accessoryLayout, Layout(-1));
        EXPECT_EQ(roster->costumeLayout, Layout(3));
        EXPECT_FALSE(roster->catEquipmentParent[0]->Find("AccFront")->activeSelf());
        EXPECT_TRUE(roster->catEquipmentParent[0]->Find("Costume")->activeSelf());
        // The correction made at start-up needs time to reach the stored row, which is checked
        // next.
        again.Advance(1);
        const nlohmann::json rows = again.host()->backend().DumpMyRows();
        EXPECT_EQ(rows["equipment"]["accessoryLayout"], Layout(-1));
        EXPECT_EQ(rows["equipment"]["costumeLayout"], Layout(3));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
