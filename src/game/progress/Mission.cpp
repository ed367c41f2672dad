/*
 * Runs the level missions and the daily missions: it reads goals from the mission table, compares
 * them with progress, updates the rows on screen and pays claimed rewards. SetMission builds the
 * lists; the Check and Add methods then move one bar and whiten its button at the goal;
 * CheckMissionClear and ClearDailyMission take the claims. In missionClear and dailyMissionClear,
 * entry 0 is a running count of claims, while a later entry holds 1 once its mission is claimed.
 * Claiming row 0 of the level list starts the next level. ReturnMissionListIndex must run just
 * before AddMissionCount, which reads the temp it leaves.
 */
#include "game/progress/Mission.h"

#include "game/cats/CatCaching.h"
#include "game/cats/UIManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/MissionButton.h"
#include "game/progress/MissionTable.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/Registry.h"

namespace {

using Content = Mission::EMissionContent;
using Daily = Mission::EDailyMissionContent;

// Goal and reward of a daily slot share one row, this number plus the slot, so the slots use rows
// 106 to 111 and slot 2 reads row 108.
constexpr int kDailyFirstRow = 106;
// Slot 0 stands for the total of claimed daily missions, slots 1 to 5 for the missions themselves.
constexpr int kDailySlots = 6;

// These kinds can fill several rows of one level, each naming its own tool in Mission_Type02, so
// they need an order number besides the kind to find their row.
bool IsTool(Content content) {
    return content == Content::Mic || content == Content::Foothold || content == Content::SupportBox;
}

// An index outside the list reads as 0, which callers take as level 0 or not claimed. An empty
// missionClear therefore behaves like a level with no claims yet.
int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}

// Gives null for an index outside the list, so callers test the pointer and a scene with fewer
// widgets than missions just skips the rest. Lists without an entry for row 0 are read with
// position - 1, and the resulting -1 also ends up as null.
template <typename T>
T* Item(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

void Show(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Counts records at or above the level: with levels 1, 3 and 5 and a minimum of 3 the result is 2.
template <typename Map>
int CountAtLeast(const Map& collection, int level) {
    int count = 0;
    for (const auto& [key, record] : collection)
        if (record.level >= level) ++count;
    return count;
}

}  // namespace

// --- the list of the current level

int Mission::ReturnTotalIndex(int level) { return missiontable::FirstRow(level); }

// Returned by reference because SetMissionList fills the list through it. Any kind other than
// Foothold and SupportBox gets the mic list, so callers make sure they hold a tool kind first.
std::vector<int>& Mission::ToolRows(EMissionContent content) {
    if (content == EMissionContent::Foothold) return missionStageIndexs;
    if (content == EMissionContent::SupportBox) return missionDonationBoxIndexs;
    return missionMicIndexs;
}

// Finds the mission table row of a goal in the current level. Tool kinds are looked up in the
// lists SetMissionList fills, so that must have run for this level; indexOrder picks among several
// rows of one kind and is ignored for the rest. A kind the level lacks gives 0, which is also a
// real row number, so callers check that the kind is listed where it matters.
int Mission::GoalRow(EMissionContent content, int indexOrder) {
    if (content == EMissionContent::TotalClearCount) return ReturnTotalIndex(missionLevel);
    if (IsTool(content)) return At(ToolRows(content), indexOrder);
    for (const auto& entry : missiontable::Level(missionLevel))
        if (entry.content == content) return entry.row;
    return 0;
}

// Past the last level there is no total row to read, so the total's goal is 0 there.
int Mission::LoadGoalCount(EMissionContent content, int indexOrder) {
    if (content == EMissionContent::TotalClearCount && missionLevel > maxMissionLevel) return 0;
    return chart::Int(server->missionData, GoalRow(content, indexOrder), "Mission_Count");
}

// The reward follows the list position, not the goal's row: at levels 3 and 4 the cat and skill
// rows pay the amounts of the neighbouring rows.
int Mission::LoadReward(int position) {
    return chart::Int(server->missionData, ReturnTotalIndex(missionLevel) + position, "Mission_Give_Count");
}

// Without an upgradeManager, or for a tool number its list doesn't reach, the level counts as 0
// and the goal simply stays open.
int Mission::ToolLevel(EMissionContent content, int tool) const {
    if (!upgradeManager) return 0;
    if (content == EMissionContent::Foothold) return At(upgradeManager->stageLevels, tool);
    if (content == EMissionContent::SupportBox) return At(upgradeManager->donationBoxLevels, tool);
    return At(upgradeManager->mikeLevels, tool);
}

// For these kinds Mission_Type02 is the lowest level that counts, while Mission_Count is how many
// such items are needed. A minimum of 3 and a goal of 5 ask for five items of level 3 or more.
int Mission::HaveLevelCount(EMissionContent content) {
    if (!catCaching) return 0;
    const int minLevel = chart::Int(server->missionData, GoalRow(content, 0), "Mission_Type02");
    if (content == EMissionContent::Costume_Have_Level) return CountAtLeast(catCaching->costumeMap, minLevel);
    if (content == EMissionContent::Accessory_Have_Level) return CountAtLeast(catCaching->accessoryMap, minLevel);
    return CountAtLeast(catCaching->catMap, minLevel);
}

// Gives the present progress of a mission, in the same unit as its goal. Tool levels and
// collections are read live, so a new level can begin with some of its goals already met; the
// fever and auto-click counts restart with each level.
int Mission::CountedValue(EMissionContent content, int indexOrder) {
    switch (content) {
        case EMissionContent::TotalClearCount: return At(missionClear, 0);
        case EMissionContent::Mic:
        case EMissionContent::Foothold:
        case EMissionContent::SupportBox:
            // For a tool row Mission_Type02 is the tool's number, not a level, and the level
            // reached is what gets compared with the goal.
            return ToolLevel(content, chart::Int(server->missionData, GoalRow(content, indexOrder), "Mission_Type02"));
        case EMissionContent::Cat_Have_Level:
        case EMissionContent::Costume_Have_Level:
        case EMissionContent::Accessory_Have_Level: return HaveLevelCount(content);
        case EMissionContent::BurnningSong_On: return feverTimeCount;
        case EMissionContent::NyannyanMode_On: return autoClickCount;
    }
    return 0;
}

// Builds the row's text from its kind and numbers. A cat mission with Mission_Type02 at 3 and a
// goal of 5 reads "3성 이상 고양이 5마리 보유". The Foothold and SupportBox titles need upgradeManager to be
// set.
std::string Mission::MissionTitle(EMissionContent content, int indexOrder, int goal) {
    const std::string g = std::to_string(goal);
    const auto typeValue = [&] {
        return std::to_string(chart::Int(server->missionData, GoalRow(content, indexOrder), "Mission_Type02"));
    };
    // Mics, stages and donation boxes share one item table, each group starting at its own row. A
    // tool's name is at its number plus the group's start: tool 2 in a group starting at row 10 is
    // row 12.
    const auto toolName = [&](int firstRow) {
        const int tool = chart::Int(server->missionData, GoalRow(content, indexOrder), "Mission_Type02");
        return chart::Text(server->buskingItemData, tool + firstRow, "Item_Name") + " " + g + "Lv 달성";
    };
    switch (content) {
        case EMissionContent::TotalClearCount:
            return missionLevel > maxMissionLevel ? "완료!" : "모든 미션을 완료해냥!";
        case EMissionContent::Mic: return toolName(0);
        case EMissionContent::Foothold:
            return toolName(upgradeManager->ReturnBuskingItemIndex(UpgradeManager::EBuskingTool::Stage));
        case EMissionContent::SupportBox:
            return toolName(upgradeManager->ReturnBuskingItemIndex(UpgradeManager::EBuskingTool::DonationBox));
        case EMissionContent::Cat_Have_Level: return typeValue() + "성 이상 고양이 " + g + "마리 보유";
        case EMissionContent::Costume_Have_Level: return typeValue() + "성 이상 코스튬 " + g + "개 보유";
        case EMissionContent::Accessory_Have_Level: return typeValue() + "성 이상 액세서리 " + g + "개 보유";
        case EMissionContent::BurnningSong_On: return "열창타임 " + g + "회 발동";
        case EMissionContent::NyannyanMode_On: return "냥냥모드 " + g + "회 발동";
    }
    return {};
}

// Tools show their own icon, picked by tool number; the other kinds take a fixed entry of
// missionSprite. Note that accessories are entry 3 and costumes entry 4, the reverse of the order
// used here. A list that is too short gives a default SpriteId, as does the total, which has no
// icon.
engine::SpriteId Mission::MissionPicture(EMissionContent content, int indexOrder) {
    const auto pick = [](const std::vector<engine::SpriteId>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : engine::SpriteId{};
    };
    const int tool = chart::Int(server->missionData, GoalRow(content, indexOrder), "Mission_Type02");
    switch (content) {
        case EMissionContent::Mic: return pick(upgradeManager->micIcons, tool);
        case EMissionContent::Foothold: return pick(upgradeManager->catStages, tool);
        case EMissionContent::SupportBox: return pick(upgradeManager->donationBoxs, tool);
        case EMissionContent::Cat_Have_Level: return pick(missionSprite, 2);
        case EMissionContent::Costume_Have_Level: return pick(missionSprite, 4);
        case EMissionContent::Accessory_Have_Level: return pick(missionSprite, 3);
        case EMissionContent::BurnningSong_On: return pick(missionSprite, 0);
        case EMissionContent::NyannyanMode_On: return pick(missionSprite, 1);
        case EMissionContent::TotalClearCount: break;
    }
    return {};
}

// Rebuilds the list of the current level in two passes. The first collects the tool rows, because
// the second already needs them: CountedValue reaches GoalRow, which looks a tool's row up in
// those lists. missionClear is deliberately not emptied, so claims already made survive a rebuild.
void Mission::SetMissionList() {
    missionMicIndexs.clear();
    missionStageIndexs.clear();
    missionDonationBoxIndexs.clear();
    missionListIndex.clear();
    const auto& level = missiontable::Level(missionLevel);
    for (const auto& entry : level)
        if (IsTool(entry.content)) ToolRows(entry.content).push_back(entry.row);

    std::vector<int> toolOrder(3, 0);
    for (int p = 0; p < static_cast<int>(level.size()); ++p) {
        const EMissionContent content = level[static_cast<std::size_t>(p)].content;
        int indexOrder = 0;
        // Numbers the tools of one kind in list order, matching the order their rows were
        // collected in: Mic, Mic, Foothold get 0, 1, 0. Subtracting 1 relies on the three tool
        // kinds having the enum values 1 to 3.
        if (IsTool(content)) indexOrder = toolOrder[static_cast<std::size_t>(static_cast<int>(content) - 1)]++;
        SetMissionList(p, content, CountedValue(content, indexOrder), indexOrder);
    }
}

// Fills one row of the list. It must be called in ascending position from an empty
// missionListIndex, since it appends the name there and the length of that list decides whether
// missionClear needs another entry.
void Mission::SetMissionList(int position, EMissionContent content, int value, int indexOrder) {
    missionListIndex.push_back(missiontable::Name(content));
    // Adds an unclaimed entry only where none exists yet; an entry already there keeps its value.
    if (missionClear.size() < missionListIndex.size()) missionClear.push_back(0);
    const int goal = LoadGoalCount(content, indexOrder);
    if (auto* bar = Item(missionSlider, position)) missionbutton::SetBar(*bar, value, goal);
    // Entry 0 of missionClear is a count and not a claimed flag, so position 0 is exempt from the
    // second test. With 3 of 3 missions claimed the total must light up although its entry is 3.
    if (value >= goal && (position == 0 || At(missionClear, position) == 0)) {
        if (auto* button = Item(missionButton, position)) missionbutton::SetWhite(*button);
        ActiveNormalMissionNewIcon();
        // This changes only where the row is drawn. The index in missionList, and so the position
        // used everywhere else, stays the same.
        if (auto* row = Item(missionList, position)) row->SetAsFirstSibling();
    }
    if (auto* name = Item(missionName, position)) name->text = MissionTitle(content, indexOrder, goal);
    if (content == EMissionContent::TotalClearCount) {
        // The total's goal also sets how many rows are visible: a goal of 5 shows rows 0 to 5, the
        // total and five missions, and hides the rest.
        for (int i = 0; i < static_cast<int>(missionList.size()); ++i) Show(missionList[static_cast<std::size_t>(i)], i <= goal);
    } else if (auto* icon = Item(missionIcons, position - 1)) {
        icon->sprite = MissionPicture(content, indexOrder);
    }
}

// Works through missionListIndex, so it has to follow SetMissionList. Claimed missions sink to the
// bottom with their completion cover on; the others show their reward.
void Mission::SetMissionReward() {
    for (int p = 0; p < static_cast<int>(missionListIndex.size()); ++p) {
        engine::Button* button = Item(missionButton, p);
        if (!button) continue;
        // Row 0 is left out because a count of 1 there means one claim made, not a claimed total.
        if (p >= 1 && At(missionClear, p) == 1) {
            missionbutton::SetClaimed(*button);
            if (auto* row = Item(missionList, p)) row->SetAsLastSibling();
            Show(Item(missionCompletionBG, p - 1), true);
        } else {
            missionbutton::SetRewardLabel(*button, LoadReward(p));
        }
    }
}

// Sets up both mission groups from the stored state. Past the last level the level rows are hidden
// and the list is not built, but the daily missions still run.
void Mission::SetMission() {
    if (missionLevel > maxMissionLevel) {
        if (levelText) levelText->text = "미션";
        for (auto* row : missionList) Show(row, false);
    } else {
        SetMissionList();
        if (levelText) levelText->text = std::to_string(missionLevel) + "단계 미션";
        SetMissionReward();
        // Entries beyond the list are dropped, so missionClear ends up exactly as long as the
        // level's mission list and its size can serve as the range check for claims.
        if (missionClear.size() > missionListIndex.size()) missionClear.resize(missionListIndex.size());
    }
    SetDailyMission();
}

void Mission::StartMission() { SetMission(); }

void Mission::CheckMaxLevel() { Show(Item(missionList, 0), missionLevel <= maxMissionLevel); }

// --- progress

int Mission::ReturnMissionListIndex(EMissionContent content, int tool) {
    const std::string name = missiontable::Name(content);
    int first = -1;
    for (int p = 0; p < static_cast<int>(missionListIndex.size()); ++p)
        if (missionListIndex[static_cast<std::size_t>(p)] == name) {
            first = p;
            break;
        }
    // AddMissionCount reads temp after this call to find the goal, so it must go back to 0 for
    // kinds without an order. A tool that no row names also leaves 0 and yields the first position
    // of its kind, which is why CheckToolMission tests for the name first.
    temp = 0;
    if (first < 0 || !IsTool(content)) return first;
    const auto& rows = ToolRows(content);
    for (int k = 0; k < static_cast<int>(rows.size()); ++k)
        if (chart::Int(server->missionData, rows[static_cast<std::size_t>(k)], "Mission_Type02") == tool) {
            temp = k;
            break;
        }
    return first + temp;
}

// Moves one bar to the given value and marks the mission when its goal is reached. The value is
// the whole progress, not a step to add. A position of -1, as returned for a kind not in the
// level, changes nothing, and neither does a claimed mission.
void Mission::AddMissionCount(int position, EMissionContent content, int value) {
    if (missionLevel > maxMissionLevel) return;
    if (position < 0 || position >= static_cast<int>(missionClear.size()) || At(missionClear, position) != 0) return;
    // For tools temp must still belong to this position, so no other position lookup may come
    // between ReturnMissionListIndex and this call.
    const int goal = LoadGoalCount(content, temp);
    if (auto* bar = Item(missionSlider, position)) missionbutton::SetBar(*bar, value, goal);
    engine::Button* button = Item(missionButton, position);
    // A white button has already been counted as a new mark. Without this test each further
    // upgrade past the goal would add another mark for the same mission, while its claim takes off
    // just one.
    if (value >= goal && button && !missionbutton::IsWhite(*button)) {
        missionbutton::SetWhite(*button);
        ActiveNormalMissionNewIcon();
        if (auto* row = Item(missionList, position)) row->SetAsFirstSibling();
    }
}

// Upgrading a tool that no mission of this level names must stop here; otherwise the lookup would
// fall back to the first mission of the kind and put this tool's level on another tool's bar.
void Mission::CheckToolMission(EMissionContent content, int tool) {
    bool named = false;  // does a row of this kind name the tool?
    for (int row : ToolRows(content))
        if (chart::Int(server->missionData, row, "Mission_Type02") == tool) named = true;
    if (!named) return;
    const int position = ReturnMissionListIndex(content, tool);
    AddMissionCount(position, content, ToolLevel(content, tool));
}

void Mission::CheckMicUpgradeMission(int tool) { CheckToolMission(EMissionContent::Mic, tool); }
void Mission::CheckStageUpgradeMission(int tool) { CheckToolMission(EMissionContent::Foothold, tool); }
void Mission::CheckDonationBoxUpgradeMission(int tool) { CheckToolMission(EMissionContent::SupportBox, tool); }

// Stops before the collection is counted when the level lacks this kind, as GoalRow would then
// give row 0 and a minimum level from an unrelated mission.
void Mission::CheckHaveLevelMission(EMissionContent content) {
    const int position = ReturnMissionListIndex(content, 0);
    if (position < 0) return;
    AddMissionCount(position, content, HaveLevelCount(content));
}

void Mission::CheckCatHaveLevelMission() { CheckHaveLevelMission(EMissionContent::Cat_Have_Level); }
void Mission::CheckCostumeHaveLevelMission() { CheckHaveLevelMission(EMissionContent::Costume_Have_Level); }
void Mission::CheckAccHaveLevelMission() { CheckHaveLevelMission(EMissionContent::Accessory_Have_Level); }

// The level count rises even when the level has no such mission, while the daily counter is passed
// by reference and raised by the callee, which stops once slot 2 is claimed. The save comes last,
// after both counts have changed.
void Mission::AddFeverTimeCount() {
    ++feverTimeCount;
    AddMissionCount(ReturnMissionListIndex(EMissionContent::BurnningSong_On, 0), EMissionContent::BurnningSong_On,
                    feverTimeCount);
    AddDailyMissionClearCount(2, EDailyMissionContent::DailyFeverTimeActivation, dailyFeverTimeCount);
    server->ASaveFeverCount();
}

// Works like AddFeverTimeCount, with daily slot 3 and its own counter and save.
void Mission::AddAutoClickCount() {
    ++autoClickCount;
    AddMissionCount(ReturnMissionListIndex(EMissionContent::NyannyanMode_On, 0), EMissionContent::NyannyanMode_On,
                    autoClickCount);
    AddDailyMissionClearCount(3, EDailyMissionContent::DailyAutoClickActivation, dailyAutoClickCount);
    server->ASaveAutoClickCount();
}

// --- claiming

void Mission::CheckMissionClear(int n) {
    engine::Slider* bar = Item(missionSlider, n);
    if (!bar || bar->value() < bar->maxValue()) return;
    if (n == 0) {
        ClickMission_0();
    } else if (n < static_cast<int>(missionClear.size()) && At(missionClear, n) == 0) {
        CheckNormalMissionClaer(n);
    }
}

// Counts one more claim toward the total and lights row 0 when the goal is reached. With a goal of
// 5, the fifth claim takes the count from 4 to 5 and adds a new mark for the total.
void Mission::AddTotalClearCount() {
    if (missionClear.empty()) missionClear.push_back(0);
    ++missionClear[0];
    const int goal = LoadGoalCount(EMissionContent::TotalClearCount, 0);
    if (auto* bar = Item(missionSlider, 0)) missionbutton::SetBar(*bar, missionClear[0], goal);
    if (missionClear[0] >= goal) {
        if (auto* button = Item(missionButton, 0)) missionbutton::SetWhite(*button);
        ActiveNormalMissionNewIcon();
        Show(MissionNewIcon, true);
    }
}

// Claims one mission, pays its reward and moves its row to the bottom. It checks only the range;
// the full bar and the unclaimed flag are tested by CheckMissionClear beforehand.
void Mission::CheckNormalMissionClaer(int n) {
    // A claim is of one of the listed missions; any other number changes nothing.
    if (n < 0 || static_cast<std::size_t>(n) >= missionClear.size()) return;
    // Has to come before missionNewCount is lowered. If this claim completes the total, the count
    // goes from 1 to 2 and back to 1, so the icon stays on for the total's reward.
    AddTotalClearCount();
    missionClear[static_cast<std::size_t>(n)] = 1;
    engine::Button* button = Item(missionButton, n);
    if (button) missionbutton::SetClaimed(*button);
    // The level moves on only when row 0 is claimed, so the reward is still read from the level
    // this mission belongs to.
    server->AddFish(LoadReward(n), false, false, true);
    soundManger->PlayFullGetSound();
    if (auto* row = Item(missionList, n)) row->SetAsLastSibling();
    --missionNewCount;
    --uIManager->MenuNewIconCount;
    CheckNormalMissionNewIcon();
    server->ASaveMissionClear();
    Show(Item(missionCompletionBG, n - 1), true);
}

void Mission::ClickMission_0() {
    // Past the last level the goal reads 0, so without this guard a stray call would pay row 0's
    // reward again.
    if (missionLevel > maxMissionLevel) return;
    if (At(missionClear, 0) < LoadGoalCount(EMissionContent::TotalClearCount, 0)) return;
    // Read before IncreaseMissionLevel, which changes missionLevel; afterwards the same lookup
    // would give the next level's reward.
    const int reward = chart::Int(server->missionData, ReturnTotalIndex(missionLevel), "Mission_Give_Count");
    IncreaseMissionLevel();
    // Removes just the mark of the claimed total. The new level may already have added marks for
    // goals that were met from the start, and those must remain counted.
    --missionNewCount;
    if (missionNewCount <= 0) Show(MissionNewIcon, false);
    server->AddFish(reward, false, false, true);
    soundManger->PlayFullGetSound();
    --uIManager->MenuNewIconCount;
    CheckNormalMissionNewIcon();
}

// Ends the current level: announces the new place, advances missionLevel, clears the level's
// progress, builds the next list and then saves. At the last level it still advances once, to one
// past maxMissionLevel, which is the state the other methods take as all missions done.
void Mission::IncreaseMissionLevel() {
    if (missionLevel > maxMissionLevel) return;
    for (auto* icon : mapNewIcon) Show(icon, true);
    // The stage name is read with the level number from before the increase, so finishing level 3
    // announces row 3 of the stage table. The text sits in the toast's child 1, and each step is
    // skipped if its object isn't there.
    if (engine::GameObject* toast = Item(mapNewIcon, 1)) {
        if (engine::GameObject* label = toast->GetChild(1))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = "새로운 연주 장소로\n'" + chart::Text(server->stageData, missionLevel, "Stage_Name") +
                             "'이 오픈 되었다냥";
        uIManager->RemoveObjectTimer(toast);
    }
    ++missionLevel;
    soundManger->PlayFullGetSound();
    // Done before the list is rebuilt, because SetMissionList only ever whitens a button and would
    // leave the total of the finished level lit.
    if (auto* button = Item(missionButton, 0)) missionbutton::SetGrey(*button);
    if (levelText)
        levelText->text = missionLevel > maxMissionLevel ? "미션" : std::to_string(missionLevel) + "단계 미션";
    // missionClear must be emptied before SetMissionList runs, since that keeps existing entries
    // and would carry the old claims into the new level.
    missionListIndex.clear();
    missionClear.clear();
    feverTimeCount = 0;
    autoClickCount = 0;
    if (missionLevel <= maxMissionLevel) {
        SetMissionList();
    } else {
        for (auto* row : missionList) Show(row, false);
    }
    // The save and the map update follow the increase and the rebuild, so both work with the new
    // level.
    server->ASaveMissionList();
    mapManager->SetLevel(missionLevel);
    // Past the last level missionListIndex is empty and nothing happens here. Otherwise, sending
    // each row to the end in ascending position puts the listed rows back in list order after the
    // moves made in the old level.
    for (int p = 0; p < static_cast<int>(missionListIndex.size()); ++p) {
        if (auto* button = Item(missionButton, p)) missionbutton::SetUnclaimed(*button, LoadReward(p));
        if (auto* row = Item(missionList, p)) row->SetAsLastSibling();
    }
    for (auto* done : missionCompletionBG) Show(done, false);
}

// --- new marks

void Mission::ActiveNormalMissionNewIcon() {
    Show(MissionNewIcon, true);
    Show(normalMissionNewIcon, true);
    ++missionNewCount;
    uIManager->ActiveMenuNewIcon();
}

// Does nothing while a level mission is still waiting, so the menu and the shared icon are looked
// at again only after the last one is claimed.
void Mission::CheckNormalMissionNewIcon() {
    if (missionNewCount > 0) return;
    Show(normalMissionNewIcon, false);
    uIManager->CheckMenuNewIconCount();
    CheckMissionNewCount();
}

// MissionNewIcon is shared by both groups: with 0 level marks and 2 daily marks it stays on.
void Mission::CheckMissionNewCount() {
    if (missionNewCount <= 0 && dailyMissionNewCount <= 0) Show(MissionNewIcon, false);
}

// --- daily missions

int& Mission::DailyCounter(int slot) {
    switch (slot) {
        case 1: return dailyClickCount;
        case 2: return dailyFeverTimeCount;
        case 3: return dailyAutoClickCount;
        case 4: return dailySilverCatClickCount;
        default: return dailyGoldCatClickCount;
    }
}

// The enum value is used as the slot number, so the order of the kinds must match the order of the
// table rows from kDailyFirstRow on.
int Mission::LoadDailyGoalCount(EDailyMissionContent kind) {
    return chart::Int(server->missionData, kDailyFirstRow + static_cast<int>(kind), "Mission_Count");
}

int Mission::LoadDailyReward(int slot) {
    return chart::Int(server->missionData, kDailyFirstRow + slot, "Mission_Give_Count");
}

std::string Mission::ReturnDailyRewardType(int slot) {
    return chart::Text(server->missionData, kDailyFirstRow + slot, "Mission_Give_Type");
}

// Draws the daily rows from the stored counters and flags in two passes, first bars and new marks,
// then buttons and rewards, and last corrects slot 0 if its reward has already been paid.
void Mission::SetDailyMission() {
    // A stored list shorter than the six slots would leave claims without a place to go.
    if (dailyMissionClear.size() < kDailySlots) dailyMissionClear.resize(kDailySlots, 0);
    static const char* const kExplain[] = {"", "터치 {0}회 하기", "열창모드 {0}회 발동", "냥냥모드 {0}회 발동",
                                           "실버 고양이 보상 {0}번 획득", "골드 고양이 보상 {0}번 획득"};
    for (int s = 0; s < kDailySlots; ++s) {
        const int goal = LoadDailyGoalCount(static_cast<EDailyMissionContent>(s));
        // For slot 0 the progress is the number of claims. As in the level list, its entry is no
        // claimed flag, so the test below leaves it out.
        const int value = s == 0 ? dailyMissionClear[0] : DailyCounter(s);
        if (auto* bar = Item(dailyMissionSlider, s)) missionbutton::SetBar(*bar, value, goal);
        if (value >= goal && (s == 0 || dailyMissionClear[static_cast<std::size_t>(s)] == 0)) {
            if (auto* button = Item(dailyMissionButton, s)) missionbutton::SetWhite(*button);
            ActiveDailyMissionNewIcon();
        }
        if (s == 0) continue;
        if (auto* explain = Item(dailyMissionExplain, s)) {
            std::string text = kExplain[s];
            // The placeholder must be in the text: without it find would return npos and replace
            // would throw std::out_of_range. With a goal of 10, slot 1 reads "터치 10회 하기".
            text.replace(text.find("{0}"), 3, std::to_string(goal));
            explain->text = text;
        }
    }
    for (int s = 0; s < kDailySlots; ++s) {
        engine::Button* button = Item(dailyMissionButton, s);
        if (!button) continue;
        if (s != 0 && dailyMissionClear[static_cast<std::size_t>(s)] == 1) {
            missionbutton::SetClaimed(*button);
            Show(Item(dailyMissionCompletionBG, s - 1), true);
        } else {
            missionbutton::SetRewardLabel(*button, LoadDailyReward(s));
        }
        missionbutton::SetRewardKind(*button, ReturnDailyRewardType(s));
    }
    // A value of 6 means the total reward was already paid. With a goal of 5, the first loop has
    // whitened the button and added a mark for it, so both are undone here, and the label is set
    // from the goal twice so that it doesn't show the 6.
    if (dailyMissionClear[0] >= 6) {
        const int goal = LoadDailyGoalCount(EDailyMissionContent::DailyMissionClear);
        if (auto* button = Item(dailyMissionButton, 0)) missionbutton::SetClaimed(*button);
        if (auto* bar = Item(dailyMissionSlider, 0)) missionbutton::SetBarLabel(*bar, goal, goal);
        --dailyMissionNewCount;
        --uIManager->MenuNewIconCount;
        CheckDailyMissionNewIcon();
    }
}

// Puts every daily button and cover back to its unclaimed look, then lets SetDailyMission draw the
// state on top. It resets no counter or flag itself, so the values for the new set must be in
// place before the call.
void Mission::ShowNewDailyMissions() {
    for (int s = 0; s < kDailySlots; ++s) {
        if (auto* button = Item(dailyMissionButton, s)) {
            missionbutton::SetGrey(*button);
            missionbutton::SetUnclaimed(*button, LoadDailyReward(s));
        }
        if (s > 0) Show(Item(dailyMissionCompletionBG, s - 1), false);
    }
    SetDailyMission();
}

// Adds one to a daily counter, held by reference, until the slot is claimed. Between reaching the
// goal and the claim it keeps rising, and the white button keeps the new mark from being added
// twice.
void Mission::AddDailyMissionClearCount(int slot, EDailyMissionContent kind, int& counter) {
    const int goal = LoadDailyGoalCount(kind);
    if (slot < 0 || slot >= static_cast<int>(dailyMissionClear.size())) return;
    if (dailyMissionClear[static_cast<std::size_t>(slot)] != 0) return;
    ++counter;
    if (auto* bar = Item(dailyMissionSlider, slot)) missionbutton::SetBar(*bar, counter, goal);
    engine::Button* button = Item(dailyMissionButton, slot);
    if (counter >= goal && button && !missionbutton::IsWhite(*button)) {
        missionbutton::SetWhite(*button);
        ActiveDailyMissionNewIcon();
    }
}

void Mission::AddDailyClickCount() {
    AddDailyMissionClearCount(1, EDailyMissionContent::DailyClick, dailyClickCount);
}

// The save follows the add, so it passes the count with this click in it; a claimed slot passes
// the same number again.
void Mission::AddClickSilverCatCount() {
    AddDailyMissionClearCount(4, EDailyMissionContent::DailyClickSilverCat, dailySilverCatClickCount);
    server->ASaveMission("dailyClickSilverCat", dailySilverCatClickCount);
}

void Mission::AddDailyClickGoldCatCount() {
    AddDailyMissionClearCount(5, EDailyMissionContent::DailyClickGoldCat, dailyGoldCatClickCount);
}

// Entry point for a tap on a daily mission. The upper limit matters because DailyCounter would
// answer an unknown slot with the gold cat counter.
void Mission::ClearDailyMission(int slot) {
    if (slot == 0) {
        ClickDailyMission_0();
    } else if (slot >= 1 && slot < kDailySlots) {
        ClickDailyMission(slot, DailyCounter(slot), LoadDailyGoalCount(static_cast<EDailyMissionContent>(slot)));
    }
}

// Pays the total reward once. Entry 0 must be exactly 5, one for each claimed mission; with 4 it
// is too early, and the step to 6 makes a second tap stop here and tells SetDailyMission that it
// was paid.
void Mission::ClickDailyMission_0() {
    if (dailyMissionClear.empty() || dailyMissionClear[0] != 5) return;
    dailyMissionClear[0] = 6;
    const int goal = LoadDailyGoalCount(EDailyMissionContent::DailyMissionClear);
    if (auto* button = Item(dailyMissionButton, 0)) missionbutton::SetClaimed(*button);
    if (auto* bar = Item(dailyMissionSlider, 0)) missionbutton::SetBarLabel(*bar, goal, goal);
    GetDailyReward(0);
    soundManger->PlayFullGetSound();
    --dailyMissionNewCount;
    --uIManager->MenuNewIconCount;
    CheckDailyMissionNewIcon();
    server->ASaveDayilyMissionClear();
}

// Claims one of slots 1 to 5, with the counter and goal supplied by the caller. A counter below
// the goal or a slot already claimed changes nothing.
void Mission::ClickDailyMission(int slot, int counter, int goal) {
    if (slot < 1 || slot >= static_cast<int>(dailyMissionClear.size())) return;
    if (counter < goal || dailyMissionClear[static_cast<std::size_t>(slot)] != 0) return;
    // The total is updated first so that its new mark is added before this mission's mark is
    // removed. On the fifth claim, with a goal of 5, the count of marks then never touches 0 and
    // the icon stays on.
    ++dailyMissionClear[0];
    const int goal0 = LoadDailyGoalCount(EDailyMissionContent::DailyMissionClear);
    if (auto* bar = Item(dailyMissionSlider, 0)) missionbutton::SetBar(*bar, dailyMissionClear[0], goal0);
    if (dailyMissionClear[0] >= goal0) {
        if (auto* button = Item(dailyMissionButton, 0)) missionbutton::SetWhite(*button);
        ActiveDailyMissionNewIcon();
        Show(MissionNewIcon, true);
    }
    // Set before the reward is paid and saved, so a further claim of this slot fails the test at
    // the top.
    dailyMissionClear[static_cast<std::size_t>(slot)] = 1;
    engine::Button* button = Item(dailyMissionButton, slot);
    if (button) missionbutton::SetClaimed(*button);
    GetDailyReward(slot);
    soundManger->PlayFullGetSound();
    --dailyMissionNewCount;
    --uIManager->MenuNewIconCount;
    CheckDailyMissionNewIcon();
    server->ASaveDailyContent(static_cast<EDailyMissionContent>(slot));
    Show(Item(dailyMissionCompletionBG, slot - 1), true);
}

// The kind must match one of these texts exactly, including case; a row with any other text pays
// nothing.
void Mission::GetDailyReward(int slot) {
    const int amount = LoadDailyReward(slot);
    const std::string kind = ReturnDailyRewardType(slot);
    if (kind == "NyanSilk") {
        server->AddSilk(amount, false, false);
    } else if (kind == "NyanJelly") {
        server->AddJelly(amount, false, false);
    } else if (kind == "Fish") {
        server->AddFish(amount, false, false, true);
    }
}

void Mission::ActiveDailyMissionNewIcon() {
    Show(MissionNewIcon, true);
    Show(dailyMissionNewIcon, true);
    ++dailyMissionNewCount;
    uIManager->ActiveMenuNewIcon();
}

// Unlike the level version, it rechecks the menu and the shared icon even while daily marks
// remain.
void Mission::CheckDailyMissionNewIcon() {
    if (dailyMissionNewCount <= 0) Show(dailyMissionNewIcon, false);
    uIManager->CheckMenuNewIconCount();
    CheckMissionNewCount();
}

// Publishes the state, the scene objects and the operations under the name Mission. The operations
// capture this object by pointer, so it has to exist for as long as they can be run.
void Mission::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Mission", *this);
    entry.Field("missionLevel", missionLevel);
    entry.Field("maxMissionLevel", maxMissionLevel);
    entry.Field("missionClear", missionClear);
    entry.Field("missionListIndex", missionListIndex);
    entry.Field("feverTimeCount", feverTimeCount);
    entry.Field("autoClickCount", autoClickCount);
    entry.Field("missionMicIndexs", missionMicIndexs);
    entry.Field("missionStageIndexs", missionStageIndexs);
    entry.Field("missionDonationBoxIndexs", missionDonationBoxIndexs);
    entry.Field("temp", temp);
    entry.Field("missionNewCount", missionNewCount);
    entry.Field("dailyMissionClear", dailyMissionClear);
    entry.Field("dailyClickCount", dailyClickCount);
    entry.Field("dailyFeverTimeCount", dailyFeverTimeCount);
    entry.Field("dailyAutoClickCount", dailyAutoClickCount);
    entry.Field("dailySilverCatClickCount", dailySilverCatClickCount);
    entry.Field("dailyGoldCatClickCount", dailyGoldCatClickCount);
    entry.Field("dailyMissionNewCount", dailyMissionNewCount);
    entry.Object("missionList", missionList);
    entry.Object("missionName", missionName);
    entry.Object("missionSlider", missionSlider);
    entry.Object("missionButton", missionButton);
    entry.Object("missionIcons", missionIcons);
    entry.Object("missionCompletionBG", missionCompletionBG);
    entry.Object("levelText", levelText);
    entry.Object("MissionNewIcon", MissionNewIcon);
    entry.Object("normalMissionNewIcon", normalMissionNewIcon);
    entry.Object("MissionPopup", MissionPopup);
    entry.Object("missionBG", missionBG);
    entry.Object("mapNewIcon", mapNewIcon);
    entry.Object("dailyMissionSlider", dailyMissionSlider);
    entry.Object("dailyMissionButton", dailyMissionButton);
    entry.Object("dailyMissionExplain", dailyMissionExplain);
    entry.Object("dailyMissionCompletionBG", dailyMissionCompletionBG);
    entry.Object("dailyMissionNewIcon", dailyMissionNewIcon);
    entry.Op("SetMission", [this] { SetMission(); });
    entry.Op("StartMission", [this] { StartMission(); });
    entry.Op("CheckMicUpgradeMission", [this](int tool) { CheckMicUpgradeMission(tool); });
    entry.Op("CheckStageUpgradeMission", [this](int tool) { CheckStageUpgradeMission(tool); });
    entry.Op("CheckDonationBoxUpgradeMission", [this](int tool) { CheckDonationBoxUpgradeMission(tool); });
    entry.Op("CheckCatHaveLevelMission", [this] { CheckCatHaveLevelMission(); });
    entry.Op("CheckCostumeHaveLevelMission", [this] { CheckCostumeHaveLevelMission(); });
    entry.Op("CheckAccHaveLevelMission", [this] { CheckAccHaveLevelMission(); });
    entry.Op("AddFeverTimeCount", [this] { AddFeverTimeCount(); });
    entry.Op("AddAutoClickCount", [this] { AddAutoClickCount(); });
    entry.Op("CheckMissionClear", [this](int n) { CheckMissionClear(n); });
    entry.Op("CheckMaxLevel", [this] { CheckMaxLevel(); });
    entry.Op("ActiveNormalMissionNewIcon", [this] { ActiveNormalMissionNewIcon(); });
    entry.Op("CheckNormalMissionNewIcon", [this] { CheckNormalMissionNewIcon(); });
    entry.Op("CheckMissionNewCount", [this] { CheckMissionNewCount(); });
    entry.Op("LoadGoalCount",
             [this](EMissionContent content, int indexOrder) { return LoadGoalCount(content, indexOrder); });
    entry.Op("LoadReward", [this](int position) { return LoadReward(position); });
    entry.Op("ReturnTotalIndex", [this](int level) { return ReturnTotalIndex(level); });
    // Wrapping the call in a lambda without arguments selects the overload that rebuilds the whole
    // list, not the one that fills a single row.
    entry.Op("SetMissionList", [this] { SetMissionList(); });
    entry.Op("SetMissionReward", [this] { SetMissionReward(); });
    // For a tool kind, run ReturnMissionListIndex for the same tool first, as the goal is looked
    // up through temp.
    entry.Op("AddMissionCount",
             [this](int position, EMissionContent content, int value) { AddMissionCount(position, content, value); });
    entry.Op("ReturnMissionListIndex",
             [this](EMissionContent content, int tool) { return ReturnMissionListIndex(content, tool); });
    entry.Op("CheckNormalMissionClaer", [this](int n) { CheckNormalMissionClaer(n); });
    entry.Op("AddTotalClearCount", [this] { AddTotalClearCount(); });
    entry.Op("ClickMission_0", [this] { ClickMission_0(); });
    entry.Op("IncreaseMissionLevel", [this] { IncreaseMissionLevel(); });
    entry.Op("AddDailyClickCount", [this] { AddDailyClickCount(); });
    entry.Op("AddClickSilverCatCount", [this] { AddClickSilverCatCount(); });
    entry.Op("AddDailyClickGoldCatCount", [this] { AddDailyClickGoldCatCount(); });
    entry.Op("ClearDailyMission", [this](int slot) { ClearDailyMission(slot); });
    entry.Op("LoadDailyGoalCount", [this](EDailyMissionContent kind) { return LoadDailyGoalCount(kind); });
    entry.Op("LoadDailyReward", [this](int slot) { return LoadDailyReward(slot); });
    entry.Op("ActiveDailyMissionNewIcon", [this] { ActiveDailyMissionNewIcon(); });
    entry.Op("CheckDailyMissionNewIcon", [this] { CheckDailyMissionNewIcon(); });
    entry.Op("ClickDailyMission_0", [this] { ClickDailyMission_0(); });
    // The counter and goal are taken as given here, whereas ClearDailyMission looks both up from
    // the slot.
    entry.Op("ClickDailyMission", [this](int slot, int counter, int goal) { ClickDailyMission(slot, counter, goal); });
    entry.Op("GetDailyReward", [this](int slot) { GetDailyReward(slot); });
    entry.Op("ReturnDailyRewardType", [this](int slot) { return ReturnDailyRewardType(slot); });
}
