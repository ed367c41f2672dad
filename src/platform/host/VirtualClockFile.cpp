#include "platform/host/VirtualClockFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"

namespace platform {

VirtualClockFile::Loaded VirtualClockFile::Load(const std::filesystem::path& dataDir) {
    const auto file = dataDir / kFileName;
    std::ifstream in(file);
    if (!in) return {};
    const auto json = nlohmann::json::parse(in, nullptr, false);
    const auto at = json.is_object() ? json.find("utcMicros") : json.end();
    if (!json.is_object() || at == json.end() || !at->is_number_integer())
        return {std::nullopt, file.string() + " is unreadable; the clock starts from the real time"};
    const engine::Micros kept = at->get<engine::Micros>();
    if (kept < kEarliest || kept > kLatest)
        return {std::nullopt, file.string() + " holds a time outside the years 2000 to 9999 (" + std::to_string(kept) +
                                  "); the clock starts from the real time"};
    const bool clean = json.value("cleanExit", true) == true;
    return {clean ? kept : kept + kKeepEveryMicros, ""};
}

void VirtualClockFile::Save(const std::filesystem::path& dataDir, engine::Micros now, bool cleanExit) {
    nlohmann::json json = {{"utcMicros", now}, {"cleanExit", cleanExit}};
    std::string error = engine::WriteFileAtomically(dataDir / kFileName, json.dump() + "\n", 0600, cleanExit);
    if (!error.empty()) engine::Debug::LogWarning("could not keep the virtual clock for the next run: " + error);
}

}  // namespace platform
