#pragma once
#include <nlohmann/json.hpp>

// The records kept in the collection maps ("c" + cat number, "c" + costume number, "a" +
// accessory number) and stored as maps of numbers in the player's rows.

// One owned cat.
struct UpgradeCat {
    int level = 0;
    int progress = 0;  // experience gathered toward the next level
};

// One owned costume or accessory.
struct Upgrade {
    int count = 0;  // copies owned
    int level = 0;
    int progress = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(UpgradeCat, level, progress)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Upgrade, count, level, progress)
