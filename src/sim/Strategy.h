#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// How a simulated player plays: when it opens the game, how fast it taps and what it buys.
enum class Strategy {
    Active,  // one long sitting a day, tapping, skills whenever ready, cheapest upgrade first
    Idle,    // opens the game a few times a day for a few minutes: claims, buys, no tapping
    Saver,   // plays like the active player but keeps its gold for maps and boxes
};

struct Schedule {
    int sessionsPerDay = 1;
    double sessionSeconds = 3600;  // played per sitting
    double tapsPerSecond = 3;
    // Upgrades are bought while they cost at most this share of the gold held (1: anything
    // affordable).
    double spendShare = 1;
};

Schedule ScheduleOf(Strategy strategy);
std::string_view NameOf(Strategy strategy);
std::optional<Strategy> StrategyNamed(std::string_view name);

}  // namespace sim
