#pragma once

namespace platform {

class BackendClient;
class SignInClient;
class RewardedAdProvider;
struct AdSettings;

// What the game's scene builder hands to the managers that reach outside the game: the backend
// client (Server, Chat, Coupon, Ads and the log calls), the device sign-in (Gpgs) and the
// rewarded videos (Ads). Owned by the PlatformHost; it outlives every scene.
struct GameServices {
    BackendClient* backend = nullptr;
    SignInClient* signIn = nullptr;
    RewardedAdProvider* ads = nullptr;
    const AdSettings* adSettings = nullptr;
};

}  // namespace platform
