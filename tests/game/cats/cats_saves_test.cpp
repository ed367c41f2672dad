#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cats/CatCaching.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/UIManager.h"
#include "game/startup/NamedBandGame.h"

namespace {

std::vector<int> Layout(int leadWears, int firstSlotWears = -1) {
    std::vector<int> layout(7, -1);
    layout[0] = leadWears;
    layout[1] = firstSlotWears;
    return layout;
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
    dressUp.OnClickShadow(dressUp.CatEquipmentShadows[0]);
    dressUp.ClickButtonConfirmation();
    g.game.Advance(1);
    nlohmann::json rows = g.Rows();
    EXPECT_EQ(rows["equipment"]["accessoryLayout"], Layout(-1, 7));
    EXPECT_EQ(rows["information"]["currentAcc"], -1);

    dressUp.OnClickShadow(dressUp.firstTemp);
    dressUp.ClickButtonConfirmation();
    g.game.Advance(1);
    rows = g.Rows();
    EXPECT_EQ(rows["equipment"]["accessoryLayout"], Layout(7, 7));
    EXPECT_EQ(rows["information"]["currentAcc"], 7);
}

TEST(CatsSaves, AtStartAnItemWornButNoLongerOwnedIsTakenOffAndSaved) {
    const auto dir = std::filesystem::temp_directory_path() / ("pawstreet-cats-worn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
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
        auto* server = again.Find("Managers/Server")->GetComponent<Server>();
        for (int second = 0; second < 30 && !server->isReadEnd; ++second) again.Advance(1);
        ASSERT_TRUE(server->isReadEnd);
        auto* roster = again.Find("Managers/CatCaching")->GetComponent<CatCaching>();
        EXPECT_EQ(roster->accessoryLayout, Layout(-1));
        EXPECT_EQ(roster->costumeLayout, Layout(3));
        EXPECT_FALSE(roster->catEquipmentParent[0]->Find("AccFront")->activeSelf());
        EXPECT_TRUE(roster->catEquipmentParent[0]->Find("Costume")->activeSelf());
        again.Advance(1);
        const nlohmann::json rows = again.host()->backend().DumpMyRows();
        EXPECT_EQ(rows["equipment"]["accessoryLayout"], Layout(-1));
        EXPECT_EQ(rows["equipment"]["costumeLayout"], Layout(3));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
