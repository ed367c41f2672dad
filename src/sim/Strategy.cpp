/*
 * Gives each strategy its fixed schedule and its lower-case name, and turns such a name back into
 * the strategy by exact comparison.
 */
#include "sim/Strategy.h"

namespace sim {

Schedule ScheduleOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Active: return {.sessionsPerDay = 1, .sessionSeconds = 3600, .tapsPerSecond = 3, .spendShare = 1};
        case Strategy::Idle: return {.sessionsPerDay = 4, .sessionSeconds = 180, .tapsPerSecond = 0, .spendShare = 1};
        case Strategy::Saver: return {.sessionsPerDay = 1, .sessionSeconds = 3600, .tapsPerSecond = 3, .spendShare = 0.1};
    }
    // Only a value outside the enumerators gets here; it receives Schedule's defaults.
    return {};
}

std::string_view NameOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Active: return "active";
        case Strategy::Idle: return "idle";
        case Strategy::Saver: return "saver";
    }
    return "";
}

std::optional<Strategy> StrategyNamed(std::string_view name) {
    // A strategy missing from this list cannot be found by its name.
    for (Strategy s : {Strategy::Active, Strategy::Idle, Strategy::Saver})
        if (NameOf(s) == name) return s;
    return std::nullopt;
}

}  // namespace sim
