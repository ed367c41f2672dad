#pragma once
#include <functional>
#include <iosfwd>
#include <string>

namespace platform {

// The system share sheet, given a text. Where the text goes is a sink: headless (the default)
// it is printed as one JSON line {"share":{"text":...}} on stdout; the window installs a
// clipboard sink that copies it. Share answers what became of the text, so that the game can
// tell the player with its own notice.
class ShareSheet {
public:
    enum class Outcome { Printed, Copied, NotCopied };
    using Sink = std::function<Outcome(const std::string& text)>;

    static Outcome Share(const std::string& text);

    // Replaces the sink; an empty sink restores the stdout line. Returns the previous one.
    static Sink SetSink(Sink sink);

    // One JSON line per share on `out` (which must outlive the sink). Text that is not valid
    // UTF-8 is printed with replacement characters rather than refused.
    static Sink JsonLineSink(std::ostream& out);
    // Copies the text with `copy` (the front end's clipboard; true when it took the text).
    static Sink ClipboardSink(std::function<bool(const std::string& text)> copy);
};

}  // namespace platform
