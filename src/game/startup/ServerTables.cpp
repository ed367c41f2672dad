/*
 * Loads the player's rows into the game's managers and creates them on the first run. The upgrade
 * and equipment readers block; when their row is absent they insert a group of starting rows and
 * are run again by the insert's reply. The item, mission and information readers are asynchronous
 * and simply ask again until their row is there. Each reader keeps the row's inDate, which the
 * saves need as a key, and reports to the loading count as its last step. mbNxetDay must be
 * settled before the mission row arrives.
 */
#include <algorithm>
#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/startup/RowValue.h"
#include "game/startup/Server.h"
#include "game/startup/ServiceDate.h"
#include "platform/engine/Debug.h"

using nlohmann::json;

namespace {

// Pause before a failed read is repeated. The readers share it and have no attempt limit, so
// loading waits for the connection to return; only a damaged row or a failed first insert ends the
// wait.
constexpr float kReadRetrySeconds = 1.0f;

// Copies stored slots into a fixed-length layout; slots the row does not have keep their value.
void CopySlots(const std::vector<int>& stored, std::vector<int>& layout) {
    // Stops at the shorter of the two. Two stored values in a layout of seven change slots 0 and 1
    // only, and stored values beyond the layout's length are ignored.
    for (std::size_t i = 0; i < stored.size() && i < layout.size(); ++i) layout[i] = stored[i];
}

// Adds to the list without clearing it, so running it twice for one column would double the
// entries. The readers reach it only after their failure branches have returned, which keeps a
// retry from appending again.
void Append(std::vector<int>& to, const std::vector<int>& values) { to.insert(to.end(), values.begin(), values.end()); }

// What a brand-new player starts with, one row per table.
json FirstTimeRow() {
    // There is no dailyResetDate column yet; ASave_Temp_Version_Time adds it at the end of
    // loading.
    return {{"time", {{"hour", 0}, {"min", 1}, {"sec", 0}}},
            {"attendanceDate", "2020-04-01 PM 1:18:03"},
            {"attendanceCount", 0},
            {"feverCooldownTime", 0},
            {"autoClickCooldownTime", 0},
            {"connectionTimeLevel", 1},
            {"adEquipmentBoxSec", 0}};
}

json FirstItemRow() {
    // The starting cat appears in two columns that must agree: id 0 in holdingCat and "c0" at
    // level 1 in catMap. The gold list has a single group, so the player begins with 300.
    return {{"fish", 0},
            {"goldStorageArray", json::array({300})},
            {"catLayout", std::vector<int>(6, -1)},
            {"holdingCat", json::array({0})},
            {"catMap", {{"c0", {{"level", 1}, {"progress", 0}}}}},
            {"jelly", 0},
            {"silk", 0}};
}

json FirstUpgradeRow() {
    // Index 0 is the only entry with a level, and the current tools below all point to index 0.
    // The same list serves the three tool kinds, so their lengths are equal at the start.
    const std::vector<int> levels = {1, 0, 0, 0, 0, 0, 0};
    return {{"map_Level", 1},
            {"currentMap", 1},
            {"mike_Level", levels},
            {"stage_Level", levels},
            {"donationBox_Level", levels},
            {"autoClickLevel", 0},
            {"feverLevel", 0},
            {"normalBoxOpenCount", 1},
            {"currentTool", {{"currentMic", 0}, {"currentStage", 0}, {"currentDonationBox", 0}}}};
}

json FirstRankingRow() {
    // CAT_COUNT starts at 1 to match the single cat in the item row.
    return {{"CAT_COUNT", 1}, {"NormalBoxOpenCount", 0}, {"premiumBoxOpenCount", 0}, {"CONNECTION_MIN", 0}};
}

json FirstMissionRow() {
    // The six daily entries match the six kinds ASaveDailyContent tells apart. temp starts with
    // one AD_EQUIMENT_NUM marker per free box, so ReturnAdEquimentBoxCount gives
    // FREE_EQUIPMENT_BOX_COUNT for a new row.
    return {{"missionClear", std::vector<int>(11, 0)},
            {"missionLevel", 1},
            {"feverTimeActivation", 0},
            {"autoClickActivation", 0},
            {"dailyMissionClear", std::vector<int>(6, 0)},
            {"dailyClick", 0},
            {"dailyFeverTimeActivation", 0},
            {"dailyAutoClickActivation", 0},
            {"dailyClickSilverCat", 0},
            {"dailyClickGoldCat", 0},
            {"temp", std::vector<int>(Shop::FREE_EQUIPMENT_BOX_COUNT, Shop::AD_EQUIMENT_NUM)}};
}

json FirstEquipmentRow() {
    // The empty lists and maps are made with array() and object(), so each column has its proper
    // JSON type from the beginning and not null.
    return {{"holdingAccessory", json::array()},
            {"accessoryMap", json::object()},
            {"holdingCostume", json::array()},
            {"costumeMap", json::object()},
            {"accessoryLayout", std::vector<int>(7, -1)},
            {"costumeLayout", std::vector<int>(7, -1)}};
}

json FirstInformationRow() {
    // currentAcc and currentCostume repeat slot 0 of the equipment layouts, which also start at
    // -1. ASaveEquimentInformation updates them later.
    return {{"currentMic", 0}, {"currentStage", 0}, {"currentAcc", -1}, {"currentCostume", -1}};
}

}  // namespace

// A row the service cannot read will not heal by asking again: loading stops and says so, where
// it would otherwise wait at 0% for ever.
bool Server::StopsOnDamagedRow(const Reply& reply) {
    // Readers ask this before they test for success, because the failure branch would schedule
    // another read. On true the caller must return at once, without counting its table as loaded.
    if (reply.StatusCode() != platform::kDamagedRowStatus) return false;
    StopRoutine("Loading");
    StopRoutine("Loading2");
    StopRoutine("Loading3");
    serverText->text = "데이터가 손상되어 불러올 수 없어요.\n백업으로 복구해 주세요.";
    engine::Debug::LogError("loading stopped: " + reply.Message());
    return true;
}

void Server::SetEquipmentData() {
    // A blocking read: the fields below are filled before the method returns, unless the read
    // fails or the row does not exist yet.
    const Reply reply = backend->GetMyRow("equipment");
    if (StopsOnDamagedRow(reply)) return;
    if (!reply.IsSuccess()) {
        Invoke("SetEquipmentData", kReadRetrySeconds, [this] { SetEquipmentData(); });
        return;
    }
    // The body is copied into the member first, and the row is then looked up in that copy. The
    // pointer stays valid, and the accessory and costume maps, which are not unpacked here, remain
    // available in equipmentJson.
    equipmentJson = reply.Body();
    const json* row = rowvalue::FirstRow(equipmentJson);
    // No row means a first run for this group. The method returns without counting; InsertData2
    // calls it again after the insert, and that second pass does the counting.
    if (!row) {
        // Loading3 is stopped before it is started, so that one copy of it runs even if it was
        // already active.
        StopRoutine("Loading2");
        StopRoutine("Loading3");
        StartRoutine("Loading3", Loading3());
        InsertData2();
        return;
    }
    Append(catCaching->holdingAccessory, rowvalue::IntList(*row, "holdingAccessory"));
    Append(catCaching->holdingCostume, rowvalue::IntList(*row, "holdingCostume"));
    CopySlots(rowvalue::IntList(*row, "accessoryLayout"), catCaching->accessoryLayout);
    CopySlots(rowvalue::IntList(*row, "costumeLayout"), catCaching->costumeLayout);
    equipmentInDate = rowvalue::Text(*row, "inDate");
    IncreaseInsertCount();
}

void Server::SetUpgradeTable() {
    const Reply reply = backend->GetMyRow("upgrade");
    if (StopsOnDamagedRow(reply)) return;
    if (!reply.IsSuccess()) {
        Invoke("SetUpgradeTable", kReadRetrySeconds, [this] { SetUpgradeTable(); });
        return;
    }
    const json* row = rowvalue::FirstRow(reply.Body());
    // The upgrade row stands for all five rows that InsertData writes in one transaction. If it is
    // absent, the whole group is created and this method runs again.
    if (!row) {
        StopRoutine("Loading2");
        StopRoutine("Loading3");
        StartRoutine("Loading3", Loading3());
        InsertData();
        return;
    }
    catManager->autoclickLevel = rowvalue::Int(*row, "autoClickLevel");
    catManager->feverLevel = rowvalue::Int(*row, "feverLevel");
    // The level lists are replaced, not appended to, so their lengths come from the stored row.
    upgradeManager->mikeLevels = rowvalue::IntList(*row, "mike_Level");
    upgradeManager->stageLevels = rowvalue::IntList(*row, "stage_Level");
    upgradeManager->donationBoxLevels = rowvalue::IntList(*row, "donationBox_Level");
    const json& currentTool = rowvalue::Map(*row, "currentTool");
    upgradeManager->currentMic = rowvalue::Int(currentTool, "currentMic");
    upgradeManager->currentStage = rowvalue::Int(currentTool, "currentStage");
    upgradeManager->currentDonationBox = rowvalue::Int(currentTool, "currentDonationBox");
    shop->normalBoxOpenCount = rowvalue::Int(*row, "normalBoxOpenCount");
    mapManager->currentMap = rowvalue::Int(*row, "currentMap");
    // The music is chosen by map, so currentMap has to be set on the line before.
    soundManger->PlayBackGroundSound(mapManager->currentMap);
    MapManager::mapLevel = rowvalue::Int(*row, "map_Level");
    upgradeInDate = rowvalue::Text(*row, "inDate");
    IncreaseInsertCount();
}

void Server::SetItemTable() {
    backend->GetMyRowAsync("item", Guarded([this](const Reply& reply) {
        if (StopsOnDamagedRow(reply)) return;
        // A failed request and a missing row are treated alike. This reader does not insert, since
        // the item row is created together with the upgrade row; it only asks again a second
        // later.
        const json* row = reply.IsSuccess() ? rowvalue::FirstRow(reply.Body()) : nullptr;
        if (!row) {
            Invoke("SetItemTable", kReadRetrySeconds, [this] { SetItemTable(); });
            return;
        }
        itemJson = reply.Body();
        // The first lookup pointed into the reply. It is repeated on the copy, so that the values
        // read below and the itemJson kept for later use come from the same object.
        row = rowvalue::FirstRow(itemJson);
        CopySlots(rowvalue::IntList(*row, "catLayout"), catCaching->catLayout);
        Append(catCaching->holdingCat, rowvalue::IntList(*row, "holdingCat"));
        // The manager's start call comes before the stored groups are appended, whereas the fish
        // balance is set before its own start call. Keep both orders when changing this.
        goldManager->GoldManagerStart();
        for (float digit : rowvalue::FloatList(*row, "goldStorageArray")) goldManager->goldStorageList.push_back(digit);
        fishManager->fish = rowvalue::Int(*row, "fish");
        fishManager->FishManagerStart();
        jelly = rowvalue::Int(*row, "jelly");
        jellyText->text = std::to_string(jelly);
        silk = rowvalue::Int(*row, "silk");
        silkText->text = std::to_string(silk);
        // FirstItemRow does not contain this column, so it may be absent until a ticket save has
        // run. In that case the shop keeps the count it has.
        if (rowvalue::Has(*row, "premiuBoxTicketCount"))
            shop->premiuBoxTicketCount = rowvalue::Int(*row, "premiuBoxTicketCount");
        itemInDate = rowvalue::Text(*row, "inDate");
        ReduceCount();
    }));
}

void Server::SetMissionTable() {
    backend->GetMyRowAsync("mission", Guarded([this](const Reply& reply) {
        if (StopsOnDamagedRow(reply)) return;
        const json* row = reply.IsSuccess() ? rowvalue::FirstRow(reply.Body()) : nullptr;
        if (!row) {
            Invoke("SetMissionTable", kReadRetrySeconds, [this] { SetMissionTable(); });
            return;
        }
        missionInDate = rowvalue::Text(*row, "inDate");
        mission->missionLevel = rowvalue::Int(*row, "missionLevel");
        mission->feverTimeCount = rowvalue::Int(*row, "feverTimeActivation");
        mission->autoClickCount = rowvalue::Int(*row, "autoClickActivation");
        Append(mission->missionClear, rowvalue::IntList(*row, "missionClear"));

        // On a new day the stored daily counters belong to the day before and are skipped. The
        // lifetime counts above are taken over on any day.
        if (!mbNxetDay) {
            mission->dailyClickCount = rowvalue::Int(*row, "dailyClick");
            mission->dailyFeverTimeCount = rowvalue::Int(*row, "dailyFeverTimeActivation");
            mission->dailyAutoClickCount = rowvalue::Int(*row, "dailyAutoClickActivation");
            mission->dailySilverCatClickCount = rowvalue::Int(*row, "dailyClickSilverCat");
            mission->dailyGoldCatClickCount = rowvalue::Int(*row, "dailyClickGoldCat");
            Append(mission->dailyMissionClear, rowvalue::IntList(*row, "dailyMissionClear"));
        } else {
            InitializeDailyMission();
        }

        // Every marker goes into the list, but only those from 0 up to SilkPro name a package and
        // recolour its button. The list has to be complete before the box count below, which
        // counts markers in it.
        for (int marker : rowvalue::IntList(*row, "temp")) {
            shop->temp.push_back(marker);
            if (marker >= 0 && marker <= static_cast<int>(UIManager::EPackages::SilkPro))
                uIManager->ChangePackageColor(static_cast<UIManager::EPackages>(marker));
        }

        // The day's ad equipment boxes: a new day tops them up and brings the free draw.
        if (mbNxetDay) {
            TopUpAdEquipmentBoxes();
        } else {
            shop->adEquipmentBoxCountText->text = "남은 횟수 x " + std::to_string(ReturnAdEquimentBoxCount());
        }
        // Reported last, so that whoever waits for the count finds the mission data and the shop's
        // markers already filled in.
        ReduceCount();
    }));
}

void Server::SetInformationInDate() {
    backend->GetMyRowAsync("information", Guarded([this](const Reply& reply) {
        if (StopsOnDamagedRow(reply)) return;
        const json* row = reply.IsSuccess() ? rowvalue::FirstRow(reply.Body()) : nullptr;
        if (!row) {
            Invoke("SetInformationInDate", kReadRetrySeconds, [this] { SetInformationInDate(); });
            return;
        }
        // Only the row key is taken from this table. The saves need it to update the version and
        // the worn items.
        informationInDate = rowvalue::Text(*row, "inDate");
        ReduceCount();
    }));
}

// Creates the first five rows in one transaction, so that a found upgrade row can stand for the
// other four. On success the reader runs again and loads the new rows by the normal path.
void Server::InsertData() {
    const Transaction writes = {Transaction::value_type::Insert("time", FirstTimeRow()),
                                Transaction::value_type::Insert("item", FirstItemRow()),
                                Transaction::value_type::Insert("upgrade", FirstUpgradeRow()),
                                Transaction::value_type::Insert("ranking", FirstRankingRow()),
                                Transaction::value_type::Insert("mission", FirstMissionRow())};
    backend->TransactionAsync(writes, Guarded([this](const Reply& reply) {
        if (reply.IsSuccess())
            SetUpgradeTable();
        else
            ShowFirstRunWriteFailure(reply);
    }));
}

void Server::InsertData2() {
    // Equipment and information form the second group, keyed on the equipment row.
    // SetInformationInDate therefore does not insert and just repeats its read until this has gone
    // through.
    const Transaction writes = {Transaction::value_type::Insert("equipment", FirstEquipmentRow()),
                                Transaction::value_type::Insert("information", FirstInformationRow())};
    backend->TransactionAsync(writes, Guarded([this](const Reply& reply) {
        if (reply.IsSuccess())
            SetEquipmentData();
        else
            ShowFirstRunWriteFailure(reply);
    }));
}

// Used by both first-run inserts. Neither is repeated from here, and the loading count does not
// move on.
void Server::ShowFirstRunWriteFailure(const Reply& reply) {
    // Loading stops here: the player reconnects from the popup, and the log tells us why.
    serverReconnectPopup->SetActive(true);
    backend->InsertLogAsync("SaveFail",
                            {{"오류", reply.ToString()}, {"내용", "InsertFirstSetting TransactionWrite 저장 오류"}},
                            {});
}

int Server::ReturnAdEquimentBoxCount() {
    // The count is derived from the markers in temp, with no separate counter to keep in step: a
    // list holding the marker twice among other entries gives 2.
    return static_cast<int>(std::count(shop->temp.begin(), shop->temp.end(), Shop::AD_EQUIMENT_NUM));
}

// Publishes the row keys, the raw rows and the readers by name. A reader called through the
// registry does its full work again, including the appends and the loading count, so it is no
// harmless refresh once loading is over.
void Server::RegisterTables(engine::Registry::Entry& entry) {
    entry.Field("timeInDate", timeInDate);
    entry.Field("itemInDate", itemInDate);
    entry.Field("upgradeInDate", upgradeInDate);
    entry.Field("rankingInDate", rankingInDate);
    entry.Field("missionInDate", missionInDate);
    entry.Field("equipmentInDate", equipmentInDate);
    entry.Field("informationInDate", informationInDate);
    entry.Field("equipmentJson", equipmentJson);
    entry.Field("itemJson", itemJson);
    entry.Field("jelly", jelly);
    entry.Field("silk", silk);
    entry.Object("jellyText", jellyText);
    entry.Object("silkText", silkText);
    entry.Op("SetEquipmentData", [this] { SetEquipmentData(); });
    entry.Op("SetUpgradeTable", [this] { SetUpgradeTable(); });
    entry.Op("SetItemTable", [this] { SetItemTable(); });
    entry.Op("SetMissionTable", [this] { SetMissionTable(); });
    entry.Op("SetInformationInDate", [this] { SetInformationInDate(); });
    entry.Op("InsertData", [this] { InsertData(); });
    entry.Op("InsertData2", [this] { InsertData2(); });
    entry.Op("ReturnAdEquimentBoxCount", [this] { return ReturnAdEquimentBoxCount(); });
}
