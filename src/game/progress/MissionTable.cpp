/*
 * Holds the fixed lists of goals for mission levels 1 to 9 and the chart row of each goal. Level
 * builds the whole table on its first valid call and then hands out references into it. FirstRow
 * answers from a separate array, so the two must be kept in step.
 */
#include "game/progress/MissionTable.h"

#include <array>

namespace missiontable {
namespace {

using C = Mission::EMissionContent;

// Each value is the one before plus the length of that level's list: level 1 has 6 entries and
// level 2 has 7, so level 3 starts at 6 + 7 = 13.
constexpr std::array<int, 9> kFirstRows = {0, 6, 13, 23, 33, 46, 61, 76, 91};

// Levels 6 to 9 share one shape: three of each tool, then the three collections, then the skills.
std::vector<Entry> FullLevel(int first) {
    // The row number runs on across both loops, so the order of the pushes sets the rows: with
    // first at 46, Mic takes 47 to 49, Foothold 50 to 52, SupportBox 53 to 55 and the last five 56
    // to 60, just before level 7 at 61.
    std::vector<Entry> list{{C::TotalClearCount, first}};
    int row = first + 1;
    for (C tool : {C::Mic, C::Foothold, C::SupportBox})
        for (int k = 0; k < 3; ++k) list.push_back({tool, row++});
    for (C rest : {C::Cat_Have_Level, C::Costume_Have_Level, C::Accessory_Have_Level, C::BurnningSong_On,
                   C::NyannyanMode_On})
        list.push_back({rest, row++});
    return list;
}

const std::array<std::vector<Entry>, 9>& Levels() {
    // At levels 3 and 4 the cat goal sits after the two skill rows in the chart, while the list
    // shows it before them; rewards still follow the list position (see Mission::LoadReward).
    static const std::array<std::vector<Entry>, 9> levels = {
        std::vector<Entry>{{C::TotalClearCount, 0}, {C::Mic, 1}, {C::Foothold, 2}, {C::SupportBox, 3},
                           {C::BurnningSong_On, 4}, {C::NyannyanMode_On, 5}},
        {{C::TotalClearCount, 6}, {C::Mic, 7}, {C::Foothold, 8}, {C::SupportBox, 9}, {C::Cat_Have_Level, 10},
         {C::BurnningSong_On, 11}, {C::NyannyanMode_On, 12}},
        {{C::TotalClearCount, 13}, {C::Mic, 14}, {C::Mic, 15}, {C::Foothold, 16}, {C::Foothold, 17},
         {C::SupportBox, 18}, {C::SupportBox, 19}, {C::Cat_Have_Level, 22}, {C::BurnningSong_On, 20},
         {C::NyannyanMode_On, 21}},
        {{C::TotalClearCount, 23}, {C::Mic, 24}, {C::Mic, 25}, {C::Foothold, 26}, {C::Foothold, 27},
         {C::SupportBox, 28}, {C::SupportBox, 29}, {C::Cat_Have_Level, 32}, {C::BurnningSong_On, 30},
         {C::NyannyanMode_On, 31}},
        {{C::TotalClearCount, 33}, {C::Mic, 34}, {C::Mic, 35}, {C::Mic, 36}, {C::Foothold, 37}, {C::Foothold, 38},
         {C::Foothold, 39}, {C::SupportBox, 40}, {C::SupportBox, 41}, {C::SupportBox, 42}, {C::Cat_Have_Level, 43},
         {C::BurnningSong_On, 44}, {C::NyannyanMode_On, 45}},
        FullLevel(46),
        FullLevel(61),
        FullLevel(76),
        FullLevel(91),
    };
    return levels;
}

}  // namespace

// The reference points to static data, also for the empty list, so a caller may keep it.
const std::vector<Entry>& Level(int level) {
    static const std::vector<Entry> none;
    if (level < 1 || level > 9) return none;
    return Levels()[static_cast<std::size_t>(level - 1)];
}

// A result of 0 is also the right answer for level 1, so it does not prove that the level was
// invalid.
int FirstRow(int level) {
    if (level < 1 || level > 9) return 0;
    return kFirstRows[static_cast<std::size_t>(level - 1)];
}

// There is no default case, which lets a compiler warn when an enumerator is left out.
std::string Name(Mission::EMissionContent content) {
    switch (content) {
        case C::TotalClearCount: return "TotalClearCount";
        case C::Mic: return "Mic";
        case C::Foothold: return "Foothold";
        case C::SupportBox: return "SupportBox";
        case C::Cat_Have_Level: return "Cat_Have_Level";
        case C::Costume_Have_Level: return "Costume_Have_Level";
        case C::Accessory_Have_Level: return "Accessory_Have_Level";
        case C::BurnningSong_On: return "BurnningSong_On";
        case C::NyannyanMode_On: return "NyannyanMode_On";
    }
    return {};
}

}  // namespace missiontable
