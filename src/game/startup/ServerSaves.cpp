/*
 * Stores the player's progress on the backend as column updates, one row per table, and pays out
 * rewards that change it. A typical save registers its columns with unsaved_ under a write id, has
 * the access token checked, sends what is still left of the write and, on failure, sends it again
 * after a pause until it is stored or overtaken. saveCount holds the number of such writes still
 * open and keeps the periodic save waiting. The periodic and exit saves gather current state and
 * open columns into one blocking transaction. The inDate keys must be loaded before any save is
 * made.
 */
#include "game/startup/Server.h"


#include <algorithm>
#include <cmath>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/economy/Balance.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/startup/ServiceDate.h"
#include "platform/engine/Application.h"

namespace {

// Pause before a failed write is sent again. The retries have no attempt limit, so this also
// bounds the request rate during an outage: at most 1.25 attempts a second for each open write.
constexpr float kWriteRetrySeconds = 0.8f;
constexpr float kPostponeSeconds = 1.0f;
// Quiet time after the last tap before a tool level is written. Taps at 0.0, 0.2 and 0.4 seconds
// lead to one write at 0.7, because each tap starts the 0.3 seconds anew.
constexpr float kToolSaveDelay = 0.3f;
constexpr float kCollectionSaveDelay = 0.7f;
constexpr int kSkillCooldownAfterExit = 600;

// These strings have to equal the table names spelled out as literals in the two-row saves and in
// SaveEndData, since AddUnsavedColumns merges rows by comparing them. The switch has no default,
// so a compiler can warn when an enumerator is added without a name here.
const char* TableText(Server::ETableName eTableName) {
    switch (eTableName) {
        case Server::ETableName::equipment: return "equipment";
        case Server::ETableName::item: return "item";
        case Server::ETableName::upgrade: return "upgrade";
        case Server::ETableName::time: return "time";
        case Server::ETableName::mission: return "mission";
        case Server::ETableName::information: return "information";
    }
    return "";
}

// Gold is stored as whole numbers: each base-10,000 group truncated toward zero.
std::vector<long long> StoredGold(const std::vector<float>& groups) {
    std::vector<long long> stored;
    stored.reserve(groups.size());
    // The fraction of a group is dropped, not carried into a neighbouring group: {0.7, 3.9} is
    // stored as {0, 3}. The list in memory keeps its fractions, so only a reload shows the loss.
    for (float group : groups) stored.push_back(static_cast<long long>(std::trunc(group)));
    return stored;
}

}  // namespace

// The backend handlers in this class capture a bare this and are called later. Wrapping them here
// keeps the WhileAlive step in one place; a new handler that touches members should go through it
// as well.
platform::ReplyHandler Server::Guarded(platform::ReplyHandler handler) { return WhileAlive(std::move(handler)); }

// Every write first asks whether the access token still holds; an expired one is refreshed (and
// waited for) before the write goes out, so a write is never refused for a stale token.
void Server::CheckTokenThen(std::function<void()> write) {
    // The write runs whichever way the token check ends, and the result of the refresh is not
    // looked at. If the refresh fails, the write itself fails and its own retry path takes over,
    // so callers need no separate error branch for the token.
    backend->IsAccessTokenAliveAsync(Guarded([this, write = std::move(write)](const Reply& reply) {
        if (!reply.IsSuccess()) backend->RefreshAccessToken();
        write();
    }));
}

// Gives the key of the player's row in a table. It returns a reference to the member, so the value
// is whatever loading has put there by the time of the call; saving before the table was read
// would address no valid row.
const std::string& Server::InDateOf(ETableName eTableName) const {
    // The position in this array is the enumerator's numeric value, with no bounds check. The
    // order must follow ETableName exactly, otherwise one table's columns would be sent with
    // another table's row key.
    const std::string* inDates[] = {&equipmentInDate, &itemInDate, &upgradeInDate,
                                    &timeInDate,      &missionInDate, &informationInDate};
    return *inDates[static_cast<int>(eTableName)];
}

// A write with no columns would be refused by the service and then retried for ever, so it is left
// out of the transaction.
Server::Transaction Server::TwoRowWrites(const std::string& fristTableName, const std::string& secondTableName,
        const std::string& indate, const std::string& indate2, const Param& param, const Param& param2) {
    // The result has zero, one or two entries. An accessory save whose map is empty, for example,
    // passes {silk} and {}, and yields a single update of the item row.
    Transaction writes;
    if (!param.empty()) writes.push_back(platform::TransactionWrite::Update(fristTableName, indate, param));
    if (!param2.empty()) writes.push_back(platform::TransactionWrite::Update(secondTableName, indate2, param2));
    return writes;
}

// The common path for a save that touches one row. It counts the write as open first, and
// FinishWrite takes the count back once, after the first attempt or after any number of retries.
void Server::SaveTable(ETableName eTableName, Param param) {
    ++saveCount;
    // The row key and the values are fixed here, at the time of the call. Later changes in memory
    // reach the backend only through a later save, which then takes over the columns both of them
    // hold.
    const auto writeId = unsaved_.Issue(
        {platform::TransactionWrite::Update(TableText(eTableName), InDateOf(eTableName), std::move(param))});
    SendRowUpdate(writeId, false);
}

// A write goes out with what is left of it when it is sent: a column a later write has taken over
// is that write's to store. With nothing left the write is done.
void Server::SendRowUpdate(UnsavedColumns::WriteId writeId, bool isRetry) {
    // What remains is asked for inside the token callback, not before it, because a newer save may
    // have been issued during the wait. If this write holds fish 10 and a newer one holds fish 15,
    // sending the older value late would undo the newer one.
    CheckTokenThen([this, writeId, isRetry] {
        const Transaction remaining = unsaved_.Remaining(writeId);
        if (remaining.empty()) return FinishWrite(writeId);
        // SaveTable and SaveTemp issue exactly one row, so the first entry is the whole write.
        // Writes with two or more rows have to go through SendTransaction instead.
        const auto& row = remaining.front();
        backend->UpdateRowAsync(row.table, row.inDate, row.values,
                                Guarded([this, writeId, isRetry, param = row.values](const Reply& reply) {
            // The write stays open across a failure: only success or an empty remainder calls
            // FinishWrite, so saveCount does not drop while a retry is waiting.
            if (reply.IsSuccess()) {
                FinishWrite(writeId);
                if (isRetry) SendLog("SaveFail", "복구 완료");
            } else {
                StartRoutine("SaveTableTemp", SaveTableTemp(writeId));
            }
            // Only the first attempt is reported, so a long outage gives one failure log per write
            // instead of one every 0.8 seconds. The retry that finally succeeds adds a single
            // recovery entry.
            if (!isRetry) CheckResult(reply, param);
        }));
    });
}

// Together with SendRowUpdate this forms the retry loop: wait, send, and on failure start this
// routine again. Only the id is carried along, so each round works out anew which columns are
// left.
engine::Routine Server::SaveTableTemp(UnsavedColumns::WriteId writeId) {
    co_await engine::Wait(kWriteRetrySeconds);
    SendRowUpdate(writeId, true);
}

// The common path for saves that touch two rows which must agree, such as a price paid in one
// table and the level bought in another. Both go out in one transaction, so a failure does not
// leave the payment stored without the purchase.
void Server::ASaveTParam(std::string fristTableName, std::string secondTableName, std::string indate,
        std::string indate2, Param param, Param param2) {
    ++saveCount;
    SendTransaction(unsaved_.Issue(TwoRowWrites(fristTableName, secondTableName, indate, indate2, param, param2)),
                    false);
}

// The counterpart of SendRowUpdate for several rows. If newer writes have taken over one row's
// columns, the transaction goes out with the rest; if they have taken over everything, nothing is
// sent and the write is closed.
void Server::SendTransaction(UnsavedColumns::WriteId writeId, bool isRetry) {
    CheckTokenThen([this, writeId, isRetry] {
        const Transaction remaining = unsaved_.Remaining(writeId);
        if (remaining.empty()) return FinishWrite(writeId);
        // The handler keeps its own copy of the rows sent, because by the time the reply arrives
        // the remainder may have shrunk and the log should show what was really in the request.
        backend->TransactionAsync(remaining, Guarded([this, writeId, isRetry, remaining](const Reply& reply) {
            if (!isRetry) CheckResult(reply, remaining);
            if (reply.IsSuccess()) {
                FinishWrite(writeId);
                if (isRetry) SendLog("SaveFail", "복구 완료");
            } else {
                StartRoutine("ASaveTParamTemp", ASaveTParamTemp(writeId));
            }
        }));
    });
}

// Resends through SendTransaction as a retry, so a further failure comes back here without another
// error log. ASave_Temp_Version_Time joins this loop too, after its own first attempt has failed.
engine::Routine Server::ASaveTParamTemp(UnsavedColumns::WriteId writeId) {
    co_await engine::Wait(kWriteRetrySeconds);
    SendTransaction(writeId, true);
}

// Closes a write that SaveTable, ASaveTParam or SaveTemp has opened. It must run exactly once per
// increment of saveCount: once too few and the periodic save waits for ever, once too many and it
// no longer waits for a write that is still open.
void Server::FinishWrite(UnsavedColumns::WriteId writeId) {
    unsaved_.Stored(writeId);
    --saveCount;
}

// Keeps the outcome of the latest checked reply in isSuccess and bro, and logs a failure with the
// columns that were sent. Several writes can be in flight, so after an asynchronous save these
// members may already describe a different one.
void Server::CheckResult(const Reply& reply, const Param& param) {
    isSuccess = reply.IsSuccess();
    if (!isSuccess) SendLog(reply, param);
    bro = reply;
}

void Server::CheckResult(const Reply& reply, const Transaction& transaction) {
    isSuccess = reply.IsSuccess();
    if (!isSuccess) SendLog(reply, transaction);
    bro = reply;
}

// Each tap of a burst cancels the save the previous tap armed, so only the last one writes.
void Server::StratCoMikeLevel() {
    // While the timer runs, the new level exists only in memory and unsaved_ knows nothing of it.
    // The flag makes SaveEndData add the level columns, so quitting within the 0.3 seconds does
    // not lose them.
    isSavingMikeLevel = true;
    Invoke("CoMikeLevel", kToolSaveDelay, [this] {
        // The flag can go down before the save is made, as both steps run in the same callback.
        // From then on the write is registered in unsaved_, where the exit save finds it.
        isSavingMikeLevel = false;
        ASaveMikeLevelAndGold();
    });
}
void Server::StopCoMikeLevel() {
    // Drops the armed save together with its flag. Nothing is written for the cancelled tap, so
    // the caller has to store the level in some other way if it is to be kept.
    CancelInvoke("CoMikeLevel");
    isSavingMikeLevel = false;
}
void Server::StratCoStageLevel() {
    // The same burst handling as for the mike level, under its own timer name. Tapping one tool
    // therefore does not cancel the waiting save of another.
    isSavingStageLevel = true;
    Invoke("CoStageLevel", kToolSaveDelay, [this] {
        isSavingStageLevel = false;
        ASaveStageLevelAndGold();
    });
}
void Server::StopCoStageLevel() {
    CancelInvoke("CoStageLevel");
    isSavingStageLevel = false;
}
void Server::StratCoDonationBoxLevel() {
    // Any one of the three flags makes SaveEndData store all three level lists, so it does not
    // matter there which tool was tapped last.
    isSavingDonationBoxLevel = true;
    Invoke("CoDonationBoxLevel", kToolSaveDelay, [this] {
        isSavingDonationBoxLevel = false;
        ASaveDonationBoxLevelAndGold();
    });
}
void Server::StopCoDonationBoxLevel() {
    CancelInvoke("CoDonationBoxLevel");
    isSavingDonationBoxLevel = false;
}
// The three collection saves below wait 0.7 seconds after the last tap and raise no flag, so
// SaveEndData cannot tell that one of them is armed. Their columns enter unsaved_ only when the
// timer fires.
void Server::StratASaveCatUpgrade() { Invoke("CoCatUpgrade", kCollectionSaveDelay, [this] { ASaveCatUpgrade(); }); }
void Server::StopASaveCatUpgrade() { CancelInvoke("CoCatUpgrade"); }
void Server::StratASaveAccUpgrade() { Invoke("CoAccUpgrade", kCollectionSaveDelay, [this] { ASaveAccUpgrade(); }); }
void Server::StopASaveAccUpgrade() { CancelInvoke("CoAccUpgrade"); }
void Server::StratASaveCostumeUpgrade() {
    Invoke("CoCostumeUpgrade", kCollectionSaveDelay, [this] { ASaveCostumeUpgrade(); });
}
void Server::StopASaveCostumeUpgrade() { CancelInvoke("CoCostumeUpgrade"); }

// While writes are outstanding the periodic save waits a second at a time. One postponed run is
// enough: a run of the schedule that finds one already waiting leaves it to that one, so a long
// outage does not pile up a run per missed period that would all fire together afterwards.
void Server::RepeatSeverSave() {
    // Outstanding writes also include those waiting for a retry. A postponed run returns before
    // saveNum moves, so waiting does not use up a step of the three-step cycle below.
    if (saveCount > 0) {
        PostponeRepeatSeverSave();
        return;
    }
    ++saveNum;
    // Two light saves are followed by one full save. saveNum goes 1, 2 and stores only the gold;
    // at 3 it returns to 0 and the periodic set of SaveEndData is written.
    if (saveNum < 3) {
        ASaveGoldStorage();
    } else {
        saveNum = 0;
        SaveEndData(false);
    }
}

void Server::PostponeRepeatSeverSave() {
    // The pending timer's name serves as the marker for a waiting run. The name must stay the same
    // in both calls, otherwise each scheduled run would arm one more.
    if (IsInvoking("RepeatSeverSavePostponed")) return;
    Invoke("RepeatSeverSavePostponed", kPostponeSeconds, [this] { RepeatSeverSave(); });
}

void Server::RepeatSeverSave2() { ASaveConnectionMin(); }

// Builds the state to store, adds the columns of open writes and sends it all in one blocking
// call, so with isQuit the data is out before the process ends. Returns whether the backend
// accepted it. It leaves saveCount alone: open writes are closed by their own send path.
bool Server::SaveEndData(bool isQuit) {
    Transaction writes;
    // The levels are added only while a tap's save is still armed. Once the timer has fired they
    // are either stored or held by unsaved_, and AddUnsavedColumns brings them in.
    if (isSavingMikeLevel || isSavingStageLevel || isSavingDonationBoxLevel) {
        writes.push_back(platform::TransactionWrite::Update("upgrade", upgradeInDate,
                                                           {{"mike_Level", upgradeManager->mikeLevels},
                                                            {"stage_Level", upgradeManager->stageLevels},
                                                            {"donationBox_Level", upgradeManager->donationBoxLevels}}));
    }
    Param missionColumns = Param::object();
    // The click count is written only while the daily click mission is not marked as cleared. The
    // size test comes first, so a list that is too short counts as not cleared instead of being
    // read past its end.
    const auto dailyClick = static_cast<size_t>(Mission::EDailyMissionContent::DailyClick);
    if (mission->dailyMissionClear.size() <= dailyClick || mission->dailyMissionClear[dailyClick] == 0)
        missionColumns["dailyClick"] = mission->dailyClickCount;
    missionColumns["temp"] = shop->temp;
    writes.push_back(platform::TransactionWrite::Update("mission", missionInDate, missionColumns));

    Param itemColumns = {{"goldStorageArray", StoredGold(goldManager->goldStorageList)}};
    // The gold goes out on each run, while these columns are added for the exit only. During play
    // they are written by the saves that belong to their own changes, such as ASaveFish or
    // ASaveDrawBox.
    if (isQuit) {
        itemColumns["fish"] = fishManager->fish;
        itemColumns["holdingCat"] = catCaching->holdingCat;
        itemColumns["catMap"] = catCaching->catMap;
        itemColumns["silk"] = silk;
        itemColumns["jelly"] = jelly;
    }
    writes.push_back(platform::TransactionWrite::Update("item", itemInDate, itemColumns));

    // A skill still running when the game goes away comes back on a full cooldown.
    if (catManager->feverRemainingTime > 0) catManager->feverCooldownTime = kSkillCooldownAfterExit;
    if (catManager->autoClickRemainingTime > 0) catManager->autoClickCooldownTime = kSkillCooldownAfterExit;
    // The seconds are a fractional value and are rounded to a whole number, with halves going to
    // the even neighbour in the default rounding mode: 12.5 becomes 12 and 13.5 becomes 14.
    Param timeColumns = {
        {"time", {{"hour", hour}, {"min", min}, {"sec", static_cast<int>(std::nearbyint(sec))}}},
        {"adEquipmentBoxSec", shop->adEquipmentBoxSec},
        {"feverCooldownTime", catManager->feverCooldownTime},
        {"autoClickCooldownTime", catManager->autoClickCooldownTime},
    };
    writes.push_back(platform::TransactionWrite::Update("time", timeInDate, timeColumns));
    // This has to come after the fresh columns are in place, because a column already present wins
    // over an older open value.
    AddUnsavedColumns(writes);
    // On failure unsaved_ is left as it was, so the open writes keep their columns and go on
    // retrying.
    if (!backend->Transaction(writes).IsSuccess()) return false;
    // Tells unsaved_ that these columns are stored, the merged ones included. A retry still
    // waiting then has no reason to send its older values over the ones just written.
    unsaved_.StoredColumns(writes);
    return true;
}

// The exit save also stores every column a failed or still waiting write holds, so closing the game
// never leaves one behind; a column the exit set writes itself has its newer value already.
void Server::AddUnsavedColumns(Transaction& writes) const {
    for (const auto& unsaved : unsaved_.All()) {
        // Matching by table name is enough because the player has one row in each table. Rows
        // appended in this loop are searched as well, so two open entries for one new table end up
        // in a single update.
        auto row = std::find_if(writes.begin(), writes.end(), [&](const auto& w) { return w.table == unsaved.table; });
        if (row == writes.end()) {
            writes.push_back(unsaved);
            continue;
        }
        // Suppose the set holds fish 20 and an open write holds fish 15 and catLayout: fish stays
        // 20 and only catLayout is copied.
        for (const auto& [column, value] : unsaved.values.items())
            if (!row->values.contains(column)) row->values[column] = value;
    }
}

// The quit button saves (and sets bQuitCheck) before closing; otherwise the exit set is saved here.
void Server::OnApplicationQuit() {
    // Before loading has ended, memory holds start values and the row keys may be missing. Saving
    // then could put those start values over real progress, hence the isReadEnd test.
    if (isReadEnd && !bQuitCheck) SaveEndData(true);
}

// Adds fish and, if asked, shows the reward popup with or without its video button. With isSave
// false the new balance stays in memory, and the caller is responsible for a save that includes
// the fish column.
void Server::AddFish(int num, bool bAdButton, bool bActivatePopUp, bool isSave) {
    uIManager->normalRewardPopUpTitle->text = "획득 보상!";
    if (bActivatePopUp) {
        // Remembered for RewardAdFish, which pays the same amount again. It changes only when a
        // popup opens, so a silent reward in between does not alter what the open popup has
        // promised.
        saveAmout = num;
        uIManager->ActivatePopUp(std::to_string(num), UIManager::EPopUpItem::Fish);
        uIManager->popUpAdButton->SetActive(bAdButton);
    }
    fishManager->fish = AddToBalance(fishManager->fish, num);
    fishManager->RefreshFish();
    if (isSave) ASaveFish();
}

// Works like AddFish but has no isSave switch: the new balance is written on each call. The value
// written is the total after adding, not the difference, so sending it again in a retry does not
// add it twice.
void Server::AddSilk(int num, bool bAdButton, bool bActivatePopUp) {
    if (bActivatePopUp) {
        saveAmout = num;
        uIManager->ActivatePopUp(std::to_string(num), UIManager::EPopUpItem::Silk);
        uIManager->popUpAdButton->SetActive(bAdButton);
    }
    silk = AddToBalance(silk, num);
    silkText->text = std::to_string(silk);
    SaveTable(ETableName::item, {{"silk", silk}});
}

// Follows AddSilk step by step for the jelly balance. All three currencies share saveAmout, so it
// holds the amount of whichever popup was opened last.
void Server::AddJelly(int num, bool bAdButton, bool bActivatePopUp) {
    if (bActivatePopUp) {
        saveAmout = num;
        uIManager->ActivatePopUp(std::to_string(num), UIManager::EPopUpItem::Jelly);
        uIManager->popUpAdButton->SetActive(bAdButton);
    }
    jelly = AddToBalance(jelly, num);
    jellyText->text = std::to_string(jelly);
    SaveTable(ETableName::item, {{"jelly", jelly}});
}

// One reward popup pays its video once: the fish come only while the popup offers the video, and
// the popup closes with them.
void Server::RewardAdFish() {
    if (!uIManager->popUp->activeSelf() || !uIManager->popUpAdButton->activeSelf()) return;
    // The button goes off before anything is paid, so a second call for the same video stops at
    // the check above. A popup showing 50 fish thus pays 50 when it opens and 50 more for the
    // video, not 150.
    uIManager->popUpAdButton->SetActive(false);
    AddFish(saveAmout, false, false, true);
    soundManger->PlayFullGetSound();
    uIManager->popUp->SetActive(false);
    uIManager->ClosePopUp();
    // The background is hidden only if bDisableBG asks for it, and the flag is used up here so
    // that it does not affect the next popup.
    if (bDisableBG) {
        popUpBG->SetActive(false);
        bDisableBG = false;
    }
    // This is built after the payment, so the last field is the balance with the video's fish
    // included. The handler copies the fields because they are needed again if the log request
    // fails.
    Param fields = {{"광고 시청", "AdFish" + Ads::etc}, {"광고로 받은 생선", saveAmout}, {"광고 후 생선", fishManager->fish}};
    backend->InsertLogAsync("AD", fields, Guarded([this, fields](const Reply& reply) { CheckResult(reply, fields); }));
}

void Server::ASaveFish() { SaveTable(ETableName::item, {{"fish", fishManager->fish}}); }

void Server::SaveMap() {
    SaveTable(ETableName::upgrade, {{"map_Level", MapManager::mapLevel}, {"currentMap", mapManager->currentMap}});
}

void Server::ASaveFeverCount() {
    // The activation counts and the cooldown go out together, so the stored rows cannot show a
    // skill that was counted but is still ready to use.
    ASaveTParam("mission", "time", missionInDate, timeInDate,
                {{"feverTimeActivation", mission->feverTimeCount},
                 {"dailyFeverTimeActivation", mission->dailyFeverTimeCount},
                 {"temp", shop->temp}},
                {{"feverCooldownTime", catManager->feverCooldownTime}});
}

void Server::ASaveAutoClickCount() {
    ASaveTParam("mission", "time", missionInDate, timeInDate,
                {{"autoClickActivation", mission->autoClickCount},
                 {"dailyAutoClickActivation", mission->dailyAutoClickCount},
                 {"temp", shop->temp}},
                {{"autoClickCooldownTime", catManager->autoClickCooldownTime}});
}

// str is used directly as the column name in the mission row, so it must be spelled exactly as
// SetMissionTable reads it, for example "dailyClick".
void Server::ASaveMission(std::string str, int num) { SaveTable(ETableName::mission, {{str, num}}); }

void Server::ASaveMissionList() {
    SaveTable(ETableName::mission, {{"missionClear", mission->missionClear},
                                    {"missionLevel", mission->missionLevel},
                                    {"feverTimeActivation", mission->feverTimeCount},
                                    {"autoClickActivation", mission->autoClickCount}});
}

void Server::ASaveMissionClear() { SaveTable(ETableName::mission, {{"missionClear", mission->missionClear}}); }

void Server::ASaveDailyContent(Mission::EDailyMissionContent eDailyMissionContent) {
    using Content = Mission::EDailyMissionContent;
    // The cleared list goes along with each kind, and the switch adds the one counter that belongs
    // to it. DailyMissionClear has no counter of its own, so only the list is written.
    Param param = {{"dailyMissionClear", mission->dailyMissionClear}};
    switch (eDailyMissionContent) {
        case Content::DailyClick: param["dailyClick"] = mission->dailyClickCount; break;
        case Content::DailyFeverTimeActivation: param["dailyFeverTimeActivation"] = mission->dailyFeverTimeCount; break;
        case Content::DailyAutoClickActivation: param["dailyAutoClickActivation"] = mission->dailyAutoClickCount; break;
        case Content::DailyClickSilverCat: param["dailyClickSilverCat"] = mission->dailySilverCatClickCount; break;
        case Content::DailyClickGoldCat: param["dailyClickGoldCat"] = mission->dailyGoldCatClickCount; break;
        case Content::DailyMissionClear: break;
    }
    SaveTable(ETableName::mission, param);
}

void Server::ASaveDayilyMissionClear() {
    SaveTable(ETableName::mission, {{"dailyMissionClear", mission->dailyMissionClear}});
}

void Server::ASaveDayilyMissionInitialization() {
    // Writes literal zeros instead of the mission object's fields, so the stored reset does not
    // depend on whether those were cleared first. The list gets one zero per daily mission button:
    // six buttons give six zeros.
    SaveTable(ETableName::mission, {{"dailyMissionClear", std::vector<int>(mission->dailyMissionButton.size(), 0)},
                                    {"dailyClick", 0},
                                    {"dailyFeverTimeActivation", 0},
                                    {"dailyAutoClickActivation", 0},
                                    {"dailyClickSilverCat", 0},
                                    {"dailyClickGoldCat", 0}});
}

void Server::ASaveSilk() { SaveTable(ETableName::item, {{"silk", silk}}); }

void Server::ASaveGoldStorage() {
    SaveTable(ETableName::item, {{"goldStorageArray", StoredGold(goldManager->goldStorageList)}});
}

void Server::ASaveCatUpgrade() {
    Param param = Param::object();
    // An empty map is left out, so it cannot replace the stored cats. The jelly is still written,
    // which means this save is not empty in either case.
    if (!catCaching->catMap.empty()) param["catMap"] = catCaching->catMap;
    param["jelly"] = jelly;
    SaveTable(ETableName::item, param);
}

void Server::ASaveDrawBox() {
    // The balances and the drawn cats share one row, so a single update covers both: either the
    // draw is stored with its price or neither is.
    SaveTable(ETableName::item, {{"goldStorageArray", StoredGold(goldManager->goldStorageList)},
                                 {"holdingCat", catCaching->holdingCat},
                                 {"catMap", catCaching->catMap},
                                 {"jelly", jelly},
                                 {"fish", fishManager->fish}});
}

void Server::ASavePremiumboxTicket() {
    SaveTable(ETableName::item, {{"premiuBoxTicketCount", shop->premiuBoxTicketCount}});
}

void Server::ASaveDataCatLayout() { SaveTable(ETableName::item, {{"catLayout", catCaching->catLayout}}); }

void Server::ASaveCostumeUpgrade() {
    // With an empty map this stays an empty object, TwoRowWrites drops the equipment row, and only
    // the silk is stored. ASaveAccUpgrade relies on the same behaviour.
    Param equipment = Param::object();
    if (!catCaching->costumeMap.empty()) equipment["costumeMap"] = catCaching->costumeMap;
    ASaveTParam("item", "equipment", itemInDate, equipmentInDate, {{"silk", silk}}, equipment);
}

void Server::ASaveAccUpgrade() {
    Param equipment = Param::object();
    if (!catCaching->accessoryMap.empty()) equipment["accessoryMap"] = catCaching->accessoryMap;
    ASaveTParam("item", "equipment", itemInDate, equipmentInDate, {{"silk", silk}}, equipment);
}

void Server::ASaveDrawCostume() {
    // Unlike the upgrade save, a draw with an empty map writes nothing at all, the silk and fish
    // balances included. ASaveDrawAcc has the same condition.
    if (catCaching->costumeMap.empty()) return;
    ASaveTParam("item", "equipment", itemInDate, equipmentInDate, {{"silk", silk}, {"fish", fishManager->fish}},
                {{"holdingCostume", catCaching->holdingCostume}, {"costumeMap", catCaching->costumeMap}});
}

void Server::ASaveDrawAcc() {
    if (catCaching->accessoryMap.empty()) return;
    ASaveTParam("item", "equipment", itemInDate, equipmentInDate, {{"silk", silk}, {"fish", fishManager->fish}},
                {{"holdingAccessory", catCaching->holdingAccessory}, {"accessoryMap", catCaching->accessoryMap}});
}

void Server::ASaveGoldCat() {
    ASaveTParam("item", "mission", itemInDate, missionInDate, {{"fish", fishManager->fish}},
                {{"dailyClickGoldCat", mission->dailyGoldCatClickCount}});
}

void Server::ASaveAutoClickLevel() {
    ASaveTParam("item", "upgrade", itemInDate, upgradeInDate, {{"fish", fishManager->fish}},
                {{"autoClickLevel", catManager->autoclickLevel}});
}

void Server::ASaveFeverLevel() {
    ASaveTParam("item", "upgrade", itemInDate, upgradeInDate, {{"fish", fishManager->fish}},
                {{"feverLevel", catManager->feverLevel}});
}

void Server::ASaveMikeLevelAndGold() {
    // The gold left after the purchase and the new level travel in one transaction. The delayed
    // save reads both when the timer fires, so a burst of five taps is stored as its final state.
    ASaveTParam("item", "upgrade", itemInDate, upgradeInDate,
                {{"goldStorageArray", StoredGold(goldManager->goldStorageList)}},
                {{"mike_Level", upgradeManager->mikeLevels}});
}

void Server::ASaveStageLevelAndGold() {
    ASaveTParam("item", "upgrade", itemInDate, upgradeInDate,
                {{"goldStorageArray", StoredGold(goldManager->goldStorageList)}},
                {{"stage_Level", upgradeManager->stageLevels}});
}

void Server::ASaveDonationBoxLevelAndGold() {
    ASaveTParam("item", "upgrade", itemInDate, upgradeInDate,
                {{"goldStorageArray", StoredGold(goldManager->goldStorageList)}},
                {{"donationBox_Level", upgradeManager->donationBoxLevels}});
}

void Server::ASavePackage(bool isJelly) {
    Param item = {{"fish", fishManager->fish}};
    // A package brings either jelly or silk, so only the balance that changed is written, next to
    // the fish and gold. The mission row gets temp in the same transaction.
    if (isJelly) {
        item["jelly"] = jelly;
    } else {
        item["silk"] = silk;
    }
    item["goldStorageArray"] = StoredGold(goldManager->goldStorageList);
    ASaveTParam("item", "mission", itemInDate, missionInDate, item, {{"temp", shop->temp}});
}

void Server::ASaveCurrentTool() {
    // The current mic and stage are stored twice, nested in the upgrade row and flat in the
    // information row, and one transaction keeps the copies equal. SetUpgradeTable reads the
    // nested one. currentTool is a single column, so all three of its values must be sent each
    // time.
    ASaveTParam("upgrade", "information", upgradeInDate, informationInDate,
                {{"currentTool",
                  {{"currentMic", upgradeManager->currentMic},
                   {"currentStage", upgradeManager->currentStage},
                   {"currentDonationBox", upgradeManager->currentDonationBox}}}},
                {{"currentMic", upgradeManager->currentMic}, {"currentStage", upgradeManager->currentStage}});
}

void Server::ASaveTemp() { SaveTable(ETableName::mission, {{"temp", shop->temp}}); }

// The spent free-draw marker must be stored before the draw shows. A failed write is retried like
// every other save, so saveCount comes back down and the periodic save does not stall for good.
void Server::SaveTemp() {
    ++saveCount;
    Param param = {{"temp", shop->temp}};
    // Registered before the blocking call, so that on failure the retry already has an id to work
    // with and an exit save can pick the marker up.
    const auto writeId = unsaved_.Issue({platform::TransactionWrite::Update("mission", missionInDate, param)});
    // This call blocks and goes out without the token check that the other saves make. The check
    // happens in the retry, which runs through SendRowUpdate.
    Reply reply = backend->UpdateRow("mission", missionInDate, param);
    if (reply.IsSuccess()) {
        FinishWrite(writeId);
    } else {
        StartRoutine("SaveTableTemp", SaveTableTemp(writeId));
    }
    CheckResult(reply, param);
}

void Server::ASaveEquimentLayout() {
    SaveTable(ETableName::equipment,
              {{"accessoryLayout", catCaching->accessoryLayout}, {"costumeLayout", catCaching->costumeLayout}});
}

void Server::ASaveEquimentInformation(bool isAcc) {
    if (isAcc) {
        // Only the first slot is copied into the information row. at() throws if the layout is
        // empty, so the layouts must have their slots before this is called.
        SaveTable(ETableName::information, {{"currentAcc", catCaching->accessoryLayout.at(0)}});
    } else {
        SaveTable(ETableName::information, {{"currentCostume", catCaching->costumeLayout.at(0)}});
    }
}

void Server::ASaveVersion() { SaveTable(ETableName::information, {{"version", engine::Application::version()}}); }

// The end-of-loading write carries the new day's play-time level, which nothing else writes: a
// failure is retried like every other save, so the reset is not lost.
void Server::ASave_Temp_Version_Time() {
    Transaction writes = {
        platform::TransactionWrite::Update("information", informationInDate,
                                           {{"version", engine::Application::version()}}),
        platform::TransactionWrite::Update("mission", missionInDate, {{"temp", shop->temp}}),
    };
    Param timeColumns = {{"dailyResetDate", servicedate::Format(dailyResetDate_)}};
    // The level is sent only when a new day has begun. On other days the column is left out, and
    // the stored level remains as it is.
    if (mbNxetDay) timeColumns["connectionTimeLevel"] = connectionTimeLevel;
    writes.push_back(platform::TransactionWrite::Update("time", timeInDate, timeColumns));
    const auto writeId = unsaved_.Issue(writes);
    // This first attempt does not raise saveCount, so the periodic save is not held back by it.
    // For the same reason both ways of finishing call unsaved_.Stored directly and not
    // FinishWrite, which would lower the count.
    CheckTokenThen([this, writeId] {
        const Transaction remaining = unsaved_.Remaining(writeId);
        if (remaining.empty()) return unsaved_.Stored(writeId);
        backend->TransactionAsync(remaining, Guarded([this, writeId, remaining](const Reply& reply) {
            CheckResult(reply, remaining);
            if (reply.IsSuccess()) {
                unsaved_.Stored(writeId);
            } else {
                // From here the shared retry loop takes over and will end in FinishWrite. The
                // count is raised now so that the later decrement has its match.
                ++saveCount;
                StartRoutine("ASaveTParamTemp", ASaveTParamTemp(writeId));
            }
        }));
    });
}

// Publishes the save state and operations by name on the registry entry. The lambdas capture this,
// so they may be called only while this Server exists. The strings are the lookup keys and do not
// follow a renamed method by themselves.
void Server::RegisterSaves(engine::Registry::Entry& entry) {
    entry.Field("saveCount", saveCount);
    entry.Field("isSavingMikeLevel", isSavingMikeLevel);
    entry.Field("isSavingStageLevel", isSavingStageLevel);
    entry.Field("isSavingDonationBoxLevel", isSavingDonationBoxLevel);
    entry.Field("saveNum", saveNum);
    entry.Field("bQuitCheck", bQuitCheck);
    entry.Field("saveAmout", saveAmout);
    entry.Field("bDisableBG", bDisableBG);
    entry.Op("StratCoMikeLevel", [this] { StratCoMikeLevel(); });
    entry.Op("StopCoMikeLevel", [this] { StopCoMikeLevel(); });
    entry.Op("StratCoStageLevel", [this] { StratCoStageLevel(); });
    entry.Op("StopCoStageLevel", [this] { StopCoStageLevel(); });
    entry.Op("StratCoDonationBoxLevel", [this] { StratCoDonationBoxLevel(); });
    entry.Op("StopCoDonationBoxLevel", [this] { StopCoDonationBoxLevel(); });
    entry.Op("StratASaveCatUpgrade", [this] { StratASaveCatUpgrade(); });
    entry.Op("StopASaveCatUpgrade", [this] { StopASaveCatUpgrade(); });
    entry.Op("StratASaveAccUpgrade", [this] { StratASaveAccUpgrade(); });
    entry.Op("StopASaveAccUpgrade", [this] { StopASaveAccUpgrade(); });
    entry.Op("StratASaveCostumeUpgrade", [this] { StratASaveCostumeUpgrade(); });
    entry.Op("StopASaveCostumeUpgrade", [this] { StopASaveCostumeUpgrade(); });
    entry.Op("RepeatSeverSave", [this] { RepeatSeverSave(); });
    entry.Op("RepeatSeverSave2", [this] { RepeatSeverSave2(); });
    entry.Op("SaveEndData", [this](bool isQuit) { return SaveEndData(isQuit); });
    entry.Op("AddFish",
             [this](int num, bool bAdButton, bool bActivatePopUp, bool isSave) {
                 AddFish(num, bAdButton, bActivatePopUp, isSave);
             });
    entry.Op("AddSilk",
             [this](int num, bool bAdButton, bool bActivatePopUp) { AddSilk(num, bAdButton, bActivatePopUp); });
    entry.Op("AddJelly",
             [this](int num, bool bAdButton, bool bActivatePopUp) { AddJelly(num, bAdButton, bActivatePopUp); });
    entry.Op("RewardAdFish", [this] { RewardAdFish(); });
    entry.Op("ASaveFish", [this] { ASaveFish(); });
    entry.Op("SaveMap", [this] { SaveMap(); });
    entry.Op("ASaveFeverCount", [this] { ASaveFeverCount(); });
    entry.Op("ASaveAutoClickCount", [this] { ASaveAutoClickCount(); });
    entry.Op("ASaveMission", [this](std::string str, int num) { ASaveMission(str, num); });
    entry.Op("ASaveMissionList", [this] { ASaveMissionList(); });
    entry.Op("ASaveMissionClear", [this] { ASaveMissionClear(); });
    entry.Op("ASaveDailyContent",
             [this](Mission::EDailyMissionContent eDailyMissionContent) { ASaveDailyContent(eDailyMissionContent); });
    entry.Op("ASaveDayilyMissionClear", [this] { ASaveDayilyMissionClear(); });
    entry.Op("ASaveDayilyMissionInitialization", [this] { ASaveDayilyMissionInitialization(); });
    entry.Op("ASaveSilk", [this] { ASaveSilk(); });
    entry.Op("ASaveGoldStorage", [this] { ASaveGoldStorage(); });
    entry.Op("ASaveCatUpgrade", [this] { ASaveCatUpgrade(); });
    entry.Op("ASaveDrawBox", [this] { ASaveDrawBox(); });
    entry.Op("ASavePremiumboxTicket", [this] { ASavePremiumboxTicket(); });
    entry.Op("ASaveDataCatLayout", [this] { ASaveDataCatLayout(); });
    entry.Op("ASaveCostumeUpgrade", [this] { ASaveCostumeUpgrade(); });
    entry.Op("ASaveAccUpgrade", [this] { ASaveAccUpgrade(); });
    entry.Op("ASaveDrawCostume", [this] { ASaveDrawCostume(); });
    entry.Op("ASaveDrawAcc", [this] { ASaveDrawAcc(); });
    entry.Op("ASaveGoldCat", [this] { ASaveGoldCat(); });
    entry.Op("ASaveAutoClickLevel", [this] { ASaveAutoClickLevel(); });
    entry.Op("ASaveFeverLevel", [this] { ASaveFeverLevel(); });
    entry.Op("ASaveMikeLevelAndGold", [this] { ASaveMikeLevelAndGold(); });
    entry.Op("ASaveStageLevelAndGold", [this] { ASaveStageLevelAndGold(); });
    entry.Op("ASaveDonationBoxLevelAndGold", [this] { ASaveDonationBoxLevelAndGold(); });
    entry.Op("ASavePackage", [this](bool isJelly) { ASavePackage(isJelly); });
    entry.Op("ASaveCurrentTool", [this] { ASaveCurrentTool(); });
    entry.Op("ASaveTemp", [this] { ASaveTemp(); });
    entry.Op("SaveTemp", [this] { SaveTemp(); });
    entry.Op("ASaveEquimentLayout", [this] { ASaveEquimentLayout(); });
    entry.Op("ASaveEquimentInformation", [this](bool isAcc) { ASaveEquimentInformation(isAcc); });
    entry.Op("ASaveVersion", [this] { ASaveVersion(); });
    entry.Op("ASave_Temp_Version_Time", [this] { ASave_Temp_Version_Time(); });
}

namespace {
constexpr double kUnsavedNoticeSeconds = 60;
constexpr double kUnsavedNoticeRepeatSeconds = 300;
}  // namespace

// Shows a notice when progress has not been stored for a minute and repeats it every five minutes
// while that lasts. It has to be called regularly, as it sets no timer of its own.
void Server::WarnWhileUnsaved() {
    if (!backend || !isReadEnd) return;
    const double unsaved = backend->UnsavedSeconds();
    // Falling below a minute means that something was stored again. Resetting to 0 marks that no
    // notice has been shown, so the next outage is announced after 60 seconds.
    if (unsaved < kUnsavedNoticeSeconds) {
        unsavedWarnedAt = 0;
        return;
    }
    // With a first notice at 75 seconds, calls up to 374 return here and the one at 375 shows the
    // next. The comparison uses the length of the outage, not the clock time.
    if (unsavedWarnedAt > 0 && unsaved < unsavedWarnedAt + kUnsavedNoticeRepeatSeconds) return;
    unsavedWarnedAt = unsaved;
    uIManager->ActivePuchaseFailedPopup(99, "진행 상황이 한동안 저장되지 않았어요.\n연결을 확인해 주세요.");
}
