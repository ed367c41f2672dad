#pragma once
#include <nlohmann/json.hpp>

// The stored rows of a player months into the game, by table, in the plain values a save
// writes: all 98 cats, every costume and accessory owned and levelled, every busking tool at its
// top level, both skills at theirs, the last map reached. Benches measure saves, start-ups and
// frames on it, because the rows only grow as a player plays.
nlohmann::json LateGameRows();
