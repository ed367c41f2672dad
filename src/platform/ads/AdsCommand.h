#pragma once
#include <string>
#include <vector>

#include "platform/ads/RewardedAdProvider.h"

namespace platform {

// The headless driver's `ads loaded|unloaded` (the words after "ads"): makes every video loaded
// and loads succeed, or withdraws the loaded ones and makes loads fail (see SetAdsAvailable).
// Returns false with `error` set for anything else.
bool HandleAdsCommand(RewardedAdProvider& provider, const std::vector<std::string>& args, std::string& error);

}  // namespace platform
