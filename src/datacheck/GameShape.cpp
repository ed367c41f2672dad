/*
 * Gives the fixed rows of each mission level. MissionLayout lists a level's missions in list
 * order, each with its goal row counted from MissionFirstRow.
 */
#include "datacheck/GameShape.h"

namespace datacheck::shape {

int MissionFirstRow(int level) {
    // Each level starts where the one before ends; level 9 fills rows 91 to 105, just before the
    // daily missions at 106. A level outside 1 to 9 would index past the table.
    static constexpr int first[] = {0, 6, 13, 23, 33, 46, 61, 76, 91};
    return first[level - 1];
}

std::vector<MissionPosition> MissionLayout(int level) {
    using C = MissionContent;
    const int f = MissionFirstRow(level);
    std::vector<MissionPosition> layout = {{C::TotalClearCount, f}};
    auto add = [&](C content, int row) { layout.push_back({content, row}); };
    // Lays the kinds out one after another from the second row: two per kind fill f + 1 to f + 6.
    auto tools = [&](int perKind) {
        int row = f + 1;
        for (C kind : {C::Mic, C::Foothold, C::SupportBox})
            for (int k = 0; k < perKind; ++k) add(kind, row++);
    };
    switch (level) {
        case 1:
            tools(1);
            add(C::BurnningSong_On, f + 4);
            add(C::NyannyanMode_On, f + 5);
            break;
        case 2:
            tools(1);
            add(C::Cat_Have_Level, f + 4);
            add(C::BurnningSong_On, f + 5);
            add(C::NyannyanMode_On, f + 6);
            break;
        case 3:
        case 4:  // the cat goal is listed before the skills but stored after them
            tools(2);
            // At level 3 (f = 13) this is list position 7, so its reward is in row 20 but its goal
            // in row 22.
            add(C::Cat_Have_Level, f + 9);
            add(C::BurnningSong_On, f + 7);
            add(C::NyannyanMode_On, f + 8);
            break;
        case 5:
            tools(3);
            add(C::Cat_Have_Level, f + 10);
            add(C::BurnningSong_On, f + 11);
            add(C::NyannyanMode_On, f + 12);
            break;
        default:
            tools(3);
            add(C::Cat_Have_Level, f + 10);
            add(C::Costume_Have_Level, f + 11);
            add(C::Accessory_Have_Level, f + 12);
            add(C::BurnningSong_On, f + 13);
            add(C::NyannyanMode_On, f + 14);
            break;
    }
    return layout;
}

}  // namespace datacheck::shape
