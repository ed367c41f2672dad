#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Text.h"

class Server;
class Shop;
class CatCaching;

// One line of the statistics table: what is counted, and the count with the game's units.
struct StatisticsRow {
    std::string label;
    std::string value;
};

// The table's row objects in the statistics popup; a row with nothing to show is hidden.
struct StatisticsRowView {
    engine::GameObject* row = nullptr;
    engine::Text* label = nullptr;
    engine::Text* value = nullptr;
};

// What the player has done, counted from the game's own events and kept in a row of its own
// ("statistics"), for the statistics popup of the settings. Gold is counted in the ledger's
// base-10,000 digits so a late game's totals stay exact. Counts made before the stored row has
// been read (the first seconds of a start) are added to it once it arrives, so none is lost, and
// nothing is written before it has been read, so a stored count is never replaced by a smaller one.
class PlayStatistics : public engine::Behaviour {
public:
    static constexpr const char* kTable = "statistics";
    static constexpr float kSaveSeconds = 20;
    static constexpr int kMostRows = 12;  // Rows() of a scene with every manager wired

    int64_t taps = 0;
    std::vector<int> goldEarned{0};
    std::vector<int> goldToday{0};
    std::string goldTodayDay;  // the day (yyyy-mm-dd in the day zone) goldToday counts
    std::vector<int> bestTapGold{0};
    std::vector<int> bestSecondGold{0};
    int64_t normalBoxes = 0;
    int64_t premiumBoxes = 0;
    int64_t equipmentBoxes = 0;
    int64_t fevers = 0;
    int64_t autoClicks = 0;
    int64_t offlineRewards = 0;
    int64_t daysAttended = 0;
    bool isLoaded = false;  // the stored row has been read (or there was none)
    bool isReading = false;

    engine::GameObject* statisticsPopup = nullptr;
    std::vector<StatisticsRowView> statisticsRows;

    Server* server = nullptr;
    Shop* shop = nullptr;
    CatCaching* catCaching = nullptr;

    // Events, called where they happen.
    void CountTap(double gold);
    void CountSecondGold(double gold);
    void CountGold(double gold);
    void CountNormalBox() { ++normalBoxes; }
    void CountPremiumBox() { ++premiumBoxes; }
    void CountEquipmentBox() { ++equipmentBoxes; }
    void CountFever() { ++fevers; }
    void CountAutoClick() { ++autoClicks; }
    void CountOfflineReward() { ++offlineRewards; }
    void CountAttendanceDay() { ++daysAttended; }

    // The row's columns as stored, and taking a stored row (typed values) in.
    nlohmann::json Columns() const;
    void Load(const nlohmann::json* typedRow);

    // The popup's rows, with the game's Korean units; rows of what this scene lacks are left out.
    std::vector<StatisticsRow> Rows() const;
    void OpenStatisticsPopup();
    void CloseStatisticsPopup();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Register(engine::Registry& registry) override;

private:
    void RollToday();
    // The day (in the day zone) of the last RollToday, and its text.
    std::chrono::sys_days lastDay_{};
    std::string lastDayText_;
    void TakeBoxesFromTheShop(const nlohmann::json* row);
    void Save();
};
