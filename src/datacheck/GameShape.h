#pragma once
#include <string_view>
#include <vector>

// The indices the game reads the charts with. They live in the game's rules, not in the data,
// so the checker states them here once.
namespace datacheck::shape {

inline constexpr int kCats = 100;
inline constexpr int kLeadCat = 0;
inline constexpr int kNormalBoxFirst = 1, kNormalBoxLast = 56;    // normal boxes draw 1..56
inline constexpr int kPremiumBoxFirst = 58, kPremiumBoxLast = 98;  // premium boxes draw 58..98
inline constexpr int kCostumes = 52, kAccessories = 64;
inline constexpr int kMaps = 10;
inline constexpr int kToolsPerKind = 31;  // the income rules read stages from row 31, boxes from 62
inline constexpr int kGoldBoxMaxCount = 200;
inline constexpr int kNewPlayerGold = 300;
inline constexpr int kAttendanceCatDay = 6;  // row of the seventh day, which gives a cat
inline constexpr int kStageSlots = 6;        // cats on stage beside the lead cat

// Level_Data blocks: the row of a level is the level plus its kind's offset.
inline constexpr int kLeadLevels = 0, kNormalLevels = 11, kPremiumLevels = 17, kCostumeLevels = 28,
                     kAccessoryLevels = 39;

inline constexpr std::string_view kToolKinds[] = {"microphone", "stage", "donation box"};
inline constexpr std::string_view kToolKindsPlural[] = {"microphones", "stages", "donation boxes"};
inline constexpr std::string_view kToolIncomeColumns[] = {"Item_Upgrade_Click_Gold", "Item_Upgrade_Sec_Gold",
                                                          "Item_Upgrade_Spectator_Gold"};

// Missions: nine levels, each a fixed list of positions whose goals sit in fixed rows.
enum class MissionContent {
    TotalClearCount,
    Mic,
    Foothold,
    SupportBox,
    Cat_Have_Level,
    Costume_Have_Level,
    Accessory_Have_Level,
    BurnningSong_On,
    NyannyanMode_On,
};

struct MissionPosition {
    MissionContent content;
    int goalRow;  // the reward of position p is read from the level's first row + p instead
};

inline constexpr int kMissionLevels = 9;
inline constexpr int kDailyFirstRow = 106, kDailySlots = 6;

int MissionFirstRow(int level);                       // 1..9
std::vector<MissionPosition> MissionLayout(int level);  // position 0, the level goal, first

}  // namespace datacheck::shape
