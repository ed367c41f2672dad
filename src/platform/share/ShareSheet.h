#pragma once
#include <functional>
#include <iosfwd>
#include <string>

namespace platform {

// The system share sheet, given a text. Where the text goes is a sink: headless (the default)
// it is printed as one JSON line {"share":{"text":...}} on stdout; the window installs a
// clipboard sink that copies it and tells the player.
class ShareSheet {
public:
    using Sink = std::function<void(const std::string& text)>;

    static void Share(const std::string& text);

    // Replaces the sink; an empty sink restores the stdout line. Returns the previous one.
    static Sink SetSink(Sink sink);

    // One JSON line per share on `out` (which must outlive the sink). Text that is not valid
    // UTF-8 is printed with replacement characters rather than refused.
    static Sink JsonLineSink(std::ostream& out);
    // Copies the text with `copy` (the front end's clipboard; true when it took the text), then
    // calls `notice` with that outcome so the player sees what happened.
    static Sink ClipboardSink(std::function<bool(const std::string& text)> copy, std::function<void(bool copied)> notice);
};

}  // namespace platform
