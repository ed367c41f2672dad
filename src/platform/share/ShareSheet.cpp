/*
 * Hands a shared text to one process-wide sink, or to a JSON line on stdout while none is set.
 */
#include "platform/share/ShareSheet.h"

#include <iostream>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

namespace {
// A local static is built on first use, so a sink can be set even during static initialization.
ShareSheet::Sink& CurrentSink() {
    static ShareSheet::Sink sink;
    return sink;
}
}  // namespace

ShareSheet::Outcome ShareSheet::Share(const std::string& text) {
    if (const auto& sink = CurrentSink()) return sink(text);
    static const Sink stdoutLine = JsonLineSink(std::cout);
    return stdoutLine(text);
}

ShareSheet::Sink ShareSheet::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

ShareSheet::Sink ShareSheet::JsonLineSink(std::ostream& out) {
    return [&out](const std::string& text) {
        const nlohmann::json line = {{"share", {{"text", text}}}};
        // Line breaks in the text are escaped, so each share stays on one line; endl flushes it at
        // once.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        return Outcome::Printed;
    };
}

ShareSheet::Sink ShareSheet::ClipboardSink(std::function<bool(const std::string& text)> copy) {
    return [copy = std::move(copy)](const std::string& text) {
        // Calling an empty std::function would throw, so it counts as not copied.
        return copy && copy(text) ? Outcome::Copied : Outcome::NotCopied;
    };
}

}  // namespace platform
