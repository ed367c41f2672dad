#pragma once
#include <cstdint>
#include <string>

#include "sim/Bot.h"

namespace sim {

// One CSV row per bot: when it reached what. Empty cells: never reached.
std::string MilestonesHeader();
std::string MilestonesRow(Strategy strategy, std::uint64_t seed, const Milestones& milestones);

}  // namespace sim
