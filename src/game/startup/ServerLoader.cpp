/*
 * Drives start-up from the title screen to the running game. Start initialises the backend, Update
 * picks up a successful sign-in, and connectServer leads through the clock and the nickname
 * towards ReadData, which asks for the chart list. From there aCount steers the loading:
 * ReduceCount takes one off, and certain values start the next load until zero reaches
 * FinishLoading. Three endless routines animate the status text and have to be stopped by name.
 * The Register methods expose state and operations to the engine's registry.
 */
#include <algorithm>
#include <array>
#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/chat/Chat.h"
#include "game/economy/CatManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Tutorial.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Gpgs.h"
#include "game/startup/Server.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Toggle.h"

namespace {

// Replaces the first {0} only: ({0}%) with 50 becomes (50%). Text without the marker comes back
// unchanged.
std::string WithCount(std::string text, int count) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

void Server::Awake() {
    // Has to be set before any reply is counted, since ReduceCount acts on exact values.
    aCount = kLoadingReplies;
    for (engine::GameObject* cover : disabledImage) cover->SetActive(false);
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
}

void Server::Start() {
    // Routines run from the start on: the title and its status line come up together.
    titleBG->SetActive(true);
    StartRoutine("Loading", Loading());
    isReadyAdEquipmentBox = true;
    if (!backend) return;  // a scene built without the platform has nobody to sign in to
    backend->InitializeAsync(Guarded([this](const Reply& reply) {
        if (reply.IsSuccess())
            gpgs->GPGSLogin();
        else
            serverReconnectPopup->SetActive(true);
    }));
}

void Server::Update() {
    // The flag is cleared before the version check, so a sign-in is handled once: if the check
    // returns early, the next frame goes straight on to the timers.
    if (isSuccess) {
        // The client has already kept the tokens a sign-in reply carried; the reply is only let go.
        isSuccess = false;
        bro = Reply();
        if (!isLogin) {
            // A required update keeps the popup up; dismissing an optional one continues from there.
            if (!CheckVersionUpdate()) return;
            CancelUpdate();
        }
    }
    UpdateFrameTimers();
    WarnWhileUnsaved();
}

void Server::connectServer() {
    StopRoutine("Loading");
    StartRoutine("Loading2", Loading2());
    ReadClockThenNickname();
}

// Every day comparison of the start-up needs the service's "now": without it a returning player
// would be taken to be away since 1970 (daily missions wiped, boxes topped up, an hour paid), so
// the rows wait until the clock has answered.
void Server::ReadClockThenNickname() {
    CheckTime();
    // Tested right after the call, so CheckTime has to fill currentTime before it returns; an
    // empty string means another try in a second.
    if (currentTime.empty()) {
        Invoke("CheckTime", 1.0f, [this] { ReadClockThenNickname(); });
        return;
    }
    GetNickname();
}

void Server::GetNickname() {
    backend->GetUserInfoAsync(Guarded([this](const Reply& reply) {
        if (!reply.IsSuccess()) {
            // Without the answer a returning player would be taken for a new one: ask again.
            Invoke("GetNickname", 1.0f, [this] { GetNickname(); });
            return;
        }
        const auto& nickname = reply.Body()["row"]["nickname"];
        // A nickname that is not a string, such as null, marks a new player, for whom ReadData
        // leaves chat alone and FinishLoading opens the tutorial canvas.
        if (nickname.is_string()) {
            nameText->text = nickname.get<std::string>() + "<size=47>밴드</size>";
        } else {
            tutorialCheck = true;
            bFirstCheck = true;
        }
        SetEquipmentData();
        SetUpgradeTable();
    }));
}

// A gate for two inserts: the first call brings the count to 1 and waits, the second brings it to
// 2 and goes on to ReadData.
void Server::IncreaseInsertCount() {
    ++insertCount;
    if (insertCount > 1) ReadData();
}

void Server::ReadData() {
    StopRoutine("Loading3");
    StopRoutine("Loading2");  // one animation, counting from this moment
    StartRoutine("Loading2", Loading2());
    if (!tutorialCheck) {
        const std::string chatOn = engine::LocalSettings::GetString("ChatOn");
        // An empty setting counts as on. The comparison is exact, so any other text, even true in
        // lower case, turns the toggle off.
        if (chatOn == "True" || chatOn.empty())
            chat->StartChat();
        else
            chat->ChatSettingToggle->SetIsOn(false);
    }
    GetChartList();
}

// Each chart stage asks for two charts, so 21 starts the first pair, 20 falls to default and 19
// starts the next. Case 6 also starts two loads and leaves 5 to default. Adding a stage means
// shifting the cases above it and raising kLoadingReplies to match.
void Server::ReduceCount() {
    --aCount;
    if (aCount < 0) return;  // a late reply after loading finished
    switch (aCount) {
    case 21: ReadChartData(); break;
    case 19: ReadChartData2(); break;
    case 17: ReadChartData3(); break;
    case 15: ReadChartData4(); break;
    case 13: ReadChartData5(); break;
    case 11: ReadChartData6(); break;
    case 9: ReadTimeTable(); break;
    case 8: SetItemTable(); break;
    case 7: SetMissionTable(); break;
    case 6:
        SetRTRankList();
        SetInformationInDate();
        break;
    case 4: GetRTRankingUser(); break;
    case 2: GetRTRankingUser2(); break;
    case 0: FinishLoading(); break;
    default: break;  // the second reply of a pair is still outstanding
    }
}

// Chart-derived values and level lists are settled first, because the managers started below are
// to find them complete.
void Server::FinishLoading() {
    for (std::size_t i = 0; i < attendanceRewardTexts.size(); ++i)
        attendanceRewardTexts[i]->text = chart::Text(dailyAttendanceData, static_cast<int>(i), "DailyAttendance_Give_Count");
    mapManager->SetMaxCatNumber();
    connectionTimeMaxLevel = chart::RowCount(dwellData);
    // One level entry per item of each tool: a chart that grew since the last save adds zeros.
    const std::size_t itemsPerTool = static_cast<std::size_t>(chart::RowCount(buskingItemData) / 3);
    for (std::vector<int>* levels :
         {&upgradeManager->mikeLevels, &upgradeManager->stageLevels, &upgradeManager->donationBoxLevels})
        if (levels->size() < itemsPerTool) levels->resize(itemsPerTool, 0);

    catManager->CatManagerStart();
    catCaching->StartCatCaching();
    mission->SetMission();
    mapManager->StartMapManager();
    upgradeManager->UpgrageManagerStart();
    goldManager->GoldManagerStart2();
    shop->StartShop();
    uIManager->StartUIManager();

    titleBG->SetActive(false);
    if (tutorialCheck) {
        upgradeManager->tutorial->canvas->SetActive(true);
        goldManager->RefreshGold();
    } else {
        ShowRTRankTopUser();
    }
    if (std::find(shop->temp.begin(), shop->temp.end(), FREE_DRAW_TEMP_NUM) != shop->temp.end())
        shop->normalBoxPrice->text = "무료 뽑기";
    // With a first delay and then an interval, these fall due at 6, 14, 22 seconds and at 5, 25,
    // 45 seconds: even against odd, so the two do not coincide.
    InvokeRepeating("RepeatSeverSave", 6.0f, 8.0f, [this] { RepeatSeverSave(); });
    InvokeRepeating("RepeatSeverSave2", 5.0f, 20.0f, [this] { RepeatSeverSave2(); });
    StopRoutine("Loading2");
    SetRanking();
    ASave_Temp_Version_Time();
    // Set last, so that whoever reads true finds the managers started and the repeating saves
    // scheduled.
    isReadEnd = true;
}

void Server::ReLoadScene() { engine::SceneManager::LoadScene(1); }

engine::Routine Server::Loading() {
    static constexpr std::array<const char*, 4> texts = {"로그인 중", "로그인 중.", "로그인 중..", "로그인 중..."};
    for (std::size_t i = 0;; i = (i + 1) % texts.size()) {
        serverText->text = texts[i];
        co_await engine::Wait(0.3f);
    }
}

engine::Routine Server::Loading2() {
    static constexpr std::array<const char*, 4> texts = {
        "데이터 불러오는 중 <size=140>({0}%)</size>", "데이터 불러오는 중 <size=140>({0}%).</size>",
        "데이터 불러오는 중 <size=140>({0}%)..</size>", "데이터 불러오는 중 <size=140>({0}%)...</size>"};
    // Taken when the routine begins, so a restart counts from 0 percent again.
    const int start = aCount;
    for (std::size_t i = 0;; i = (i + 1) % texts.size()) {
        // With a start of 22 and 11 left, (22 - 11) * 100 / 22 gives 50. Multiplying first
        // matters, as 11 / 22 is 0 in integers; the test on start avoids a division by zero.
        const int percent = start > 0 ? (start - aCount) * 100 / start : 0;
        serverText->text = WithCount(texts[i], percent);
        co_await engine::Wait(0.3f);
    }
}

engine::Routine Server::Loading3() {
    static constexpr std::array<const char*, 4> texts = {"데이터 생성 중({0}/2).", "데이터 생성 중({0}/2)..",
                                                         "데이터 생성 중({0}/2)...", "데이터 생성 중({0}/2)"};
    for (std::size_t i = 0;; i = (i + 1) % texts.size()) {
        // Waits before its first write, unlike the other two, so the previous text stays up for
        // another 0.2 seconds.
        co_await engine::Wait(0.2f);
        serverText->text = WithCount(texts[i], insertCount);
    }
}

void Server::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Server", *this);
    RegisterLoader(entry);
    RegisterCharts(entry);
    RegisterAccount(entry);
    RegisterTables(entry);
    RegisterSaves(entry);
    RegisterTime(entry);
    RegisterRankings(entry);
    RegisterLogs(entry);
    RegisterRewards(entry);
}

void Server::RegisterLoader(engine::Registry::Entry& entry) {
    entry.Field("aCount", aCount);
    entry.Field("insertCount", insertCount);
    entry.Field("isReadEnd", isReadEnd);
    entry.Field("isSuccess", isSuccess);
    // Only status and message are exposed; once Update has let the reply go, they are those of a
    // default Reply.
    entry.Computed("bro", [this] { return nlohmann::json{{"status", bro.StatusCode()}, {"message", bro.Message()}}; });
    entry.Field("isLogin", isLogin);
    entry.Field("tutorialCheck", tutorialCheck);
    entry.Field("bFirstCheck", bFirstCheck);
    entry.Field("fileIds", fileIds);
    entry.Field("connectionTimeMaxLevel", connectionTimeMaxLevel);
    entry.Object("titleBG", titleBG);
    entry.Object("serverText", serverText);
    entry.Object("serverReconnectPopup", serverReconnectPopup);
    entry.Object("disabledImage", disabledImage);
    entry.Object("attendanceRewardTexts", attendanceRewardTexts);
    entry.Op("connectServer", [this] { connectServer(); });
    entry.Op("GetNickname", [this] { GetNickname(); });
    entry.Op("IncreaseInsertCount", [this] { IncreaseInsertCount(); });
    entry.Op("ReadData", [this] { ReadData(); });
    entry.Op("ReduceCount", [this] { ReduceCount(); });
    entry.Op("ReLoadScene", [this] { ReLoadScene(); });
    // Started under the same names the start-up code passes to StopRoutine, so the normal flow can
    // still stop them.
    entry.Op("Loading", [this] { StartRoutine("Loading", Loading()); });
    entry.Op("Loading2", [this] { StartRoutine("Loading2", Loading2()); });
    entry.Op("Loading3", [this] { StartRoutine("Loading3", Loading3()); });
}
