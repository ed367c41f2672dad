#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace platform {

// What a rewarded video tells its owner. Any of them may be left empty.
struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> rewardEarned;  // the viewer watched to the end
    std::function<void()> closed;
};

// Our own rewarded-video service, simulated: no network, no real videos. A "video" is a stretch
// of frame time (engine::Time) during which the front end may draw a full-screen countdown from
// IsShowing() and SecondsLeft().
//
// Events are delivered on the main thread by Poll(), which the frame calls first thing (the app
// adds it as an engine frame-start hook), never inside Load or Show. A Poll answers what was
// asked before it; whatever an event handler asks (a new load after a close) is answered by the
// next one. A load resolves at the first Poll after it was asked for, as loads succeed at that
// moment (SetAdsAvailable).
//
// A video is used up by showing it: once shown it is no longer loaded until loaded again.
class RewardedAdProvider {
public:
    using Handle = int;
    static constexpr Handle kNoAd = 0;
    static constexpr double kDefaultVideoSeconds = 5;

    // Loads fail until the service is initialised.
    void Initialize() { initialized_ = true; }

    // A new, unloaded video for the ad unit; its events go to `events`.
    Handle CreateRewardedAd(const std::string& adUnitId, RewardedAdEvents events);
    // Forgets a video; its undelivered events are dropped. Destroying the one on screen ends it
    // at once, without events.
    void Destroy(Handle ad);
    // Starts loading (ignored while loading, loaded or showing). The test device ids are those
    // the request names; the simulated service serves every device the same simulated video.
    void Load(Handle ad, const std::vector<std::string>& testDeviceIds);
    bool IsLoaded(Handle ad) const;
    // Opens a loaded video; otherwise answers "failed to show" with the reason.
    void Show(Handle ad);

    void Poll();

    // The video on screen, for the front end.
    bool IsShowing() const { return showing_ != kNoAd; }
    float SecondsLeft() const;

    // --- the simulation, for tests, the driver's `ads` command and the window ----------------
    // Available (the default): loads succeed, and every video that is neither loaded nor on
    // screen starts loading now. Unavailable: loads fail with "No fill." and loaded videos are
    // withdrawn (no longer loaded, without an event); a video on screen plays on.
    void SetAdsAvailable(bool available);
    bool adsAvailable() const { return available_; }
    // How long a video lasts, in frame time (default kDefaultVideoSeconds).
    void SetVideoSeconds(double seconds);
    // A viewer who does not watch to the end closes the video halfway, without a reward.
    void SetViewerWatchesToEnd(bool watches) { watchesToEnd_ = watches; }

private:
    enum class State { Unloaded, Loading, Loaded, Showing };
    struct Ad {
        std::string adUnitId;
        RewardedAdEvents events;
        State state = State::Unloaded;
    };
    enum class Kind { Loaded, FailedToLoad, Opening, FailedToShow, RewardEarned, Closed };
    struct Event {
        Handle ad;
        Kind kind;
        std::string message;
    };

    void ResolveLoads();
    void PlayShowing();
    void Deliver(const Event& event);

    std::map<Handle, Ad> ads_;
    std::deque<Event> pending_;
    Handle nextHandle_ = 1;
    bool initialized_ = false;
    bool available_ = true;
    bool watchesToEnd_ = true;
    engine::Micros videoMicros_ = engine::SecondsToMicros(kDefaultVideoSeconds);
    Handle showing_ = kNoAd;
    engine::Micros videoEndsAt_ = 0;
    engine::Micros closesAt_ = 0;  // the end, or halfway for a viewer who skips
    bool showEarnsReward_ = false;
};

}  // namespace platform
