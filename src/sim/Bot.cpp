#include "sim/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Mission.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "headless/HeadlessGameRun.h"
#include "platform/driver/Driver.h"
#include "platform/driver/ScriptLine.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Paths.h"
#include "platform/host/VirtualClockFile.h"

namespace sim {
namespace {

constexpr engine::Micros kStep = 16'667;
constexpr engine::Micros kFirstStart = 1'735'689'600'000'000;  // 2025-01-01 00:00 UTC
constexpr double kDay = 86'400;
constexpr int kItemsPerKind = 31;
constexpr int kFishReserve = 100;  // fish kept back from boxes and skills
constexpr int kPremiumBoxFish = 250;
constexpr int kEquipmentBoxFish = 200;
constexpr double kAdSeconds = 6;  // a rewarded video plays five seconds
constexpr double kBoxSeconds = 3;  // a box's opening, before its result shows
constexpr double kLevelShareWhileSaving = 0.05;  // of the map's price
constexpr const char* kMenu = "Canvas/Menu/Panels/";

const char* const kGrades[] = {"F", "E", "D", "C", "B", "A", "S", "SS", "SSS", "L"};

struct Tool {
    const char* name;     // what the CSV calls it
    const char* upgrade;  // the operation its upgrade button runs
};
const Tool kTools[] = {{"mic", "UpgradeManager.ClickUpgradePerClick"},
                       {"stage", "UpgradeManager.ClickUpgradeStage"},
                       {"box", "UpgradeManager.ClickUpgradeSpectatorGold"}};

double Digits(const std::vector<float>& digits) {
    double gold = 0;
    for (std::size_t i = digits.size(); i-- > 0;) gold = gold * 10000 + digits[i];
    return gold;
}

double PriceOfText(const std::string& text) {
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return -1;
    }
}

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("bot: " + why); }

}  // namespace

Bot::Bot(BotOptions options) : options_(std::move(options)), schedule_(ScheduleOf(options_.strategy)) {
    if (options_.sessionSeconds > 0) schedule_.sessionSeconds = options_.sessionSeconds;
}

Bot::~Bot() = default;

const char* Bot::CsvHeader() {
    return "strategy,seed,day,session,play_minute,clock_hour,gold,gold_per_tap,gold_per_second,bonus_per_second,cat_gold,"
           "costume_gold,map,mission_level,cats,fish,jelly,silk,tool_levels,normal_boxes,bought";
}

void Bot::StartGame() {
    const std::uint64_t seed = options_.seed * 1000 + static_cast<std::uint64_t>(session_);
    run_ = std::make_unique<headless::HeadlessGameRun>(
        headless::HeadlessGameRun::Options{{options_.dataDir, seed, kStep, kFirstStart}, options_.shippedData});
    driver_ = &run_->driver();
    m_ = run_->managers();
    if (!run_->WaitForStartUp(30)) Fail("the start-up did not finish");
    if (m_.server->tutorialCheck)
        PlayTutorial();
    else
        OpenTheStreet();
}

void Bot::StopGame() {
    driver_->Quit();
    driver_ = nullptr;
    run_.reset();
    m_ = {};
}

// The game is gone (its exit save made, its clock kept at the quit), so the time that passes now
// is time away from it: the next start continues the kept clock from this much later. Moved while
// the game still ran, the time would be play time, and the exit save would stamp its end.
void Bot::LetTheClockRun(double seconds) {
    engine::DeviceClock::Advance(engine::SecondsToMicros(std::floor(seconds)));
    platform::VirtualClockFile::Save(engine::Paths::DataDir(), engine::DeviceClock::Now(), true);
}

void Bot::Play(std::ostream& csv, bool header) {
    if (header) csv << CsvHeader() << "\n";
    const double gap = kDay / schedule_.sessionsPerDay;
    for (day_ = 1; day_ <= options_.days; ++day_) {
        for (int sitting = 0; sitting < schedule_.sessionsPerDay; ++sitting, ++session_) {
            StartGame();
            PlaySession(schedule_.sessionSeconds, csv);
            if (day_ == 3 && sitting + 1 == schedule_.sessionsPerDay && Income() > 0)
                milestones_.bonusShareDay3 = BonusPerSecond() / Income();
            // The clock runs on while the game is closed: the next sitting opens later the same
            // day, or the next day.
            StopGame();
            LetTheClockRun(gap - schedule_.sessionSeconds);
        }
    }
}

// ---------------------------------------------------------------- one sitting

// Play time is the simulated time that passes, so a second with a box's opening or an ad in it
// counts as long as it lasted; a row is written at every whole minute of the sitting.
void Bot::PlaySession(double seconds, std::ostream& csv) {
    for (double sitting = 0; sitting < seconds;) {
        const engine::Micros before = engine::DeviceClock::Now();
        PlaySecond();
        const double passed = static_cast<double>(engine::DeviceClock::Now() - before) / 1e6;
        const bool minute = std::floor((sitting + passed) / 60) > std::floor(sitting / 60);
        sitting += passed;
        played_ += passed;
        if (minute) WriteRow(csv);
        if (day_ <= 3) {
            milestones_.longestIdleStretch = std::max(milestones_.longestIdleStretch, played_ - lastEvent_);
            milestones_.longestUpgradeWait = std::max(milestones_.longestUpgradeWait, played_ - lastUpgrade_);
        }
    }
}

void Bot::PlaySecond() {
    const int tick = rounds_++;
    UseSkills();
    TapBubbles();
    bool bought = false;
    while (BuyCheapest()) bought = true;
    if (bought || tick % 15 == 0) BuyMap();
    if (tick % 20 == 0) {
        ClaimMissions();
        ClaimPlayTime();
        BuyWithFish();
        TakeAdBox();
        PlaceCats();
        UpgradeCats();
        DressCats();
    }
    // The taps of the second, spread over it; the rest of the second passes without them.
    tapDebt_ += schedule_.tapsPerSecond;
    const int taps = static_cast<int>(tapDebt_);
    tapDebt_ -= taps;
    for (int i = 0; i < taps; ++i) {
        Tap("Canvas/Main/StageTap");
        driver_->Wait(1.0 / taps);
    }
    if (taps == 0) driver_->Wait(1);
}

void Bot::Tap(const std::string& path) {
    try {
        driver_->Tap(path);
    } catch (const driver::ScriptError&) {
        // A control that is hidden now or refused: a player would simply try again later.
    }
}

bool Bot::Shown(const std::string& path) {
    try {
        return driver_->Resolve(path).ActiveInHierarchy();
    } catch (const driver::ScriptError&) {
        return false;
    }
}

void Bot::CloseRewardPopups() {
    for (int guard = 0; guard < 3 && Shown("Canvas/Overlay/RewardPopup"); ++guard) Tap("Canvas/Overlay/RewardPopup/CloseButton");
}

void Bot::Note(const std::string& what, bool progress) {
    bought_.push_back(what);
    if (progress) lastEvent_ = played_;
}

// ---------------------------------------------------------------- the first start and returns

// The tutorial, as a new player taps through it: the speech, the band name, the taps for the
// first microphone, the stage, the free box and its cat on the first slot.
void Bot::PlayTutorial() {
    TypeEffect& script = *m_.typeEffect;
    const auto tapScreen = [this] {
        Tap("@Tutorial.backGroundImage");
        driver_->Wait(0.2);
    };
    const auto tapUntil = [&](int step) {
        for (int guard = 0; guard < 60 && script.textNumber < step; ++guard) tapScreen();
    };
    tapScreen();
    tapUntil(5);
    driver_->Type("Canvas/Popups/NicknamePopup/NicknameInput", "시뮬냥" + std::to_string(options_.seed % 1000));
    driver_->Tap("Canvas/Popups/NicknamePopup/ConfirmButton");
    driver_->Wait(0.2);
    tapUntil(11);
    for (int tap = 0; tap < 400 && script.textNumber == 11; ++tap) {
        Tap("Canvas/Main/StageTap");
        driver_->Wait(1.0 / 3);
    }
    driver_->Wait(1.5);
    tapScreen();
    Tap("TutorialCanvas/SpriteMask1");
    Tap(std::string(kMenu) + "BuskingTools/ScrollView/Microphones/Item0/UpgradeButton");
    driver_->Wait(0.2);
    tapUntil(18);
    tapScreen();
    Tap("TutorialCanvas/MaskButton");
    Tap(std::string(kMenu) + "BuskingTools/Tabs/Tab2");
    Tap(std::string(kMenu) + "BuskingTools/ScrollView/Stages/Item0/UpgradeButton");
    driver_->Wait(0.2);
    tapUntil(23);
    tapScreen();
    Tap("TutorialCanvas/MaskButton");
    driver_->Wait(0.2);
    tapUntil(25);
    tapScreen();
    Tap("TutorialCanvas/MaskButton");
    driver_->Wait(2);
    Tap("Canvas/Popups/BoxResultPopup/CloseButton");
    Tap("Street/Band/Shadows/1");
    Tap("Canvas/Overlay/SelectPlace/ConfirmButton");
    driver_->Wait(0.2);
    for (int guard = 0; guard < 60 && m_.server->tutorialCheck; ++guard) tapScreen();
    if (m_.server->tutorialCheck) Fail("the tutorial did not end (step " + std::to_string(script.textNumber) + ")");
    Tap("Canvas/Popups/IntroRanking/CloseButton");
    driver_->Wait(1);
}

void Bot::OpenTheStreet() {
    Tap("Canvas/Popups/IntroRanking/CloseButton");
    driver_->Wait(0.5);
    if (Shown("Canvas/Popups/OffLineRewardPopUp")) {
        // The ad doubles the reward; the plain button is the way out when no video is loaded.
        Tap("Canvas/Popups/OffLineRewardPopUp/AdButton");
        driver_->Wait(kAdSeconds);
        Tap("Canvas/Popups/OffLineRewardPopUp/NormalButton");
        Note("offline");
        driver_->Wait(0.5);
    }
    CloseRewardPopups();
    // The day's attendance: fish, or on the box days a box that opens before the board closes.
    const int fish = m_.fishManager->fish;
    Tap("Canvas/Main/PopupButtons/Attendance");
    Tap("Canvas/Popups/AttendancePopup/ClaimButton");
    driver_->Wait(kBoxSeconds);
    const bool box = Shown("Canvas/Popups/BoxResultPopup") || Shown("Canvas/Popups/EquipmentBoxResultPopup");
    if (m_.fishManager->fish != fish || box) Note("attendance");
    CloseRewardPopups();
    Tap("Canvas/Popups/BoxResultPopup/CloseButton");
    Tap("Canvas/Popups/EquipmentBoxResultPopup/CloseButton");
    Tap("Canvas/Popups/AttendancePopup/CloseButton");
}

// ---------------------------------------------------------------- what the bot does

void Bot::UseSkills() {
    if (m_.catManager->eFieverState == CatManager::EFieverState::Ready) {
        Tap("Canvas/Main/Skills/Fever");
        Tap("Canvas/Popups/RemainingTimePopup/StartButton");
    }
    if (m_.catManager->eAutoClickState == CatManager::EAutoClickState::Ready) {
        Tap("Canvas/Main/Skills/AutoClick");
        Tap("Canvas/Popups/RemainingTimePopup/StartButton");
    }
    Tap("Canvas/Popups/RemainingTimePopup/CloseButton");
}

void Bot::TapBubbles() {
    for (std::size_t i = 0; i < m_.catCaching->crowdCats.size(); ++i) {
        const std::string path = "@CatCaching.crowdCats[" + std::to_string(i) + "]";
        if (Shown(path)) Tap("Street/Crowd/" + driver_->Resolve(path).name() + "/Bubble");
    }
    // A special cat's bubble stays up while the cat stands and would pay every tap; the bot
    // takes one reward a visit, as the game means it to.
    const bool silver = Shown("Street/Crowd/SilverCat/Bubble");
    if (silver && !silverTapped_) Tap("Street/Crowd/SilverCat/Bubble");
    silverTapped_ = silver;
    const bool gold = Shown("Street/Crowd/GoldCat/Bubble");
    if (gold && !goldTapped_) {
        const int fish = m_.fishManager->fish;
        Tap("Street/Crowd/GoldCat/Bubble");
        CloseRewardPopups();
        if (m_.fishManager->fish != fish) Note("goldcat");
    }
    goldTapped_ = gold;
}

// The cheapest level of any open tool, or a normal box when that is cheaper still; bought when
// the strategy lets it spend that much of what it holds.
bool Bot::BuyCheapest() {
    const double gold = Gold();
    const nlohmann::json& items = m_.server->buskingItemData;
    const nlohmann::json& prices = m_.server->upgradeData;
    double best = -1;
    int bestKind = -1;
    int bestItem = 0;
    const std::vector<int>* levels[] = {&m_.upgradeManager->mikeLevels, &m_.upgradeManager->stageLevels,
                                        &m_.upgradeManager->donationBoxLevels};
    for (int kind = 0; kind < 3; ++kind) {
        for (int item = 0; item < kItemsPerKind && item < static_cast<int>(levels[kind]->size()); ++item) {
            const int row = kind * kItemsPerKind + item;
            if (chart::Int(items, row, "Item_Open_Stage") > MapManager::mapLevel) continue;
            const int level = (*levels[kind])[item];
            if (level >= chart::Int(items, row, "Item_Max_Level")) continue;
            const int grade = std::clamp(chart::Int(items, row, "Item_Open_Stage"), 1, 10) - 1;
            const double price = PriceOfText(chart::Text(prices, level, std::string("Upgrade_") + kGrades[grade] + "_Gold"));
            if (price >= 0 && (best < 0 || price < best)) {
                best = price;
                bestKind = kind;
                bestItem = item;
            }
        }
    }
    // Saving for the next map, only the cheap levels are worth it: the last levels of the old
    // tools cost nearly as much as the map and pay far less.
    if (best >= 0 && SavingForMap() && best > MapPrice() * kLevelShareWhileSaving) best = -1;
    const double boxPrice =
        PriceOfText(chart::Text(prices, std::min(m_.shop->normalBoxOpenCount, Shop::GOLD_BOX_MAX_COUNT), "Upgrade_GatchaGoldUp"));
    // A player who could open the next map saves for it instead of buying boxes.
    const bool boxFirst = boxPrice >= 0 && (best < 0 || boxPrice < best) && !SavingForMap();
    if (boxFirst) best = boxPrice;
    if (best < 0 || best > gold * schedule_.spendShare) return false;
    if (boxFirst) {
        const int boxes = m_.shop->normalBoxOpenCount;
        driver_->Invoke("Shop.DrawNormalBox", {});
        driver_->Wait(kBoxSeconds);
        Tap("Canvas/Popups/BoxResultPopup/CloseButton");
        if (m_.shop->normalBoxOpenCount == boxes) return false;
        Note("normalbox", false);
        return true;
    }
    const int before = (*levels[bestKind])[bestItem];
    driver_->Invoke(kTools[bestKind].upgrade, {std::to_string(bestItem)});
    if ((*levels[bestKind])[bestItem] == before) return false;
    if (!milestones_.firstUpgrade) milestones_.firstUpgrade = played_;
    lastUpgrade_ = played_;
    Note(std::string(kTools[bestKind].name) + std::to_string(bestItem));
    return true;
}

double Bot::MapPrice() const {
    const int next = MapManager::mapLevel + 1;
    if (next > MapManager::mMaxMapLevel) return -1;
    return PriceOfText(chart::Text(m_.server->stageData, next - 1, "Stage_Open_Buy_Price"));
}

bool Bot::SavingForMap() const {
    const int next = MapManager::mapLevel + 1;
    return next <= MapManager::mMaxMapLevel && m_.mission->missionLevel >= next &&
           chart::Text(m_.server->stageData, next - 1, "Stage_Open_Buy_Type") != "Fish";
}

bool Bot::BuyMap() {
    const int next = MapManager::mapLevel + 1;
    if (next > MapManager::mMaxMapLevel || m_.mission->missionLevel < next) return false;
    const double price = MapPrice();
    const bool fish = chart::Text(m_.server->stageData, next - 1, "Stage_Open_Buy_Type") == "Fish";
    if (price < 0 || (fish ? m_.fishManager->fish : Gold()) < price) return false;
    Tap("Canvas/Main/PopupButtons/Map");
    Tap("Canvas/Popups/[Popup] Map/Pins/Pin" + std::to_string(next));
    Tap("Canvas/Popups/MapInfoPopup/Button");
    const bool opened = MapManager::mapLevel == next;
    for (int picture = 0; picture < 6 && Shown("Canvas/Overlay/CutScenePopup"); ++picture) {
        Tap("Canvas/Overlay/CutScenePopup/NextArrow");
        Tap("Canvas/Overlay/CutScenePopup/CloseButton");
    }
    driver_->Wait(2);
    Tap("Canvas/Overlay/RatingButtons/No");
    Tap("Canvas/Overlay/RatingButtons/No");
    Tap("Canvas/Popups/MapInfoPopup/CloseButton");
    Tap("Canvas/Popups/[Popup] Map/CloseButton");
    Tap("Canvas/Popups/MissionPopup/CloseButton");
    if (!opened) return false;
    milestones_.mapReached[next] = played_;
    lastUpgrade_ = played_;
    Note("map" + std::to_string(next));
    return true;
}

void Bot::ClaimMissions() {
    Tap("Canvas/Main/PopupButtons/Mission");
    if (!Shown("Canvas/Popups/MissionPopup")) return;
    const auto claim = [this](const std::string& button, const std::string& what) {
        if (!Shown(button)) return;
        const int fish = m_.fishManager->fish, jelly = m_.server->jelly, silk = m_.server->silk;
        const int level = m_.mission->missionLevel;
        Tap(button);
        CloseRewardPopups();
        if (m_.fishManager->fish != fish || m_.server->jelly != jelly || m_.server->silk != silk ||
            m_.mission->missionLevel != level)
            Note(what);
    };
    Tap("Canvas/Popups/MissionPopup/Tabs/NormalTab");
    for (int position = 1; position < 15; ++position)
        claim("@Mission.missionButton[" + std::to_string(position) + "]", "mission");
    const int level = m_.mission->missionLevel;
    claim("@Mission.missionButton[0]", "missionlevel");
    if (m_.mission->missionLevel != level) {
        milestones_.missionLevelReached[m_.mission->missionLevel] = played_;
        milestones_.missionLevelDay[m_.mission->missionLevel] = day_;
    }
    Tap("Canvas/Popups/MissionPopup/Tabs/DailyTab");
    for (int slot = 0; slot < 6; ++slot) claim("@Mission.dailyMissionButton[" + std::to_string(slot) + "]", "daily");
    Tap("Canvas/Popups/MissionPopup/CloseButton");
}

void Bot::ClaimPlayTime() {
    const int level = m_.server->connectionTimeLevel;
    Tap("Canvas/Main/PlayTime");
    Tap("Canvas/Popups/ConnectionTimePopup/ClaimButton");
    CloseRewardPopups();
    Tap("Canvas/Popups/ConnectionTimePopup/CloseButton");
    if (m_.server->connectionTimeLevel != level) Note("playtime");
}

// What a cat earns a second at its level, and what its next level would add per point of
// progress still needed (0 at its top level).
double Bot::CatGold(int cat) {
    const int level = m_.catCaching->catMap["c" + std::to_string(cat)].level;
    return chart::UInt(m_.server->levelData, m_.uIManager->ReturnTemp(true, level, cat), "Level_Gold");
}

double Bot::CatLevelWorth(int cat) {
    const UpgradeCat& record = m_.catCaching->catMap["c" + std::to_string(cat)];
    if (record.level >= chart::Int(m_.server->catData, cat, "Cat_Max_Level")) return 0;
    const nlohmann::json& levels = m_.server->levelData;
    const int row = m_.uIManager->ReturnTemp(true, record.level, cat);
    const double gain = static_cast<double>(chart::UInt(levels, row + 1, "Level_Gold")) - chart::UInt(levels, row, "Level_Gold");
    return gain / std::max(1, chart::Int(levels, row, "Level_EXP") - record.progress);
}

// The stage slots get the cats that earn most: an empty slot the best cat off stage, a taken one
// that cat when it earns more than the one standing there (the weakest goes first).
void Bot::PlaceCats() {
    CatCaching& cats = *m_.catCaching;
    const int slots = std::min<int>(m_.gaugeManager->ReturnMapCatLimit() - 1, static_cast<int>(cats.catLayout.size()));
    const auto onStage = [&cats](int cat) {
        return std::find(cats.catLayout.begin(), cats.catLayout.end(), cat) != cats.catLayout.end();
    };
    bool opened = false;
    for (int guard = 0; guard < slots; ++guard) {
        int best = -1;
        for (int cat : cats.holdingCat)
            if (cat != 0 && !onStage(cat) && (best < 0 || CatGold(cat) > CatGold(best))) best = cat;
        if (best < 0) break;
        int slot = -1;
        for (int s = 0; s < slots && slot < 0; ++s)
            if (cats.catLayout[s] < 0) slot = s;
        for (int s = 0; s < slots && slot < 0; ++s)
            if (CatGold(cats.catLayout[s]) < CatGold(best) &&
                (slot < 0 || CatGold(cats.catLayout[s]) < CatGold(cats.catLayout[slot])))
                slot = s;
        if (slot < 0) break;
        if (!opened) Tap("Canvas/Menu/Bar/WaitingRoom");
        opened = true;
        Tap(std::string(kMenu) + "[Popup]WaitingRoom/Cats/Content/Cell" + std::to_string(best));
        Tap("Canvas/Popups/CatSettingPopup/CatSettingButton");
        Tap("Street/Band/Shadows/" + std::to_string(slot));
        Tap("Canvas/Overlay/SelectPlace/ConfirmButton");
        Tap("Canvas/Overlay/SelectPlace/CancelButton");
        Tap("Canvas/Popups/CatSettingPopup/CloseButton");
        if (cats.catLayout[slot] != best) break;
        Note("place");
    }
    if (opened) Tap(std::string(kMenu) + "[Popup]WaitingRoom/CloseButton");
}

// Jelly goes, a point at a time, into the cat on stage (the lead cat too) whose next level adds
// the most gold for the points it still needs. When those are all at their top, it goes into the
// cat off stage that can grow richest (a premium cat), which takes a place once it earns more.
void Bot::UpgradeCats() {
    if (m_.server->jelly <= 0) return;
    CatCaching& cats = *m_.catCaching;
    const nlohmann::json& levels = m_.server->levelData;
    const auto topGold = [&](int cat) {
        return chart::UInt(levels, m_.uIManager->ReturnTemp(true, chart::Int(m_.server->catData, cat, "Cat_Max_Level"), cat),
                           "Level_Gold");
    };
    Tap("Canvas/Menu/Bar/WaitingRoom");
    while (m_.server->jelly > 0) {
        int best = 0;
        for (int cat : cats.catLayout)
            if (cat >= 0 && CatLevelWorth(cat) > CatLevelWorth(best)) best = cat;
        if (CatLevelWorth(best) <= 0) {
            best = -1;
            for (int cat : cats.holdingCat) {
                if (CatLevelWorth(cat) <= 0) continue;
                if (best < 0 || topGold(cat) > topGold(best) || (topGold(cat) == topGold(best) && CatGold(cat) > CatGold(best)))
                    best = cat;
            }
            if (best < 0) break;
        }
        const int jelly = m_.server->jelly;
        Tap(std::string(kMenu) + "[Popup]WaitingRoom/Cats/Content/Cell" + std::to_string(best));
        Tap("Canvas/Popups/CatSettingPopup/UpgradeButton");
        Tap("Canvas/Popups/CatSettingPopup/CloseButton");
        if (m_.server->jelly == jelly) break;
        Note("catlevel");
    }
    Tap(std::string(kMenu) + "[Popup]WaitingRoom/CloseButton");
}

int Bot::EquipmentHeld() const {
    return static_cast<int>(m_.catCaching->holdingCostume.size() + m_.catCaching->holdingAccessory.size());
}

// The free equipment box of the shop, for watching an ad, whenever it is ready.
void Bot::TakeAdBox() {
    if (m_.shop->adEquipmentBoxSec > 0) return;
    const int held = EquipmentHeld();
    const auto& temp = m_.shop->temp;
    if (std::find(temp.begin(), temp.end(), Shop::AD_EQUIMENT_NUM) == temp.end()) return;
    driver_->Invoke("Ads.UserChoseToWatchAd", {"3"});
    driver_->Wait(kAdSeconds);
    Tap("Canvas/Popups/EquipmentBoxResultPopup/CloseButton");
    CloseRewardPopups();
    if (EquipmentHeld() != held || m_.shop->adEquipmentBoxSec > 0) Note("adbox");
}

// Fish beyond a small reserve: the next map when it costs fish, else boxes, premium and equipment
// in turn.
void Bot::BuyWithFish() {
    const nlohmann::json& stages = m_.server->stageData;
    const int next = MapManager::mapLevel + 1;
    if (next <= MapManager::mMaxMapLevel && chart::Text(stages, next - 1, "Stage_Open_Buy_Type") == "Fish") return;
    const bool equipment = m_.shop->premiumBoxOpenCount > equipmentBoxes_;
    if (m_.fishManager->fish < (equipment ? kEquipmentBoxFish : kPremiumBoxFish) + kFishReserve) return;
    if (equipment) {
        const int fish = m_.fishManager->fish;
        driver_->Invoke("Shop.DrawEquipmentBox", {});
        driver_->Wait(kBoxSeconds);
        Tap("Canvas/Popups/EquipmentBoxResultPopup/CloseButton");
        if (m_.fishManager->fish != fish) {
            ++equipmentBoxes_;
            Note("equipmentbox");
        }
        return;
    }
    const int opened = m_.shop->premiumBoxOpenCount;
    driver_->Invoke("Shop.DrawPremiumBox", {});
    driver_->Wait(kBoxSeconds);
    Tap("Canvas/Popups/BoxResultPopup/CloseButton");
    if (m_.shop->premiumBoxOpenCount != opened) Note("premiumbox");
}

// Every wearer (the lead cat and the cats on stage) gets a costume and an accessory it lacks,
// from what is owned and not worn; then silk goes into the items worn.
void Bot::DressCats() {
    CatCaching& cats = *m_.catCaching;
    const std::string room = std::string(kMenu) + "WaitingRoomEquipment/";
    struct Kind {
        std::vector<int>& held;
        std::vector<int>& layout;
        const char* tab;
        const char* list;
        const char* name;
    };
    Kind kinds[] = {{cats.holdingCostume, cats.costumeLayout, "Tabs/Costume", "Costumes", "costume"},
                    {cats.holdingAccessory, cats.accessoryLayout, "Tabs/Accessory", "Accessories", "accessory"}};
    for (Kind& kind : kinds) {
        for (int wearer = 0; wearer < static_cast<int>(kind.layout.size()); ++wearer) {
            if (kind.layout[wearer] >= 0 || (wearer > 0 && cats.catLayout[wearer - 1] < 0)) continue;
            int index = -1;
            for (int i = 0; i < static_cast<int>(kind.held.size()) && index < 0; ++i)
                if (std::find(kind.layout.begin(), kind.layout.end(), kind.held[i]) == kind.layout.end()) index = i;
            if (index < 0) break;
            Tap("Canvas/Menu/Bar/WaitingRoom");
            Tap(room + kind.tab);
            Tap(room + kind.list + "/Content/Slot" + std::to_string(index) + "/Cell");
            Tap("Canvas/Popups/EquipmentSetting/WearButton");
            Tap("DressUp/Targets/" + std::to_string(wearer));
            Tap("DressUp/Canvas/ConfirmButton");
            Tap("DressUp/Canvas/CloseButton");
            Tap("Canvas/Popups/EquipmentSetting/CloseButton");
            if (kind.layout[wearer] >= 0) Note(kind.name);
        }
        for (int i = 0; i < static_cast<int>(kind.held.size()) && m_.server->silk > 0; ++i) {
            if (std::find(kind.layout.begin(), kind.layout.end(), kind.held[i]) == kind.layout.end()) continue;
            const int silk = m_.server->silk;
            Tap("Canvas/Menu/Bar/WaitingRoom");
            Tap(room + kind.tab);
            Tap(room + kind.list + "/Content/Slot" + std::to_string(i) + "/Cell");
            Tap("Canvas/Popups/EquipmentSetting/UpgradeButton");
            Tap("Canvas/Popups/EquipmentSetting/CloseButton");
            if (m_.server->silk != silk) Note("silk");
        }
    }
    Tap(std::string(kMenu) + "[Popup]WaitingRoom/CloseButton");
}

// ---------------------------------------------------------------- figures

double Bot::Gold() const { return Digits(m_.goldManager->goldStorageList); }

// The per-second gold that cats, costumes and accessories add beyond the stages.
double Bot::BonusPerSecond() const {
    return std::max(0.0, m_.goldManager->CalculateGoldPerSecond() - m_.goldManager->stageBonus);
}

// Gold a second while playing: the taps at the strategy's rate and the per-second gold.
double Bot::Income() const {
    return m_.goldManager->goldPerClick * schedule_.tapsPerSecond + m_.goldManager->CalculateGoldPerSecond();
}

void Bot::WriteRow(std::ostream& csv) {
    int toolLevels = 0;
    for (const auto* levels : {&m_.upgradeManager->mikeLevels, &m_.upgradeManager->stageLevels, &m_.upgradeManager->donationBoxLevels})
        for (int level : *levels) toolLevels += level;
    // "mic0x3 map2": what was bought or claimed, with how many times, in the order first done.
    std::vector<std::pair<std::string, int>> counted;
    for (const auto& what : bought_) {
        auto at = std::find_if(counted.begin(), counted.end(), [&what](const auto& c) { return c.first == what; });
        if (at == counted.end())
            counted.emplace_back(what, 1);
        else
            ++at->second;
    }
    bought_.clear();
    std::string bought;
    for (const auto& [what, times] : counted)
        bought += (bought.empty() ? "" : " ") + what + (times > 1 ? "x" + std::to_string(times) : "");
    char figures[256];
    std::snprintf(figures, sizeof figures, "%.0f,%.0f,%.0f,%.0f,%u,%.0f", Gold(), m_.goldManager->goldPerClick,
                  m_.goldManager->CalculateGoldPerSecond(), BonusPerSecond(), m_.goldManager->fixedGold,
                  static_cast<double>(m_.goldManager->costumeBonus));
    const double clockHours = (engine::DeviceClock::Now() - kFirstStart) / 3.6e9;
    csv << NameOf(options_.strategy) << ',' << options_.seed << ',' << day_ << ',' << session_ << ','
        << static_cast<long long>(played_ / 60) << ',' << clockHours << ',' << figures << ',' << MapManager::mapLevel << ','
        << m_.mission->missionLevel << ',' << m_.catCaching->holdingCat.size() << ',' << m_.fishManager->fish << ','
        << m_.server->jelly << ',' << m_.server->silk << ',' << toolLevels << ',' << m_.shop->normalBoxOpenCount << ','
        << bought << "\n";
}

}  // namespace sim
