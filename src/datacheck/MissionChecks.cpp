/*
 * Checks that every mission has a goal the player can meet and a reward that pays. CheckMissions
 * gathers the charts into Sources, and CheckLevel walks the layout of each mission level, passing
 * tool missions to CheckToolMission and ownership missions to CheckHaveMission, which counts
 * candidates with Reachable. Goals are read from a position's goal row, but rewards from its place
 * in the list. Daily missions have their own fixed rows and are checked apart.
 */
#include <set>

#include "datacheck/GameShape.h"
#include "datacheck/RuleChecks.h"

namespace datacheck {

namespace {

using namespace shape;
using C = MissionContent;

// Holds references only, so the charts must outlive it.
struct Sources {
    const Chart& missions;
    const Chart& items;
    const Chart& cats;
    const Chart& equipment;
    const Chart& attendance;
};

std::string At(int level) { return "at mission level " + std::to_string(level); }

// Here Mission_Type02 is the tool's number within its kind and Mission_Count the level it must
// reach. The set named belongs to one kind at one mission level and remembers tools between calls.
void CheckToolMission(const Sources& s, FaultList& faults, int level, int kind, size_t row,
                      std::set<int>& named) {
    auto tool = s.missions.Int(row, "Mission_Type02");
    // Checked before the early returns, so a bad tool number does not hide a bad goal.
    auto goal = RequireAtLeast(s.missions, faults, row, "Mission_Count", 1, "a mission needs a goal");
    if (!tool) return;
    std::string name = std::string(kToolKinds[kind]) + " " + std::to_string(*tool);
    // Must precede the row arithmetic below: microphone 31 would land on the row of stage 0.
    if (*tool < 0 || *tool >= kToolsPerKind) {
        s.missions.Fault(faults, row, "Mission_Type02",
                         "names " + name + ", but the " + std::string(kToolKindsPlural[kind]) + " are numbered 0-30");
        return;
    }
    // insert reports false for a number already in the set. The remaining tests still run for the
    // repeated tool.
    if (!named.insert(*tool).second)
        s.missions.Fault(faults, row, "Mission_Type02",
                         "names " + name + " a second time " + At(level) +
                             ": only the first mission naming a tool ever gets progress");
    if (!s.items.loaded) return;
    // Items are stored as three runs of 31 rows, one per kind: donation box 4 is row 2 * 31 + 4 =
    // 66.
    size_t item = static_cast<size_t>(kind * kToolsPerKind + *tool);
    auto opens = s.items.Int(item, "Item_Open_Stage");
    // Mission level and map number are compared directly, so a tool opening on map 3 is refused at
    // level 2 and accepted at level 3.
    if (opens && *opens > level)
        s.missions.Fault(faults, row, "Mission_Type02",
                         "names " + name + ", which opens on map " + std::to_string(*opens) + ": " + At(level) +
                             " the player can have reached map " + std::to_string(level) + " at most");
    auto top = s.items.Int(item, "Item_Max_Level");
    if (top && goal && *goal > *top)
        s.missions.Fault(faults, row, "Mission_Count",
                         "asks for level " + std::to_string(*goal) + " of " + name + ", whose highest level is " +
                             std::to_string(*top));
}

// How many owned things of a kind can be at `minimum` level or above, by their highest levels.
int Reachable(const Sources& s, C content, int minimum) {
    int count = 0;
    if (content == C::Cat_Have_Level) {
        auto attendanceCat = s.attendance.Int(kAttendanceCatDay, "DailyAttendance_Give_Count");
        for (int n = 0; n < kCats; ++n) {
            // Cats 57 and 99 come from no box, so they count only when the seventh attendance day
            // gives them. An unreadable attendance cell matches no cat. Each number is visited
            // once, so a cat with two sources is not counted twice.
            bool obtainable = n == kLeadCat || (n >= kNormalBoxFirst && n <= kNormalBoxLast) ||
                              (n >= kPremiumBoxFirst && n <= kPremiumBoxLast) || attendanceCat == n;
            auto top = s.cats.Int(static_cast<size_t>(n), "Cat_Max_Level");
            // A cat whose highest level cannot be read is not counted.
            if (obtainable && top && *top >= minimum) ++count;
        }
        return count;
    }
    bool costume = content == C::Costume_Have_Level;
    // Unlike cats, every costume and accessory is taken as obtainable.
    for (int n = 0; n < (costume ? kCostumes : kAccessories); ++n) {
        auto top = s.equipment.Int(static_cast<size_t>(n), costume ? "Costume_Max_Level" : "Accessory_Max_Level");
        if (top && *top >= minimum) ++count;
    }
    return count;
}

void CheckHaveMission(const Sources& s, FaultList& faults, int level, C content, size_t row) {
    static const char* kinds[] = {"cats", "costumes", "accessories"};
    // Depends on the cat, costume and accessory values standing together in MissionContent in this
    // order.
    const char* kind = kinds[static_cast<int>(content) - static_cast<int>(C::Cat_Have_Level)];
    // In these missions Mission_Type02 is the lowest level that counts, and 0 is allowed.
    auto minimum = RequireAtLeast(s.missions, faults, row, "Mission_Type02", 0, "a level cannot be negative");
    auto goal = RequireAtLeast(s.missions, faults, row, "Mission_Count", 1, "a mission needs a goal");
    const Chart& source = content == C::Cat_Have_Level ? s.cats : s.equipment;
    // With the source chart not loaded, Reachable would have nothing to count and any goal would
    // look impossible.
    if (!minimum || !goal || !source.loaded) return;
    int reachable = Reachable(s, content, *minimum);
    // If 40 costumes can reach the asked level, a goal of 40 passes and 41 is refused.
    if (*goal > reachable)
        s.missions.Fault(faults, row, "Mission_Count",
                         "asks for " + std::to_string(*goal) + " " + kind + " of level " + std::to_string(*minimum) +
                             " or more " + At(level) + ", but only " + std::to_string(reachable) +
                             " that can be owned reach that level");
}

void CheckLevel(const Sources& s, FaultList& faults, int level) {
    auto layout = MissionLayout(level);
    size_t first = static_cast<size_t>(MissionFirstRow(level));
    // Position 0 is the level goal itself and is not counted: level 1 lists six positions, so its
    // goal must be 5.
    int others = static_cast<int>(layout.size()) - 1;
    auto goal = s.missions.Int(first, "Mission_Count");
    if (goal && *goal != others)
        s.missions.Fault(faults, first, "Mission_Count",
                         "mission level " + std::to_string(level) + " has " + std::to_string(others) +
                             " other missions, so its goal must be " + std::to_string(others) +
                             ": a smaller goal hides the last missions of the list (their progress would still "
                             "raise new-marks nobody can clear), a larger one can never be met");
    // Rewards follow list order, not goal rows; the two differ at levels 3 and 4.
    for (size_t p = 0; p < layout.size(); ++p)
        RequireAtLeast(s.missions, faults, first + p, "Mission_Give_Count", 1,
                       "the mission at this list position pays this many fish");
    // One set per tool kind, new for each level: microphone 3 and stage 3 are different tools, and
    // a later level may name the same tool again.
    std::set<int> named[3];
    for (const auto& position : layout) {
        size_t row = static_cast<size_t>(position.goalRow);
        switch (position.content) {
            // Its goal was compared with the number of other missions above.
            case C::TotalClearCount: break;
            case C::Mic:
            case C::Foothold:
            case C::SupportBox: {
                // Mic, Foothold and SupportBox are consecutive, giving 0, 1 and 2; the same number
                // picks the tool's name and its run of item rows.
                int kind = static_cast<int>(position.content) - static_cast<int>(C::Mic);
                CheckToolMission(s, faults, level, kind, row, named[kind]);
                break;
            }
            case C::Cat_Have_Level:
            case C::Costume_Have_Level:
            case C::Accessory_Have_Level: CheckHaveMission(s, faults, level, position.content, row); break;
            case C::BurnningSong_On:
            case C::NyannyanMode_On:
                RequireAtLeast(s.missions, faults, row, "Mission_Count", 1, "a mission needs a goal");
                break;
        }
    }
}

void CheckDaily(const Chart& missions, FaultList& faults) {
    size_t first = kDailyFirstRow;
    auto goal = missions.Int(first, "Mission_Count");
    // The first of the six daily slots, row 106, is the goal for claiming the other five.
    if (goal && *goal != 5)
        missions.Fault(faults, first, "Mission_Count",
                       "the all-daily-missions goal must be 5: it can be claimed only when exactly the five "
                       "other daily missions were claimed");
    // Starts at the first slot again, since the all-daily mission needs a reward and a valid kind
    // as well.
    for (size_t row = first; row < first + kDailySlots; ++row) {
        RequireAtLeast(missions, faults, row, "Mission_Count", 1, "a mission needs a goal");
        RequireAtLeast(missions, faults, row, "Mission_Give_Count", 1, "a daily mission must pay something");
        auto kind = missions.Text(row, "Mission_Give_Type");
        // The match is exact, including upper and lower case. A cell that yields no text is passed
        // over here.
        if (kind && *kind != "NyanSilk" && *kind != "NyanJelly" && *kind != "Fish")
            missions.Fault(faults, row, "Mission_Give_Type",
                           Quoted(*kind) + " must be \"NyanSilk\", \"NyanJelly\" or \"Fish\": any other kind pays "
                                           "nothing");
    }
}

}  // namespace

void CheckMissions(const ChartSet& charts, FaultList& faults) {
    Sources s{ChartNamed(charts, "Mission_Data"), ChartNamed(charts, "Busking_Item_Data"),
              ChartNamed(charts, "Cat_Data"), ChartNamed(charts, "Equipment_Data"),
              ChartNamed(charts, "DailyAttendance_Data")};
    // Nothing below makes sense without the missions. When the item, cat or equipment chart is not
    // loaded, only the comparisons that need it are skipped.
    if (!s.missions.loaded) return;
    // Levels count from 1, as MissionFirstRow expects.
    for (int level = 1; level <= kMissionLevels; ++level) CheckLevel(s, faults, level);
    CheckDaily(s.missions, faults);
}

}  // namespace datacheck
