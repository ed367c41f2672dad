/*
 * Offers rewarded videos and hands out what was promised for watching them. Start prepares two
 * videos, and UserChoseToWatchAd shows them in turn, remembering the promised reward in eReward.
 * The provider's reward event leads to HandleUserEarnedReward, which grants it after a token
 * check, while the closed event replaces videos that are no longer loaded. The daily equipment
 * boxes are tracked as marker entries in shop->temp, with a waiting time between them.
 */
#include "game/economy/Ads.h"

#include <algorithm>

#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/GoldManager.h"
#include "game/startup/Server.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Registry.h"

namespace {

constexpr int kAdEquipmentBoxMarker = 16;  // one per box left today in Shop.temp
constexpr float kAdEquipmentBoxWaitSeconds = 300;

}  // namespace

void Ads::Start() {
    // Without a provider or settings no video is created, and UserChoseToWatchAd later gives up on
    // its own checks.
    if (provider == nullptr || adSettings == nullptr) return;
    testMode = adSettings->testMode;
    testAdUnitId = adSettings->testAdUnitId;
    userAdUnitId = adSettings->userAdUnitId;
    // The chosen id is kept in a member because HandleRewardedAdClosed needs it again for
    // replacement videos.
    adUnitId = testMode ? testAdUnitId : userAdUnitId;
    provider->Initialize();
    rewardedAdFirst = CreateAndLoadRewardedAd(adUnitId);
    rewardedAdSecond = CreateAndLoadRewardedAd(adUnitId);
}

platform::RewardedAdProvider::Handle Ads::CreateAndLoadRewardedAd(std::string adUnitId) {
    if (provider == nullptr) return platform::RewardedAdProvider::kNoAd;
    // The provider drops a video's events with the video, and the scene destroys its videos
    // before it goes (OnDestroy), so these handlers never outlive this manager.
    platform::RewardedAdEvents events{
        .loaded = [this] { HandleRewardedAdLoaded(); },
        .failedToLoad = [this](const std::string& message) { HandleRewardedAdFailedToLoad(message); },
        .opening = [this] { HandleRewardedAdOpening(); },
        .failedToShow = [this](const std::string& message) { HandleRewardedAdFailedToShow(message); },
        .rewardEarned = [this] { HandleUserEarnedReward(); },
        .closed = [this] { HandleRewardedAdClosed(); },
    };
    const auto ad = provider->CreateRewardedAd(adUnitId, std::move(events));
    // The returned handle does not mean the video is ready, so UserChoseToWatchAd asks IsLoaded
    // before showing it.
    provider->Load(ad, adSettings != nullptr ? adSettings->testDeviceIds : std::vector<std::string>{});
    return ad;
}

void Ads::UserChoseToWatchAd(int num) {
    // Only the equipment box has conditions of its own, and they are checked before the video so
    // that nobody watches one for a box that cannot be given.
    if (num == static_cast<int>(EReward::AdEquipmentBox) && !CheckAdEquipmentCondition()) return;
    if (provider == nullptr) return;
    const auto ad = isSecond ? rewardedAdFirst : rewardedAdSecond;
    if (!provider->IsLoaded(ad)) return;
    // The turn passes to the other video only once this one is known to be loaded; a refused
    // request leaves both isSecond and eReward as they were.
    isSecond = !isSecond;
    // Has to be set before Show, since the reward event carries no reward type and
    // HandleUserEarnedReward reads this field.
    eReward = static_cast<EReward>(num);
    provider->Show(ad);
}

// Two things are needed: a marker left in shop->temp and a waiting time that has run out. The
// marker is tested first, so a player with no boxes left is told that and not asked to wait. Each
// refusal shows its own popup.
bool Ads::CheckAdEquipmentCondition() {
    if (std::find(shop->temp.begin(), shop->temp.end(), kAdEquipmentBoxMarker) == shop->temp.end()) {
        uIManager->ActivePuchaseFailedPopup(99, "일일 무료 뽑기를 전부 사용하셨습니다.");
        return false;
    }
    if (shop->adEquipmentBoxSec > 0) {
        uIManager->ActivePuchaseFailedPopup(99, "아직 남은 시간이 존재합니다.");
        return false;
    }
    return true;
}

void Ads::HandleRewardedAdLoaded() { engine::Debug::Log("HandleRewardedAdLoaded event received"); }

void Ads::HandleRewardedAdFailedToLoad(std::string message) {
    engine::Debug::Log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void Ads::HandleRewardedAdOpening() { engine::Debug::Log("HandleRewardedAdOpening event received"); }

void Ads::HandleRewardedAdFailedToShow(std::string message) {
    engine::Debug::Log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void Ads::HandleRewardedAdClosed() {
    if (provider == nullptr) return;
    // Goes by the loaded state and not by which video was just shown, so one whose loading failed
    // is renewed here too, while a ready one is kept.
    for (auto* ad : {&rewardedAdFirst, &rewardedAdSecond}) {
        if (provider->IsLoaded(*ad)) continue;
        // Destroyed before the handle is overwritten, as the old video could not be reached
        // afterwards.
        provider->Destroy(*ad);
        *ad = CreateAndLoadRewardedAd(adUnitId);
    }
}

void Ads::HandleUserEarnedReward() {
    if (backend == nullptr) return;
    // The reward is granted on the answer, and the answer may come after this scene is gone.
    backend->IsAccessTokenAliveAsync(WhileAlive([this](const platform::BackendReply& reply) {
        // An expired token is renewed ahead of the grant, and the grant follows whichever way the
        // check turned out.
        if (!reply.IsSuccess()) backend->RefreshAccessToken();
        switch (eReward) {
            case EReward::AdFish: GetAdFish(); break;
            case EReward::OffLineReward: goldManager->GetOffLineReward(true); break;
            case EReward::AdEquipmentBox: GetEquipmentBox(); break;
        }
    }));
}

void Ads::GetAdFish() { server->RewardAdFish(); }

// Uses up one marker, updates the remaining count, restarts the wait, then saves and opens the
// box. With three markers in shop->temp, two remain afterwards. The marker is removed before the
// count and save calls, so that they run on the reduced list.
void Ads::GetEquipmentBox() {
    const auto box = std::find(shop->temp.begin(), shop->temp.end(), kAdEquipmentBoxMarker);
    if (box != shop->temp.end()) shop->temp.erase(box);
    if (server->popUpBG != nullptr) server->popUpBG->SetActive(true);
    const int left = server->ReturnAdEquimentBoxCount();
    if (shop->adEquipmentBoxCountText != nullptr)
        shop->adEquipmentBoxCountText->text = "남은 횟수 x " + std::to_string(left);
    // The wait only matters while boxes remain. With none left it is 0, and the missing marker is
    // what makes CheckAdEquipmentCondition refuse.
    shop->adEquipmentBoxSec = left > 0 ? kAdEquipmentBoxWaitSeconds : 0;
    server->ASaveTemp();
    shop->OpenEquipmentBox();
    if (backend == nullptr) return;
    const nlohmann::json fields = {{"광고 시청", "AdEquipmentBox"}};
    // The log fields are captured by value because the reply can arrive after this method has
    // returned.
    backend->InsertLogAsync("AD", fields, WhileAlive([this, fields](const platform::BackendReply& reply) {
        server->CheckResult(reply, fields);
    }));
}

void Ads::OnDestroy() {
    if (provider == nullptr) return;
    provider->Destroy(rewardedAdFirst);
    provider->Destroy(rewardedAdSecond);
}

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
    // The handle goes back to the caller; rewardedAdFirst and rewardedAdSecond are not changed by
    // this operation.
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
