/*
 * Turns what one bot reached into text for a CSV table: a header and a row whose cells match it by
 * position alone. Both functions walk maps and levels 2 to 10 in the same order, so a changed
 * range or column in one needs the same change in the other. Neither string ends in a line break.
 */
#include "sim/Milestones.h"

#include <cstdio>

namespace sim {
namespace {

// The format must take exactly one double; text beyond 31 characters is cut off.
std::string Number(double value, const char* format = "%.1f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string MilestonesHeader() {
    std::string header = "strategy,seed,first_upgrade_s";
    for (int map = 2; map <= 10; ++map) header += ",map" + std::to_string(map) + "_min";
    for (int level = 2; level <= 10; ++level) header += ",level" + std::to_string(level) + "_min";
    for (int level = 2; level <= 10; ++level) header += ",level" + std::to_string(level) + "_day";
    return header + ",longest_idle_min_days1to3,longest_upgrade_wait_min_days1to3,bonus_share_day3";
}

std::string MilestonesRow(Strategy strategy, std::uint64_t seed, const Milestones& milestones) {
    std::string row = std::string(NameOf(strategy)) + "," + std::to_string(seed) + ",";
    if (milestones.firstUpgrade) row += Number(*milestones.firstUpgrade, "%.0f");
    // The comma is written before the lookup, so a map that was not reached still leaves its cell
    // and later columns stay in place. Times are divided by 60: 90 seconds becomes 1.5.
    for (int map = 2; map <= 10; ++map) {
        row += ",";
        if (const auto at = milestones.mapReached.find(map); at != milestones.mapReached.end()) row += Number(at->second / 60);
    }
    for (int level = 2; level <= 10; ++level) {
        row += ",";
        if (const auto at = milestones.missionLevelReached.find(level); at != milestones.missionLevelReached.end())
            row += Number(at->second / 60);
    }
    for (int level = 2; level <= 10; ++level) {
        row += ",";
        if (const auto at = milestones.missionLevelDay.find(level); at != milestones.missionLevelDay.end())
            row += std::to_string(at->second);
    }
    return row + "," + Number(milestones.longestIdleStretch / 60) + "," + Number(milestones.longestUpgradeWait / 60) + "," +
           Number(milestones.bonusShareDay3, "%.3f");
}

}  // namespace sim
