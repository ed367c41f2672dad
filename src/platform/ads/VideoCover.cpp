/*
 * Builds the countdown text, rounding up: 2.1 seconds left shows 3, and a playing video never
 * shows 0.
 */
#include "platform/ads/VideoCover.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::string VideoCover(const RewardedAdProvider& ads) {
    if (!ads.IsShowing()) return {};
    const int seconds = std::max(1, static_cast<int>(std::ceil(ads.SecondsLeft())));
    return "광고 재생 중\n\n" + std::to_string(seconds) + "초 뒤에 보상을 받아요";
}

}  // namespace platform
