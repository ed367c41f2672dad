#pragma once

namespace platform {

class BackendClient;
class SignInClient;
class RewardedAdProvider;
struct AdSettings;
class SaveFiles;

// What the game's scene builder hands to the managers that reach outside the game: the backend
// client (Server, Chat, Coupon, Ads and the log calls), the device sign-in (Gpgs) and the
// rewarded videos (Ads), and the player's save files (the options screen). Owned by the PlatformHost; it outlives every scene.
struct GameServices {
    BackendClient* backend = nullptr;
    SignInClient* signIn = nullptr;
    RewardedAdProvider* ads = nullptr;
    const AdSettings* adSettings = nullptr;
    SaveFiles* saveFiles = nullptr;
};

}  // namespace platform
