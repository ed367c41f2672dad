#pragma once
#include <string>
#include <vector>

#include "game/progress/Mission.h"

// Which goals each mission level lists, in list order, with the Mission_Data row that holds
// each goal. Position 0 is always the level goal itself.
namespace missiontable {

struct Entry {
    Mission::EMissionContent content;
    int row;
};

// The list of `level` (1..9); empty for any other level.
const std::vector<Entry>& Level(int level);
// First Mission_Data row of `level`: 0, 6, 13, 23, 33, 46, 61, 76, 91 (0 for any other level).
int FirstRow(int level);
// The content's member name as stored in missionListIndex ("Mic", "Cat_Have_Level", ...).
std::string Name(Mission::EMissionContent content);

}  // namespace missiontable
