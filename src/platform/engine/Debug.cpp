/*
 * Sends log lines of every level through one writer, which hands them to the installed sink or,
 * when there is none, prints them to stderr with a level tag.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

void Write(Debug::Level level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const char* tag = level == Debug::Level::Error ? "error" : level == Debug::Level::Warning ? "warning" : "log";
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Debug::Log(std::string_view message) { Write(Level::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(Level::Warning, message); }
void Debug::LogError(std::string_view message) { Write(Level::Error, message); }

Debug::Sink Debug::SetSink(Sink sink) {
    // The old sink is moved out before the new one goes in, so a caller can restore it later.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
