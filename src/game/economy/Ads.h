#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/ads/RewardedAdProvider.h"
#include "platform/backend/BackendClient.h"
#include "platform/engine/Behaviour.h"

class GoldManager;
class Server;
class Shop;
class UIManager;

// Rewarded videos: two kept loaded, shown on request, the chosen reward granted once watched.
class Ads : public engine::Behaviour {
public:
    enum class EReward { AdFish = 0, OffLineReward = 1, AdEquipmentBox = 3 };

    // Rewarded ads
    platform::RewardedAdProvider::Handle rewardedAdFirst = platform::RewardedAdProvider::kNoAd;
    platform::RewardedAdProvider::Handle rewardedAdSecond = platform::RewardedAdProvider::kNoAd;
    bool isSecond = false;  // false: the next request shows the second video
    std::string adUnitId;
    std::string testAdUnitId;
    std::string userAdUnitId;
    bool testMode = false;
    EReward eReward = EReward::AdFish;
    static inline std::string etc{};  // reason of the last fish reward popup, for the ad log

    // The platform services this one calls, handed over by the scene.
    platform::RewardedAdProvider* provider = nullptr;
    const platform::AdSettings* adSettings = nullptr;
    platform::BackendClient* backend = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    GoldManager* goldManager = nullptr;
    Shop* shop = nullptr;
    UIManager* uIManager = nullptr;

    platform::RewardedAdProvider::Handle CreateAndLoadRewardedAd(std::string adUnitId);
    void UserChoseToWatchAd(int num);
    bool CheckAdEquipmentCondition();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(std::string message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(std::string message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward();
    void GetAdFish();
    void GetEquipmentBox();

protected:
    void Start() override;
    void OnDestroy() override;
    void Register(engine::Registry& registry) override;
};
