/*
 * Drives the start-up loader from sign-in to the hand-over to the game, against a local backend
 * whose latency and failures the tests set. Two counters on Server carry the progress: insertCount
 * reaches 2 when both groups of first-run rows exist, which starts the reading, and aCount falls
 * from 22 to 0 as replies arrive, starting the next requests at certain values and finishing the
 * load at zero. Some tests run the whole chain; others set a counter by hand and invoke a single
 * step by name. Tests of sign-in itself use a bare GameHarness, since SignedInGame begins after
 * it.
 */
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/progress/Mission.h"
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
    // The dump is accepted with or without an outer "rows" object, so the callers can index by
    // table name either way.
    json rows = game.host()->backend().DumpMyRows();
    if (rows.contains("rows")) rows = rows["rows"];
    // These columns differ from run to run, and leaving them in would make a comparison with fixed
    // JSON fail.
    for (auto& [table, row] : rows.items())
        for (const char* own : {"inDate", "updatedAt", "gamerInDate"}) row.erase(own);
    return rows;
}

// Reads the log table straight from the backend's database file, oldest entry first, through a
// second, read-only connection. If the file cannot be opened or the query cannot be prepared, the
// list comes back empty, so a test must check its size before indexing.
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
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths;
    // closing null does nothing.
    sqlite3_close(db);
    return logs;
}

// Counts the charts that have arrived, taking a chart that is still null as not loaded. Comparing
// this with aCount shows which replies a step of the countdown was waiting for.
int ChartsHeld(const Server& server) {
    const json* charts[] = {&server.catData,      &server.equipmentData, &server.levelData,
                            &server.dwellData,    &server.gatchaData,    &server.dailyAttendanceData,
                            &server.buffData,     &server.upgradeData,   &server.spectatorData,
                            &server.stageData,    &server.buskingItemData, &server.missionData};
    return static_cast<int>(std::count_if(std::begin(charts), std::end(charts), [](const json* c) { return !c->is_null(); }));
}

TEST(Loader, NewPlayerGetsExactlyTheFirstRunRowsAndReadsTheChartsOnce) {
    SignedInGame g;
    // Without the added latency the whole chain could end within one frame, and the stops at
    // insertCount 2 and aCount 9 below would be passed unseen.
    g.OneReplyPerFrame();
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
    // A missing table reads as null and so fails under its own name instead of throwing. Tables
    // outside the expected set are not compared.
    for (const auto& [table, row] : expected.items()) EXPECT_EQ(rows.value(table, json()), row) << table;
    EXPECT_FALSE(g.server->serverReconnectPopup->activeSelf());

    // ReadData ran once: when the last chart arrives, exactly the nine row and ranking replies remain.
    ASSERT_TRUE(g.RunUntil([&] { return g.ChartsLoaded(); }));
    // 22 at the start, less 1 for the chart list and 12 for the charts, leaves 9. A second
    // ReadData would have sent more requests and pushed the count lower.
    EXPECT_EQ(g.server->aCount, 9);
    EXPECT_EQ(ChartsHeld(*g.server), 12);
    EXPECT_EQ(chart::RowCount(g.server->buskingItemData), 93);

    // The end: the tutorial instead of the leaders, and the day's markers as a first day has them.
    ASSERT_TRUE(g.RunUntil([&] { return g.server->isReadEnd; }));
    // The extra second gives a reply to a doubled request time to arrive; it would take the count
    // below zero.
    g.game.Advance(1);
    EXPECT_EQ(g.server->aCount, 0) << "no request of the sequence was made twice";
    auto* upgrades = g.game.scene().Find("Managers/UpgradeManager")->GetComponent<UpgradeManager>();
    auto* shop = g.game.scene().Find("Managers/Shop")->GetComponent<Shop>();
    EXPECT_TRUE(upgrades->tutorial->canvas->activeSelf());
    for (engine::GameObject* panel : g.server->rtRankObjects) EXPECT_FALSE(panel->activeSelf()) << panel->name();
    EXPECT_FALSE(g.server->titleBG->activeSelf());
    EXPECT_FALSE(g.server->mbNxetDay);
    EXPECT_EQ(shop->temp, std::vector<int>(5, 16));
    EXPECT_EQ(StoredRows(g.game)["mission"]["temp"], json(std::vector<int>(5, 16)));
    // The list of five 16s has no free draw marker, so the box must not be offered as free on a
    // first day.
    EXPECT_NE(shop->normalBoxPrice->text, "무료 뽑기");
}

TEST(Loader, FirstRunStatusLineCountsTheGroupsAlreadyLoaded) {
    {  // a new player: neither group is there yet, and the equipment rows land first
        SignedInGame g;
        auto& backend = g.game.host()->backend();
        g.server->tutorialCheck = true;  // what the user info said
        // The sign-in animation writes to the same label, so left running it would overwrite the
        // lines collected here.
        g.server->StopRoutine("Loading");  // as connectServer does
        backend.SetLatency(500'000);
        g.game.Invoke("Server.SetEquipmentData");
        // The latency is raised between the two calls, so the equipment request is answered after
        // half a second and the upgrade request after 1.2 seconds. That gap keeps the count at 1
        // long enough to be seen.
        backend.SetLatency(1'200'000);
        g.game.Invoke("Server.SetUpgradeTable");
        std::vector<std::string> lines;
        ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 2; }, 3, [&] {
            const std::string line = g.StatusLine();
            // rfind with position 0 tests for the prefix. Lines of other phases are dropped, and a
            // line that stays up for many frames is kept once.
            if (line.rfind("데이터 생성 중(", 0) == 0 && (lines.empty() || lines.back() != line)) lines.push_back(line);
        }));
        ASSERT_GE(lines.size(), 4u);
        // A line first comes after one period, then the dots run on; the count follows the groups.
        EXPECT_EQ(lines[0], "데이터 생성 중(0/2).");
        EXPECT_EQ(lines[1], "데이터 생성 중(0/2)..");
        std::vector<int> counts;
        for (const std::string& line : lines) {
            // The count is the single digit after the bracket: "(1/2)" gives 1. Runs of the same
            // count fold into one entry, so the animated dots do not matter.
            const int n = line[line.find('(') + 1] - '0';
            if (counts.empty() || counts.back() != n) counts.push_back(n);
        }
        // 2 does not appear, because reaching it starts ReadData, which puts its own text on the
        // line.
        EXPECT_EQ(counts, (std::vector<int>{0, 1}));
        EXPECT_TRUE(g.server->IsRunning("Loading2")) << "ReadData took over the status line";
        EXPECT_FALSE(g.server->IsRunning("Loading3"));
    }
    {  // the upgrade group exists, the equipment row does not: only that group is written
        SignedInGame g;
        // Writes the upgrade group alone, which leaves the player as if the first run had been cut
        // off halfway.
        g.game.Invoke("Server.InsertData");
        ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 1; }));
        const std::string upgradeRow = g.game.host()->backend().DumpMyRows()["upgrade"]["inDate"];
        // The counter goes back to its starting value, so the load below has to find the existing
        // group by reading it.
        g.server->insertCount = 0;
        g.game.host()->backend().SetLatency(500'000);
        g.BeginLoading();
        EXPECT_TRUE(g.RunUntil([&] { return g.StatusLine() == "데이터 생성 중(1/2)."; }, 2));
        ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 2; }));
        const json rows = g.game.host()->backend().DumpMyRows();
        // The same inDate as before means the row was kept and not created a second time.
        EXPECT_EQ(rows["upgrade"]["inDate"], upgradeRow);
        EXPECT_TRUE(rows.contains("equipment"));
        EXPECT_TRUE(rows.contains("information"));
        EXPECT_FALSE(g.server->serverReconnectPopup->activeSelf());  // a second InsertData would be refused
    }
}

// A first game creates the rows and a nickname in a data directory; a second one on that directory
// is the returning player. Its count, charts held and status line are sampled after each frame and
// recorded when they change, which turns the order of the requests into lists that can be
// compared.
TEST(Loader, ReturningPlayerCountsDownTwoChartsAtATimeAndShowsTheShareLoaded) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // data.
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-returning-player-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        SignedInGame first({.dataDir = dir});
        first.BeginLoading();
        ASSERT_TRUE(first.RunUntil([&] { return first.server->insertCount == 2; }));
        ASSERT_TRUE(first.game.host()->backend().CreateNickname("골목대장").IsSuccess());
    }
    SignedInGame g({.dataDir = dir});
    // The lists start with the values before loading, since the sampling below records only
    // changes.
    std::vector<int> counts{g.server->aCount};
    std::vector<int> chartsAtCount{ChartsHeld(*g.server)};
    std::vector<std::string> statusLines;
    g.OneReplyPerFrame();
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

    // Then the rows one after another (time, item, mission), the ranking list with the public row,
    // and the leaders two by two.
    ASSERT_TRUE(g.RunUntil([&] { return g.server->isReadEnd; }, 10, [&] {
        // Goes on with the same list, so its last entry, 9, is not recorded twice.
        if (g.server->aCount != counts.back()) counts.push_back(g.server->aCount);
        if (statusLines.back() != g.StatusLine()) statusLines.push_back(g.StatusLine());
    }));
    // After 9 the three rows take one each, down to 6; the ranking list and the public row bring
    // it to 4, and two pairs of leaders to 0.
    EXPECT_EQ(counts, (std::vector<int>{22, 21, 19, 17, 15, 13, 11, 9, 8, 7, 6, 4, 2, 0}));
    EXPECT_NE(g.server->timeInDate, "");
    EXPECT_NE(g.server->informationInDate, "");
    EXPECT_FALSE(g.server->rankUuid4.empty());

    // Every manager has been started, and the leaders' intro is up instead of the tutorial.
    auto manager = [&](const char* name) { return g.game.scene().Find(std::string("Managers/") + name); };
    auto* upgrades = manager("UpgradeManager")->GetComponent<UpgradeManager>();
    EXPECT_TRUE(upgrades->firstCheck);
    EXPECT_TRUE(manager("GoldManager")->GetComponent<GoldManager>()->IsInvoking("AddGoldPerSecond"));
    EXPECT_EQ(manager("Mission")->GetComponent<Mission>()->levelText->text, "1단계 미션");
    EXPECT_FALSE(upgrades->tutorial->canvas->activeSelf());
    EXPECT_FALSE(g.server->titleBG->activeSelf());
    for (engine::GameObject* panel : g.server->rtRankObjects) EXPECT_TRUE(panel->activeSelf()) << panel->name();
    EXPECT_TRUE(g.server->popUpBG->activeSelf());
    // The leader's name and score come from a request of their own, which the countdown does not
    // wait for.
    g.game.Frames(2);  // the leader's public row
    EXPECT_EQ(g.server->introRankingScore[0]->text, "1마리 (1%)");
    EXPECT_EQ(g.server->introRankingNickNames[0]->text, "골목대장<size=24>밴드</size>");

    // The share loaded never goes down and stops short of 100.
    ASSERT_FALSE(statusLines.empty());
    EXPECT_EQ(statusLines.front(), "데이터 불러오는 중 <size=140>(0%)</size>");
    int last = 0;
    for (const std::string& line : statusLines) {
        // The status lines can hold text from other phases, which has no percentage to compare.
        if (line.rfind("데이터 불러오는 중", 0) != 0) continue;
        // stoi stops at the percent sign, so "(45%)" reads as 45.
        const int percent = std::stoi(line.substr(line.find('(') + 1));
        EXPECT_GE(percent, last) << line;
        EXPECT_LE(percent, 95) << line;
        last = percent;
    }
    std::filesystem::remove_all(dir);
}

// Without added latency every reply of the countdown arrives in the frame its request was
// made, in the order of the requests: the whole chain of 22 ends in the frame it starts.
TEST(Loader, TheCountdownCostsNoFramePerReply) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-quick-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        SignedInGame first({.dataDir = dir});
        first.BeginLoading();
        // Runs the first game to the end of loading, so the second start has no rows to create and
        // its single frame measures reading alone.
        ASSERT_TRUE(first.RunUntil([&] { return first.server->isReadEnd; }));
        ASSERT_TRUE(first.game.host()->backend().CreateNickname("골목대장").IsSuccess());
    }
    SignedInGame g({.dataDir = dir});
    g.BeginLoading();
    int frames = 0;
    // RunUntil tests the condition before a frame and calls the counter after it, so 1 means that
    // one frame was enough.
    ASSERT_TRUE(g.RunUntil([&] { return g.server->isReadEnd; }, 10, [&] { ++frames; }));
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(g.server->aCount, 0);
    EXPECT_EQ(ChartsHeld(*g.server), 12);
    std::filesystem::remove_all(dir);
}

// The condition is never true, so RunUntil serves as a 1.25 second wait with a look at the label
// after each frame. The list needs four changes: one, two and three dots, then back to none.
TEST(Loader, StatusLineCyclesWhileSigningIn) {
    SignedInGame g;
    std::vector<std::string> lines{g.StatusLine()};
    g.RunUntil([] { return false; }, 1.25, [&] {
        if (lines.back() != g.StatusLine()) lines.push_back(g.StatusLine());
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"로그인 중", "로그인 중.", "로그인 중..", "로그인 중...", "로그인 중"}));
}

struct ReadFault {
    const char* name;
    const char* operation;  // the first `count` calls of it during loading fail
    // With 2, a pair of requests sent together can both fail, so both have to be retried.
    int count;
};

class LoaderReadFault : public testing::TestWithParam<ReadFault> {};

// Stops just before and looks again after the one-second retry: at 0.9 seconds loading must still
// be waiting, and it must end within the next 1.5. A failed request must neither be given up,
// which would leave the count above zero, nor be counted both when it fails and when it succeeds,
// which would take it below.
TEST_P(LoaderReadFault, IsAskedAgainAfterASecondAndLoadingGoesOn) {
    SignedInGame g;
    g.game.host()->backend().FailNext(GetParam().operation, GetParam().count);
    g.BeginLoading();
    g.game.Advance(0.9);
    EXPECT_FALSE(g.server->isReadEnd) << "the countdown waits for the retry";
    ASSERT_TRUE(g.RunUntil([&] { return g.server->isReadEnd; }, 1.5));
    // Leaves time for a late duplicate reply, which would show as a count of -1.
    g.game.Advance(1);
    EXPECT_EQ(g.server->aCount, 0) << "the failed request counts down once";
    EXPECT_EQ(g.server->insertCount, 2);
    EXPECT_FALSE(g.server->serverReconnectPopup->activeSelf());
    EXPECT_FALSE(g.server->mbNxetDay) << "the rows were judged by the service's own day";
}

// Failures are counted by operation, not by table. The equipment row is the first to be read, so
// one GetMyRow failure hits it, and a second hits the upgrade row as well.
INSTANTIATE_TEST_SUITE_P(Reads, LoaderReadFault,
                         testing::Values(ReadFault{"ServerTime", "GetServerTime", 1},
                                         ReadFault{"UserInfo", "GetUserInfo", 1},
                                         ReadFault{"EquipmentRow", "GetMyRow", 1},
                                         ReadFault{"EquipmentAndUpgradeRows", "GetMyRow", 2},
                                         ReadFault{"ChartList", "GetChartList", 1},
                                         ReadFault{"Chart", "GetChartContents", 1},
                                         ReadFault{"RankingList", "GetRankingList", 1},
                                         ReadFault{"Leader", "GetRankingTop", 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// The asynchronous row readers, each run alone on a player whose rows exist.
struct RowReader {
    // The reader's name without its "Server." prefix; it serves both to invoke the reader and to
    // name the test.
    const char* op;
    // The member that the reader fills with its row's inDate. It is empty until the row has been
    // read, so it shows whether the reply came through.
    std::string Server::*inDate;
};

class RowReaderFault : public testing::TestWithParam<RowReader> {};

TEST_P(RowReaderFault, RetriesAfterASecondAndCountsDownOnce) {
    SignedInGame g;
    // Each insert adds one, so starting at -2 the counter ends at 0 and does not reach the 2 that
    // starts ReadData.
    g.server->insertCount = -2;  // the rows are made, but the charts are not asked for
    g.game.Invoke("Server.InsertData");
    g.game.Invoke("Server.InsertData2");
    ASSERT_TRUE(g.RunUntil([&] { return g.server->insertCount == 0; }));
    // One reply takes the count from 100 to 99, where no further request is triggered, so the
    // reader stays alone.
    g.server->aCount = 100;  // far from any step of the countdown
    g.game.host()->backend().FailNext("GetMyRow", 1);
    g.game.Invoke(std::string("Server.") + GetParam().op);
    g.game.Advance(0.9);
    EXPECT_EQ(g.server->*GetParam().inDate, "");
    EXPECT_EQ(g.server->aCount, 100);
    // 0.9 + 0.3 = 1.2 seconds, just past the retry. A count of 98 would mean that the failed
    // attempt was counted too.
    g.game.Advance(0.3);
    EXPECT_NE(g.server->*GetParam().inDate, "");
    EXPECT_EQ(g.server->aCount, 99);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowReaderFault,
                         testing::Values(RowReader{"ReadTimeTable", &Server::timeInDate},
                                         RowReader{"SetItemTable", &Server::itemInDate},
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
    // Changes some fields of the stored row to values that differ from a new player's, so a reader
    // that left the defaults in place would be found out.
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
    // Emptied first, so the markers compared below can have come only from the stored row.
    shop->temp.clear();
    g.server->aCount = 100;
    g.game.Invoke("Server.SetItemTable");
    g.game.Invoke("Server.SetMissionTable");
    // Two readers, one count each: 100 - 2 = 98.
    ASSERT_TRUE(g.RunUntil([&] { return g.server->aCount == 98; }));

    EXPECT_EQ(fish->fish, 42);
    EXPECT_EQ(g.server->jelly, 7);
    EXPECT_EQ(g.server->jellyText->text, "7");
    EXPECT_EQ(g.server->silkText->text, "3");
    EXPECT_EQ(shop->premiuBoxTicketCount, 4);
    EXPECT_EQ(caching->catLayout, (std::vector<int>{2, -1, -1, -1, -1, 0}));
    EXPECT_EQ(caching->holdingCat, (std::vector<int>{0, 2}));
    ASSERT_GE(gold->goldStorageList.size(), 2u);
    // Only the tail is compared, because the list may already hold entries from before the row was
    // read.
    EXPECT_EQ(std::vector<float>(gold->goldStorageList.end() - 2, gold->goldStorageList.end()),
              (std::vector<float>{1234.0f, 5.0f}));
    EXPECT_EQ(shop->temp, (std::vector<int>{0, 3, 16, 16}));
    // The ad boxes left are the entries equal to 16: {0, 3, 16, 16} gives 2.
    EXPECT_EQ(g.server->ReturnAdEquimentBoxCount(), 2);
    EXPECT_EQ(shop->adEquipmentBoxCountText->text, "남은 횟수 x 2");  // the same day: nothing topped up
}

// The parameter is true for a new player, who gets the tutorial at the end, and false for a
// returning one.
class LoaderFinish : public testing::TestWithParam<bool> {};

// Jumps to the last step of the countdown and checks what it sets up. The charts are put in place
// by hand because the final step reads them, for example for the attendance rewards and the
// highest play-time level.
TEST_P(LoaderFinish, PadsTheToolLevelsAndHandsOverToTheGame) {
    const bool newPlayer = GetParam();
    SignedInGame g;
    Server& server = *g.server;
    LoadShippedCharts(server);
    auto* upgrades = g.game.scene().Find("Managers/UpgradeManager")->GetComponent<UpgradeManager>();
    auto* shop = g.game.scene().Find("Managers/Shop")->GetComponent<Shop>();
    // The three lists cover a short one, one longer than the padded length of 31, and an empty
    // one. {3, 1} gains 29 zeros, the 40 entries keep their length, and the empty list becomes 31
    // zeros.
    upgrades->mikeLevels = {3, 1};
    upgrades->stageLevels = std::vector<int>(40, 2);
    upgrades->donationBoxLevels = {};
    // The second entry is the free draw marker, which is why the box price must read as free
    // further down.
    shop->temp = {16, Server::FREE_DRAW_TEMP_NUM};
    server.tutorialCheck = newPlayer;
    // One reply still open, so a single ReduceCount brings the count to 0 and runs the end of
    // loading.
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

// Only the first initialisation fails, so the one that follows the reload succeeds and the player
// is signed in.
TEST(Loader, FailedInitialisationOffersTheReconnectPopupWhichReloads) {
    GameHarness game;
    game.host()->backend().FailNext("Initialize", 1);
    game.Frames(10);
    auto* server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    EXPECT_TRUE(server->serverReconnectPopup->activeSelf());
    EXPECT_FALSE(game.host()->signIn().IsSignedIn());
    game.Tap("Canvas/Title/ReconnectPopup/ReconnectButton");
    game.Frames(10);
    // The button reloads the scene, so the earlier Server pointer belongs to the old scene and
    // must be looked up again.
    server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    EXPECT_FALSE(server->serverReconnectPopup->activeSelf());
    EXPECT_TRUE(game.host()->signIn().IsSignedIn());
}

// The first-run rows are written in a transaction. When it fails, the chain stops before the first
// read, the popup comes up, and one log entry names the failed step and the error.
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
    // FailNext is given no status here, and the error text then carries 500.
    EXPECT_NE(fields["오류"].get<std::string>().find("500"), std::string::npos);
}

struct SignInRefusal {
    const char* name;
    // Makes the device's own sign-in refuse, before the backend is asked.
    bool deviceRefuses;
    // The backend call that fails once with status 401; nullptr leaves the backend working.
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
    // A second is longer than one step of the sign-in animation, so if that were still running it
    // would have replaced the line.
    game.Advance(1.0);
    EXPECT_EQ(server->serverText->text, "로그인 실패. 재접속 부탁드립니다.") << "the animation has stopped";
    EXPECT_FALSE(server->isLogin);
}

INSTANTIATE_TEST_SUITE_P(Refusals, LoaderSignIn,
                         testing::Values(SignInRefusal{"DeviceSignIn", true, nullptr},
                                         SignInRefusal{"FederationAfterAFreshDeviceSignIn", false, "FederationSignIn"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The shipped data with another published version of the app (this build is 0.1.0).
std::filesystem::path DataPublishing(const std::string& version, const std::string& type) {
    // Works on a copy, since version.json is overwritten. A leftover directory of the same name is
    // removed first, and the caller removes this one when its game is done.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-published-" + version + "-" + type);
    std::filesystem::remove_all(dir);
    std::filesystem::copy(PAWSTREET_SOURCE_DATA_DIR, dir, std::filesystem::copy_options::recursive);
    std::ofstream(dir / "backend" / "version.json") << json{{"version", version}, {"type", type}}.dump();
    return dir;
}

// Goes through the published versions in turn, each with its own data directory and a fresh game.
// Versions are compared part by part: 0.1 equals 0.1.0, while 0.10 is newer because 10 is above 1,
// although as decimals the two would be equal. Type 1 can be declined and type 2 cannot.
TEST(Loader, APublishedUpdateStopsAtItsPopupUnlessThePlayerMayDeclineIt) {
    struct Case {
        const char* published;
        const char* type;
        const char* text;  // nullptr: no popup
        bool mayDecline;
    } cases[] = {
        {"0.1", "2", nullptr, false},  // the same version, written shorter
        {"0.2", "1", "더 재밌는 게임을 위한 업데이트 준비되었습니다!", true},
        {"0.10", "2", "현재 버전에 치명적인 버그가 발생하여 업데이트 필요합니다.", false},  // 0.10 is above 0.1.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.published) + " type " + c.type);
        const auto data = DataPublishing(c.published, c.type);
        GameHarness game({.shippedData = data});
        game.Frames(10);
        auto* server = game.scene().Find("Managers/Server")->GetComponent<Server>();
        // The popup is reached through its close button, which is its child. The two are shown
        // separately: a forced update shows the popup with the button hidden.
        engine::GameObject* popup = server->updatePopupCloseButton->parent();
        EXPECT_EQ(popup->activeSelf(), c.text != nullptr);
        EXPECT_EQ(server->isLogin, c.text == nullptr);
        if (c.text) {
            EXPECT_EQ(server->updateText->text, c.text);
            EXPECT_EQ(server->updatePopupCloseButton->activeSelf(), c.mayDecline);
            // Two seconds would be ample for loading to begin, so a count still at 22 means that
            // nothing was requested.
            game.Advance(2);
            EXPECT_EQ(server->aCount, 22) << "nothing loads behind the popup";
        }
        if (c.mayDecline) {
            game.Tap("Canvas/Title/UpdatePopup/CloseButton");
            EXPECT_FALSE(popup->activeSelf());
        }
        // Without a popup, or once it is declined, start-up must run to its end. A forced update
        // is left standing at its popup.
        if (!c.text || c.mayDecline) {
            EXPECT_TRUE(game.FinishStartUp(5));
            EXPECT_TRUE(server->isLogin);
        }
        std::filesystem::remove_all(data);
    }
}

TEST(Loader, SavedTokenChainFallsBackToTheDeviceAccount) {
    GameHarness game;
    // With the device refusing, the normal sign-in ends in failure and does not sign the player in
    // ahead of the chain under test.
    game.host()->signIn().SetRefuses(true);
    game.Frames(5);
    auto* server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    server->isLogin = true;  // keep the loader out of it: only the sign-in is looked at
    game.Invoke("Server.ALoginWithSavedToken");
    std::vector<std::string> lines;
    // Looks after each frame, because the account creation line may be up for only a short time
    // before the next step replaces it.
    for (int i = 0; i < 10; ++i) {
        game.Frames(1);
        if (lines.empty() || lines.back() != server->serverText->text) lines.push_back(server->serverText->text);
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "계정 생성 중.."), lines.end());
    // The account made is the device's: its id logs in again, as id and password.
    bool loggedIn = false;
    const std::string device = engine::Device::uniqueIdentifier();
    // The reply comes in a later frame and writes to a local variable by reference, so frames must
    // run before the result is read.
    game.host()->backend().CustomLoginAsync(device, device, [&](const platform::BackendReply& r) { loggedIn = r.IsSuccess(); });
    game.Frames(2);
    EXPECT_TRUE(loggedIn);
}

}  // namespace
