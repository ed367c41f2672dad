#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/scene/GameManagers.h"
#include "sim/Strategy.h"

namespace driver {
class Driver;
}
namespace headless {
class HeadlessGameRun;
}

namespace sim {

struct BotOptions {
    Strategy strategy = Strategy::Active;
    std::uint64_t seed = 1;
    int days = 1;
    // Cuts every sitting short (tests); 0 keeps the strategy's own length.
    double sessionSeconds = 0;
    std::filesystem::path dataDir;      // the player's own, made afresh
    std::filesystem::path shippedData;  // charts/, text/, backend/
};

// What a bot reached and when, in seconds of play (the game open) since its first start.
struct Milestones {
    std::optional<double> firstUpgrade;            // the first tool level paid with gold
    std::map<int, double> mapReached;              // map number -> play seconds
    std::map<int, double> missionLevelReached;     // mission level -> play seconds
    std::map<int, int> missionLevelDay;            // mission level -> day (1-based)
    double longestIdleStretch = 0;                 // the first three days: nothing bought (but boxes), claimed or unlocked
    double longestUpgradeWait = 0;                 // the first three days: no tool level and no map bought
    double bonusShareDay3 = 0;                     // cats, costumes, accessories: share of income at the end of day 3
};

// One simulated player on the real headless game: it starts the game, plays its sittings through
// the driver (taps on the scene's controls, the scene's own operations), quits, and lets the
// clock run while the game is closed. It writes one CSV row per minute of play.
class Bot {
public:
    explicit Bot(BotOptions options);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Plays every day; writes the minute rows (after the header, when `header`) to `csv`.
    void Play(std::ostream& csv, bool header = true);
    const Milestones& milestones() const { return milestones_; }
    static const char* CsvHeader();

    // The game of the current sitting (tests look at its state); null between sittings.
    driver::Driver* driver() { return driver_; }
    const GameManagers& managers() const { return m_; }
    // Starts the game (first sitting or a return) and finishes the start-up; StopGame quits it.
    void StartGame();
    void StopGame();
    // Plays `seconds` of one sitting, writing a row at every whole minute of play.
    void PlaySession(double seconds, std::ostream& csv);

private:
    void LetTheClockRun(double seconds);  // between sittings, with the game closed
    void PlayTutorial();
    void OpenTheStreet();  // the returning player's popups: rankings, offline reward, attendance
    void PlaySecond();
    void Tap(const std::string& path);  // a tap that may be refused (a hidden control, a notice)
    bool Shown(const std::string& path);
    void CloseRewardPopups();
    void UseSkills();
    void TapBubbles();
    bool BuyCheapest();
    bool BuyMap();
    void ClaimMissions();
    void ClaimPlayTime();
    void PlaceCats();
    void UpgradeCats();
    double CatGold(int cat);
    double CatLevelWorth(int cat);
    void BuyWithFish();
    void TakeAdBox();
    void DressCats();
    int EquipmentHeld() const;
    // Something bought, claimed or unlocked this minute; `progress` false for what is always
    // there to buy (normal boxes), which does not end a stretch of waiting.
    void Note(const std::string& what, bool progress = true);
    bool SavingForMap() const;
    double MapPrice() const;  // of the next map, in its own currency; -1 past the last
    void WriteRow(std::ostream& csv);
    double Gold() const;
    double BonusPerSecond() const;
    double Income() const;

    BotOptions options_;
    Schedule schedule_;
    std::unique_ptr<headless::HeadlessGameRun> run_;
    driver::Driver* driver_ = nullptr;  // the run's, while a sitting lasts
    GameManagers m_;
    Milestones milestones_;
    int session_ = 0;
    int day_ = 1;
    double played_ = 0;       // seconds of play since the first start
    double lastEvent_ = 0;    // play seconds of the last thing bought, claimed or unlocked
    double lastUpgrade_ = 0;  // ... of the last tool level or map
    double tapDebt_ = 0;      // taps owed to the tap rate
    int rounds_ = 0;          // rounds of PlaySecond, a second of play each (and what it waits for)
    int equipmentBoxes_ = 0;  // bought with fish
    bool silverTapped_ = false, goldTapped_ = false;  // this visit's special cat is paid
    std::vector<std::string> bought_;  // this minute's purchases and claims
};

}  // namespace sim
