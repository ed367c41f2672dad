#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The app as a whole: its version, the screen, and what it asks of the system.
class Application {
public:
    static std::string version();  // from the build

    // Opens an address (web page, store page, mailto:) with the desktop's opener. Every request
    // is recorded; only the window launches anything (headless runs and tests just record).
    // The opener gets the address as one argument, never through a shell, and only http:,
    // https: and mailto: addresses are passed on. Returns whether the address was accepted.
    // When the desktop has no program for it (no opener, or the opener gives up) `failed` runs
    // on the main thread at the start of a later frame.
    static bool OpenURL(const std::string& url, std::function<void()> failed = {});
    // Reports the openers that have finished; the engine calls it at the start of each frame.
    static void CollectOpeners();
    static const std::vector<std::string>& openedUrls();
    static void SetLaunchesUrls(bool launches);

    // Asks the engine to run the quit path at the end of the frame.
    static void Quit();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool runInBackground() { return runInBackground_; }
    static void SetRunInBackground(bool run) { runInBackground_ = run; }

    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    // The screen in pixels; headless it is the portrait reference canvas.
    static int screenWidth() { return screenWidth_; }
    static int screenHeight() { return screenHeight_; }
    static void SetScreenSize(int width, int height) { screenWidth_ = width, screenHeight_ = height; }

private:
    friend class Engine;
    // What one run asked for; the screen and the launching mode belong to the process.
    static void ResetRun();

    static inline int targetFrameRate_ = -1;
    static inline bool runInBackground_ = false;
    static inline int sleepTimeout_ = kSystemSetting;
    static inline int screenWidth_ = 1080;
    static inline int screenHeight_ = 1920;
};

}  // namespace engine
