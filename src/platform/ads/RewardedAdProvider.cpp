/*
 * Simulates rewarded videos as a small state machine driven by Poll. Load and Show only change
 * state or queue an event; Poll then settles the loads, ends the video whose time is up and
 * delivers the queue. A video goes from Unloaded through Loading and Loaded to Showing and back to
 * Unloaded, and at most one is on screen, named by showing_.
 */
#include "platform/ads/RewardedAdProvider.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Time.h"

namespace platform {

namespace {
constexpr const char* kNoFill = "No fill.";
constexpr const char* kNotInitialized = "The ad service is not initialised.";
constexpr const char* kNoAdUnit = "No ad unit id.";
constexpr const char* kNotLoaded = "The video is not loaded.";
constexpr const char* kAnotherShowing = "Another video is on screen.";
}  // namespace

RewardedAdProvider::Handle RewardedAdProvider::CreateRewardedAd(const std::string& adUnitId, RewardedAdEvents events) {
    // Handles count up and are not reused, so an event left over from a destroyed video cannot
    // reach a newer one.
    const Handle ad = nextHandle_++;
    ads_.emplace(ad, Ad{adUnitId, std::move(events)});
    return ad;
}

void RewardedAdProvider::Destroy(Handle ad) {
    ads_.erase(ad);
    // This clears only the waiting queue; events in the batch Poll is delivering are dropped by
    // the lookup in Deliver.
    std::erase_if(pending_, [ad](const Event& event) { return event.ad == ad; });
    if (showing_ == ad) showing_ = kNoAd;
}

void RewardedAdProvider::Load(Handle ad, const std::vector<std::string>& /*testDeviceIds*/) {
    const auto found = ads_.find(ad);
    if (found == ads_.end() || found->second.state != State::Unloaded) return;
    // Both refusals leave the video Unloaded, so the owner can call Load again after the failure.
    if (!initialized_)
        pending_.push_back({ad, Kind::FailedToLoad, kNotInitialized});
    else if (found->second.adUnitId.empty())
        pending_.push_back({ad, Kind::FailedToLoad, kNoAdUnit});
    else
        found->second.state = State::Loading;
}

bool RewardedAdProvider::IsLoaded(Handle ad) const {
    const auto found = ads_.find(ad);
    return found != ads_.end() && found->second.state == State::Loaded;
}

void RewardedAdProvider::Show(Handle ad) {
    const auto found = ads_.find(ad);
    if (found == ads_.end()) return;
    // Tested before the video's own state, so showing the one already on screen also answers that
    // another is showing.
    if (showing_ != kNoAd) {
        pending_.push_back({ad, Kind::FailedToShow, kAnotherShowing});
        return;
    }
    if (found->second.state != State::Loaded) {
        pending_.push_back({ad, Kind::FailedToShow, kNotLoaded});
        return;
    }
    found->second.state = State::Showing;
    showing_ = ad;
    const engine::Micros now = engine::Time::timeMicros();
    videoEndsAt_ = now + videoMicros_;
    // The viewer's choice is fixed here; changing it while the video plays affects only the next
    // Show.
    showEarnsReward_ = watchesToEnd_;
    // With the default 5 seconds, a viewer who skips closes the video after 2.5, when SecondsLeft
    // still gives 2.5.
    closesAt_ = watchesToEnd_ ? videoEndsAt_ : now + videoMicros_ / 2;
    pending_.push_back({ad, Kind::Opening, {}});
}

void RewardedAdProvider::Poll() {
    ResolveLoads();
    PlayShowing();
    // Handlers may load, show, create or destroy: what they ask for waits for the next Poll.
    // (An empty queue is not swapped out: a new one costs an allocation every frame.)
    if (pending_.empty()) return;
    // The queue is moved out before the loop, so handlers can add events to pending_ without
    // disturbing the iteration.
    for (const Event& event : std::exchange(pending_, {})) Deliver(event);
}

float RewardedAdProvider::SecondsLeft() const {
    if (showing_ == kNoAd) return 0;
    // The end may already have passed when no Poll has closed the video yet, hence the floor at 0.
    const engine::Micros left = std::max<engine::Micros>(0, videoEndsAt_ - engine::Time::timeMicros());
    return static_cast<float>(static_cast<double>(left) / 1e6);
}

void RewardedAdProvider::SetAdsAvailable(bool available) {
    available_ = available;
    // Videos in Loading are left alone when ads become unavailable; ResolveLoads then fails them
    // with an event, unlike loaded ones.
    for (auto& [handle, ad] : ads_) {
        if (available && initialized_ && ad.state == State::Unloaded && !ad.adUnitId.empty())
            ad.state = State::Loading;
        else if (!available && ad.state == State::Loaded)
            ad.state = State::Unloaded;
    }
}

void RewardedAdProvider::SetVideoSeconds(double seconds) { videoMicros_ = engine::SecondsToMicros(seconds); }

void RewardedAdProvider::ResolveLoads() {
    for (auto& [handle, ad] : ads_) {
        if (ad.state != State::Loading) continue;
        ad.state = available_ ? State::Loaded : State::Unloaded;
        if (available_)
            pending_.push_back({handle, Kind::Loaded, {}});
        else
            pending_.push_back({handle, Kind::FailedToLoad, kNoFill});
    }
}

void RewardedAdProvider::PlayShowing() {
    if (showing_ == kNoAd || engine::Time::timeMicros() < closesAt_) return;
    // The reward is queued ahead of the close, so an owner knows the outcome by the time closed
    // runs.
    if (showEarnsReward_) pending_.push_back({showing_, Kind::RewardEarned, {}});
    pending_.push_back({showing_, Kind::Closed, {}});
    // The state is reset before any handler runs, so a closed handler can call Load at once. The
    // lookup cannot miss, as Destroy clears showing_ along with the video.
    ads_.at(showing_).state = State::Unloaded;
    showing_ = kNoAd;
}

void RewardedAdProvider::Deliver(const Event& event) {
    const auto found = ads_.find(event.ad);
    if (found == ads_.end()) return;  // destroyed by an earlier handler of this Poll
    // A copy: the handler may destroy its own video.
    const RewardedAdEvents events = found->second.events;
    auto call = [](const std::function<void()>& fn) {
        if (fn) fn();
    };
    auto callWith = [&event](const std::function<void(const std::string&)>& fn) {
        if (fn) fn(event.message);
    };
    switch (event.kind) {
        case Kind::Loaded: call(events.loaded); break;
        case Kind::FailedToLoad: callWith(events.failedToLoad); break;
        case Kind::Opening: call(events.opening); break;
        case Kind::FailedToShow: callWith(events.failedToShow); break;
        case Kind::RewardEarned: call(events.rewardEarned); break;
        case Kind::Closed: call(events.closed); break;
    }
}

}  // namespace platform
