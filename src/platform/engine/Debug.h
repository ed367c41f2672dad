#pragma once
#include <functional>
#include <string_view>

namespace engine {

// The game's log. Lines go to the platform log (stderr) unless a sink is installed (tests
// capture them). Assertions are for reading only: they do nothing.
class Debug {
public:
    enum class Level { Log, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Assert(bool /*condition*/, std::string_view /*message*/ = {}) {}

    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
