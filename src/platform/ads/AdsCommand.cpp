/*
 * Maps one exact word to the provider's availability switch; a missing word, an extra word or
 * other capitals give the error.
 */
#include "platform/ads/AdsCommand.h"

namespace platform {

bool HandleAdsCommand(RewardedAdProvider& provider, const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 1 && (args[0] == "loaded" || args[0] == "unloaded")) {
        provider.SetAdsAvailable(args[0] == "loaded");
        return true;
    }
    error = "ads: expected \"loaded\" or \"unloaded\"";
    return false;
}

}  // namespace platform
