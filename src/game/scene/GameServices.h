#pragma once

namespace platform {
class BackendClient;
class RewardedAdProvider;
class SignInClient;
}  // namespace platform

// The platform services the game calls. The app (or a test harness) makes them and keeps them
// across scene loads; the main scene's builder hands them to the managers that use them. A null
// service is one the run does without.
struct GameServices {
    platform::BackendClient* backend = nullptr;
    platform::SignInClient* signIn = nullptr;
    platform::RewardedAdProvider* ads = nullptr;
};
