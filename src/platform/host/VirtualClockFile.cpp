#include "platform/host/VirtualClockFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"

namespace platform {

std::optional<engine::Micros> VirtualClockFile::Load(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / kFileName);
    if (!in) return std::nullopt;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("utcMicros") || !json["utcMicros"].is_number_integer()) {
        engine::Debug::LogWarning("virtual clock file is unreadable; starting from the real clock");
        return std::nullopt;
    }
    return json["utcMicros"].get<engine::Micros>();
}

void VirtualClockFile::Save(const std::filesystem::path& dataDir, engine::Micros now) {
    nlohmann::json json = {{"utcMicros", now}};
    std::string error = engine::WriteFileAtomically(dataDir / kFileName, json.dump() + "\n", 0600);
    if (!error.empty()) engine::Debug::LogWarning("could not keep the virtual clock for the next run: " + error);
}

}  // namespace platform
