#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Tutorial.h"
#include "game/startup/ChartCell.h"
#include "platform/engine/Device.h"
#include "platform/engine/Paths.h"
#include "game/startup/StartupFixture.h"
#include "support/ShippedCharts.h"

using nlohmann::json;

namespace {

// The player's rows as stored, without the service's own columns.
json StoredRows(GameHarness& game) {
    json rows = game.host()->backend().DumpMyRows();
    if (rows.contains("rows")) rows = rows["rows"];
    for (auto& [table, row] : rows.items())
        for (const char* own : {"inDate", "updatedAt", "gamerInDate"}) row.erase(own);
    return rows;
}

std::vector<std::pair<std::string, std::string>> GameLogs() {
    std::vector<std::pair<std::string, std::string>> logs;
    sqlite3* db = nullptr;
    const auto file = (engine::Paths::DataDir() / "backend.db").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, fields FROM game_logs ORDER BY id", -1, &query, nullptr);
        while (query && sqlite3_step(query) == SQLITE_ROW)
            logs.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(query, 1)));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return logs;
}

int ChartsHeld(const Server& server) {
    const json* charts[] = {&server.catData,      &server.equipmentData, &server.levelData,
                            &server.dwellData,    &server.gatchaData,    &server.dailyAttendanceData,
                            &server.buffData,     &server.upgradeData,   &server.spectatorData,
                            &server.stageData,    &server.buskingItemData, &server.missionData};
    return static_cast<int>(std::count_if(std::begin(charts), std::end(charts), [](const json* c) { return !c->is_null(); }));
}

TEST(Loader, NewPlayerGetsExactlyTheFirstRunRowsAndReadsTheChartsOnce) {
    SignedInGame g;
    g.BeginLoading();
    ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 2; }));
    EXPECT_TRUE(g.server->tutorialCheck);
    EXPECT_TRUE(g.server->bFirstCheck);

    const json expected = json::parse(R"({
      "time": {"time": {"hour": 0, "min": 1, "sec": 0}, "attendanceDate": "2020-04-01 PM 1:18:03",
               "attendanceCount": 0, "feverCooldownTime": 0, "autoClickCooldownTime": 0,
               "connectionTimeLevel": 1, "adEquipmentBoxSec": 0},
      "item": {"fish": 0, "goldStorageArray": [300], "catLayout": [-1, -1, -1, -1, -1, -1], "holdingCat": [0],
               "catMap": {"c0": {"level": 1, "progress": 0}}, "jelly": 0, "silk": 0},
      "upgrade": {"map_Level": 1, "currentMap": 1, "mike_Level": [1, 0, 0, 0, 0, 0, 0],
                  "stage_Level": [1, 0, 0, 0, 0, 0, 0], "donationBox_Level": [1, 0, 0, 0, 0, 0, 0],
                  "autoClickLevel": 0, "feverLevel": 0, "normalBoxOpenCount": 1,
                  "currentTool": {"currentMic": 0, "currentStage": 0, "currentDonationBox": 0}},
      "ranking": {"CAT_COUNT": 1, "NormalBoxOpenCount": 0, "premiumBoxOpenCount": 0, "CONNECTION_MIN": 0},
      "mission": {"missionClear": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "missionLevel": 1, "feverTimeActivation": 0,
                  "autoClickActivation": 0, "dailyMissionClear": [0, 0, 0, 0, 0, 0], "dailyClick": 0,
                  "dailyFeverTimeActivation": 0, "dailyAutoClickActivation": 0, "dailyClickSilverCat": 0,
                  "dailyClickGoldCat": 0, "temp": [16, 16, 16, 16, 16]},
      "equipment": {"holdingAccessory": [], "accessoryMap": {}, "holdingCostume": [], "costumeMap": {},
                    "accessoryLayout": [-1, -1, -1, -1, -1, -1, -1], "costumeLayout": [-1, -1, -1, -1, -1, -1, -1]},
      "information": {"currentMic": 0, "currentStage": 0, "currentAcc": -1, "currentCostume": -1}
    })");
    const json rows = StoredRows(g.game);
    for (const auto& [table, row] : expected.items()) EXPECT_EQ(rows.value(table, json()), row) << table;
    EXPECT_FALSE(g.server->serverReconnectPopup->activeSelf());

    // ReadData ran once: when the last chart arrives, exactly the nine row and ranking replies remain.
    ASSERT_TRUE(g.RunUntil([&] { return g.ChartsLoaded(); }));
    EXPECT_EQ(g.server->aCount, 9);
    EXPECT_EQ(ChartsHeld(*g.server), 12);
    EXPECT_EQ(chart::RowCount(g.server->buskingItemData), 93);
}

TEST(Loader, FirstRunStatusLineCountsTheGroupsAlreadyLoaded) {
    {  // a new player: neither group is there yet
        SignedInGame g;
        g.game.host()->backend().SetLatency(500'000);
        g.BeginLoading();
        EXPECT_TRUE(g.RunUntil([&] { return g.StatusLine() == "데이터 생성 중(0/2)."; }, 2));
        EXPECT_TRUE(g.RunUntil([&] { return g.StatusLine() == "데이터 생성 중(0/2).."; }, 0.25));
        ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 2; }));
    }
    {  // the upgrade group exists, the equipment row does not: only that group is written
        SignedInGame g;
        g.game.Invoke("Server.InsertData");
        ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 1; }));
        const std::string upgradeRow = g.game.host()->backend().DumpMyRows()["upgrade"]["inDate"];
        g.server->insertCount = 0;
        g.game.host()->backend().SetLatency(500'000);
        g.BeginLoading();
        EXPECT_TRUE(g.RunUntil([&] { return g.StatusLine() == "데이터 생성 중(1/2)."; }, 2));
        ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 2; }));
        const json rows = g.game.host()->backend().DumpMyRows();
        EXPECT_EQ(rows["upgrade"]["inDate"], upgradeRow);
        EXPECT_TRUE(rows.contains("equipment"));
        EXPECT_TRUE(rows.contains("information"));
        EXPECT_FALSE(g.server->serverReconnectPopup->activeSelf());  // a second InsertData would be refused
    }
}

TEST(Loader, ReturningPlayerCountsDownTwoChartsAtATimeAndShowsTheShareLoaded) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "pawstreet-returning-player";
    std::filesystem::remove_all(dir);
    {
        SignedInGame first({.dataDir = dir});
        first.BeginLoading();
        ASSERT_TRUE(first.RunUntil([&] { return first.server->insertCount == 2; }));
        ASSERT_TRUE(first.game.host()->backend().CreateNickname("골목대장").IsSuccess());
    }
    SignedInGame g({.dataDir = dir});
    std::vector<int> counts{g.server->aCount};
    std::vector<int> chartsAtCount{ChartsHeld(*g.server)};
    std::vector<std::string> statusLines;
    g.BeginLoading();
    ASSERT_TRUE(g.RunUntil([&] { return g.ChartsLoaded(); }, 10, [&] {
        if (g.server->aCount != counts.back()) {
            counts.push_back(g.server->aCount);
            chartsAtCount.push_back(ChartsHeld(*g.server));
        }
        if (statusLines.empty() || statusLines.back() != g.StatusLine()) statusLines.push_back(g.StatusLine());
    }));
    EXPECT_FALSE(g.server->tutorialCheck);
    EXPECT_EQ(g.server->nameText->text, "골목대장<size=47>밴드</size>");
    EXPECT_EQ(g.server->insertCount, 2);
    // The chart list, then each pair only once both replies of the one before are in.
    EXPECT_EQ(counts, (std::vector<int>{22, 21, 19, 17, 15, 13, 11, 9}));
    EXPECT_EQ(chartsAtCount, (std::vector<int>{0, 0, 2, 4, 6, 8, 10, 12}));

    // The share loaded never goes down and stops short of 100.
    g.RunUntil([&] { return false; }, 1, [&] {
        if (statusLines.back() != g.StatusLine()) statusLines.push_back(g.StatusLine());
    });
    ASSERT_FALSE(statusLines.empty());
    EXPECT_EQ(statusLines.front(), "데이터 불러오는 중 <size=140>(0%)</size>");
    int last = 0;
    for (const std::string& line : statusLines) {
        if (line.rfind("데이터 불러오는 중", 0) != 0) continue;
        const int percent = std::stoi(line.substr(line.find('(') + 1));
        EXPECT_GE(percent, last) << line;
        EXPECT_LE(percent, 95) << line;
        last = percent;
    }
    std::filesystem::remove_all(dir);
}

TEST(Loader, StatusLineCyclesWhileSigningIn) {
    SignedInGame g;
    std::vector<std::string> lines{g.StatusLine()};
    g.RunUntil([] { return false; }, 1.25, [&] {
        if (lines.back() != g.StatusLine()) lines.push_back(g.StatusLine());
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"로그인 중", "로그인 중.", "로그인 중..", "로그인 중...", "로그인 중"}));
}

struct ReadFault {
    const char* operation;  // the first call of it during loading fails
};

class LoaderReadFault : public testing::TestWithParam<ReadFault> {};

TEST_P(LoaderReadFault, IsAskedAgainAfterASecondAndLoadingGoesOn) {
    SignedInGame g;
    g.game.host()->backend().FailNext(GetParam().operation, 1);
    g.BeginLoading();
    g.game.Advance(0.9);
    EXPECT_FALSE(g.ChartsLoaded()) << "the countdown waits for the retry";
    ASSERT_TRUE(g.RunUntil([&] { return g.ChartsLoaded(); }, 1.0));
    EXPECT_EQ(g.server->aCount, 9) << "the failed request counts down once";
    EXPECT_EQ(g.server->insertCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Reads, LoaderReadFault,
                         testing::Values(ReadFault{"GetUserInfo"}, ReadFault{"GetMyRow"}, ReadFault{"GetChartList"},
                                         ReadFault{"GetChartContents"}),
                         [](const auto& p) { return std::string(p.param.operation); });

// The asynchronous row readers, each run alone on a player whose rows exist.
struct RowReader {
    const char* op;
    std::string Server::*inDate;
};

class RowReaderFault : public testing::TestWithParam<RowReader> {};

TEST_P(RowReaderFault, RetriesAfterASecondAndCountsDownOnce) {
    SignedInGame g;
    g.server->insertCount = -2;  // the rows are made, but the charts are not asked for
    g.game.Invoke("Server.InsertData");
    g.game.Invoke("Server.InsertData2");
    ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 0; }));
    g.server->aCount = 100;  // far from any step of the countdown
    g.game.host()->backend().FailNext("GetMyRow", 1);
    g.game.Invoke(std::string("Server.") + GetParam().op);
    g.game.Advance(0.9);
    EXPECT_EQ(g.server->*GetParam().inDate, "");
    EXPECT_EQ(g.server->aCount, 100);
    g.game.Advance(0.3);
    EXPECT_NE(g.server->*GetParam().inDate, "");
    EXPECT_EQ(g.server->aCount, 99);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowReaderFault,
                         testing::Values(RowReader{"SetItemTable", &Server::itemInDate},
                                         RowReader{"SetMissionTable", &Server::missionInDate},
                                         RowReader{"SetInformationInDate", &Server::informationInDate}),
                         [](const auto& p) { return std::string(p.param.op); });

TEST(Loader, ReadersCopyTheStoredRowsIntoTheManagers) {
    SignedInGame g;
    g.server->insertCount = -2;  // the rows are made, but the charts are not asked for
    g.game.Invoke("Server.InsertData");
    g.game.Invoke("Server.InsertData2");
    ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 0; }));
    auto& backend = g.game.host()->backend();
    const json rows = backend.DumpMyRows();
    ASSERT_TRUE(backend.UpdateRow("item", rows["item"]["inDate"],
                                  {{"fish", 42}, {"jelly", 7}, {"silk", 3}, {"goldStorageArray", {1234, 5}},
                                   {"catLayout", {2, -1, -1, -1, -1, 0}}, {"holdingCat", {0, 2}},
                                   {"premiuBoxTicketCount", 4}})
                    .IsSuccess());
    ASSERT_TRUE(backend.UpdateRow("mission", rows["mission"]["inDate"], {{"temp", {0, 3, 16, 16}}}).IsSuccess());
    auto* shop = g.game.scene().Find("Managers/Shop")->GetComponent<Shop>();
    auto* caching = g.game.scene().Find("Managers/CatCaching")->GetComponent<CatCaching>();
    auto* gold = g.game.scene().Find("Managers/GoldManager")->GetComponent<GoldManager>();
    auto* fish = g.game.scene().Find("Managers/FishManager")->GetComponent<FishManager>();
    shop->temp.clear();
    g.server->aCount = 100;
    g.game.Invoke("Server.SetItemTable");
    g.game.Invoke("Server.SetMissionTable");
    ASSERT_TRUE(g.RunUntil([&] { return g.server->aCount == 98; }));

    EXPECT_EQ(fish->fish, 42);
    EXPECT_EQ(g.server->jelly, 7);
    EXPECT_EQ(g.server->jellyText->text, "7");
    EXPECT_EQ(g.server->silkText->text, "3");
    EXPECT_EQ(shop->premiuBoxTicketCount, 4);
    EXPECT_EQ(caching->catLayout, (std::vector<int>{2, -1, -1, -1, -1, 0}));
    EXPECT_EQ(caching->holdingCat, (std::vector<int>{0, 2}));
    ASSERT_GE(gold->goldStorageList.size(), 2u);
    EXPECT_EQ(std::vector<float>(gold->goldStorageList.end() - 2, gold->goldStorageList.end()),
              (std::vector<float>{1234.0f, 5.0f}));
    EXPECT_EQ(shop->temp, (std::vector<int>{0, 3, 16, 16}));
    EXPECT_EQ(g.server->ReturnAdEquimentBoxCount(), 2);
    EXPECT_EQ(shop->adEquipmentBoxCountText->text, "남은 횟수 x 2");  // the same day: nothing topped up
}

class LoaderFinish : public testing::TestWithParam<bool> {};

TEST_P(LoaderFinish, PadsTheToolLevelsAndHandsOverToTheGame) {
    const bool newPlayer = GetParam();
    SignedInGame g;
    Server& server = *g.server;
    LoadShippedCharts(server);
    auto* upgrades = g.game.scene().Find("Managers/UpgradeManager")->GetComponent<UpgradeManager>();
    auto* shop = g.game.scene().Find("Managers/Shop")->GetComponent<Shop>();
    upgrades->mikeLevels = {3, 1};
    upgrades->stageLevels = std::vector<int>(40, 2);
    upgrades->donationBoxLevels = {};
    shop->temp = {16, Server::FREE_DRAW_TEMP_NUM};
    server.tutorialCheck = newPlayer;
    server.aCount = 1;
    g.game.Invoke("Server.ReduceCount");

    EXPECT_TRUE(server.isReadEnd);
    EXPECT_FALSE(server.titleBG->activeSelf());
    std::vector<int> mike(31, 0);
    mike[0] = 3, mike[1] = 1;
    EXPECT_EQ(upgrades->mikeLevels, mike);
    EXPECT_EQ(upgrades->stageLevels.size(), 40u) << "longer stored lists stay whole";
    EXPECT_EQ(upgrades->donationBoxLevels, std::vector<int>(31, 0));
    EXPECT_EQ(server.connectionTimeMaxLevel, chart::RowCount(server.dwellData));
    for (std::size_t i = 0; i < server.attendanceRewardTexts.size(); ++i)
        EXPECT_EQ(server.attendanceRewardTexts[i]->text,
                  chart::Text(server.dailyAttendanceData, static_cast<int>(i), "DailyAttendance_Give_Count"));
    EXPECT_EQ(shop->normalBoxPrice->text, "무료 뽑기");
    EXPECT_TRUE(server.IsInvoking("RepeatSeverSave"));
    EXPECT_TRUE(server.IsInvoking("RepeatSeverSave2"));
    EXPECT_FALSE(server.IsRunning("Loading2"));
    EXPECT_EQ(upgrades->tutorial->canvas->activeSelf(), newPlayer);

    // A reply that arrives after the end only drives the count below zero.
    upgrades->mikeLevels = {3};
    g.game.Invoke("Server.ReduceCount");
    EXPECT_EQ(server.aCount, -1);
    EXPECT_EQ(upgrades->mikeLevels, std::vector<int>{3});
}

INSTANTIATE_TEST_SUITE_P(Players, LoaderFinish, testing::Bool(),
                         [](const auto& p) { return p.param ? "NewPlayer" : "ReturningPlayer"; });

TEST(Loader, FailedInitialisationOffersTheReconnectPopupWhichReloads) {
    GameHarness game;
    game.host()->backend().FailNext("Initialize", 1);
    game.Frames(10);
    auto* server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    EXPECT_TRUE(server->serverReconnectPopup->activeSelf());
    EXPECT_FALSE(game.host()->signIn().IsSignedIn());
    game.Tap("Canvas/Title/ReconnectPopup/ReconnectButton");
    game.Frames(10);
    server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    EXPECT_FALSE(server->serverReconnectPopup->activeSelf());
    EXPECT_TRUE(game.host()->signIn().IsSignedIn());
}

TEST(Loader, FailedFirstRunWriteShowsTheReconnectPopupAndLogsWhy) {
    SignedInGame g;
    g.game.host()->backend().FailNext("Transaction", 1);
    g.BeginLoading();
    g.game.Advance(1.0);
    EXPECT_TRUE(g.server->serverReconnectPopup->activeSelf());
    EXPECT_EQ(g.server->aCount, 22) << "loading does not go on";
    const auto logs = GameLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].first, "SaveFail");
    const json fields = json::parse(logs[0].second);
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields["내용"], "InsertFirstSetting TransactionWrite 저장 오류");
    EXPECT_NE(fields["오류"].get<std::string>().find("500"), std::string::npos);
}

struct SignInRefusal {
    const char* name;
    bool deviceRefuses;
    const char* failingOperation;
};

class LoaderSignIn : public testing::TestWithParam<SignInRefusal> {};

TEST_P(LoaderSignIn, RefusedSignInEndsWithTheReconnectLine) {
    GameHarness game;
    if (GetParam().deviceRefuses) game.host()->signIn().SetRefuses(true);
    if (GetParam().failingOperation) game.host()->backend().FailNext(GetParam().failingOperation, 1, "401");
    game.Frames(10);
    auto* server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    EXPECT_EQ(server->serverText->text, "로그인 실패. 재접속 부탁드립니다.");
    game.Advance(1.0);
    EXPECT_EQ(server->serverText->text, "로그인 실패. 재접속 부탁드립니다.") << "the animation has stopped";
    EXPECT_FALSE(server->isLogin);
}

INSTANTIATE_TEST_SUITE_P(Refusals, LoaderSignIn,
                         testing::Values(SignInRefusal{"DeviceSignIn", true, nullptr},
                                         SignInRefusal{"FederationAfterAFreshDeviceSignIn", false, "FederationSignIn"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Loader, SavedTokenChainFallsBackToTheDeviceAccount) {
    GameHarness game;
    game.host()->signIn().SetRefuses(true);
    game.Frames(5);
    auto* server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    server->isLogin = true;  // keep the loader out of it: only the sign-in is looked at
    game.Invoke("Server.ALoginWithSavedToken");
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) {
        game.Frames(1);
        if (lines.empty() || lines.back() != server->serverText->text) lines.push_back(server->serverText->text);
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "계정 생성 중.."), lines.end());
    // The account made is the device's: its id logs in again, as id and password.
    bool loggedIn = false;
    const std::string device = engine::Device::uniqueIdentifier();
    game.host()->backend().CustomLoginAsync(device, device, [&](const platform::BackendReply& r) { loggedIn = r.IsSuccess(); });
    game.Frames(2);
    EXPECT_TRUE(loggedIn);
}

}  // namespace
