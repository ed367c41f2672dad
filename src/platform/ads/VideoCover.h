#pragma once
#include <string>

#include "platform/ads/RewardedAdProvider.h"

namespace platform {

// What the window shows over the whole game while a simulated video plays: the seconds left
// until the reward. Empty when no video is on screen.
std::string VideoCover(const RewardedAdProvider& ads);

}  // namespace platform
