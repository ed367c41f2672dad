#include "platform/share/ShareSheet.h"

#include <iostream>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

namespace {
ShareSheet::Sink& CurrentSink() {
    static ShareSheet::Sink sink;
    return sink;
}
}  // namespace

void ShareSheet::Share(const std::string& text) {
    if (const auto& sink = CurrentSink()) {
        sink(text);
        return;
    }
    static const Sink stdoutLine = JsonLineSink(std::cout);
    stdoutLine(text);
}

ShareSheet::Sink ShareSheet::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

ShareSheet::Sink ShareSheet::JsonLineSink(std::ostream& out) {
    return [&out](const std::string& text) {
        const nlohmann::json line = {{"share", {{"text", text}}}};
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    };
}

ShareSheet::Sink ShareSheet::ClipboardSink(std::function<bool(const std::string& text)> copy,
                                           std::function<void(bool copied)> notice) {
    return [copy = std::move(copy), notice = std::move(notice)](const std::string& text) {
        const bool copied = copy && copy(text);
        if (notice) notice(copied);
    };
}

}  // namespace platform
