#include "game/economy/Ads.h"

#include "platform/engine/Registry.h"

void Ads::Start() {}
platform::RewardedAdProvider::Handle Ads::CreateAndLoadRewardedAd(
        std::string /*adUnitId*/) { return platform::RewardedAdProvider::kNoAd; }
void Ads::UserChoseToWatchAd(int /*num*/) {}
bool Ads::CheckAdEquipmentCondition() { return false; }
void Ads::HandleRewardedAdLoaded() {}
void Ads::HandleRewardedAdFailedToLoad(std::string /*message*/) {}
void Ads::HandleRewardedAdOpening() {}
void Ads::HandleRewardedAdFailedToShow(std::string /*message*/) {}
void Ads::HandleRewardedAdClosed() {}
void Ads::HandleUserEarnedReward() {}
void Ads::GetAdFish() {}
void Ads::GetEquipmentBox() {}

void Ads::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Ads", *this);
    entry.Field("rewardedAdFirst", rewardedAdFirst);
    entry.Field("rewardedAdSecond", rewardedAdSecond);
    entry.Field("isSecond", isSecond);
    entry.Field("adUnitId", adUnitId);
    entry.Field("testAdUnitId", testAdUnitId);
    entry.Field("userAdUnitId", userAdUnitId);
    entry.Field("testMode", testMode);
    entry.Field("eReward", eReward);
    entry.Field("etc", etc);
    entry.Op("CreateAndLoadRewardedAd", [this](std::string adUnitId) { return CreateAndLoadRewardedAd(adUnitId); });
    entry.Op("UserChoseToWatchAd", [this](int num) { UserChoseToWatchAd(num); });
    entry.Op("CheckAdEquipmentCondition", [this] { return CheckAdEquipmentCondition(); });
    entry.Op("HandleRewardedAdLoaded", [this] { HandleRewardedAdLoaded(); });
    entry.Op("HandleRewardedAdFailedToLoad", [this](std::string message) { HandleRewardedAdFailedToLoad(message); });
    entry.Op("HandleRewardedAdOpening", [this] { HandleRewardedAdOpening(); });
    entry.Op("HandleRewardedAdFailedToShow", [this](std::string message) { HandleRewardedAdFailedToShow(message); });
    entry.Op("HandleRewardedAdClosed", [this] { HandleRewardedAdClosed(); });
    entry.Op("HandleUserEarnedReward", [this] { HandleUserEarnedReward(); });
    entry.Op("GetAdFish", [this] { GetAdFish(); });
    entry.Op("GetEquipmentBox", [this] { GetEquipmentBox(); });
}
