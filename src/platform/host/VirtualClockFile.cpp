#include "platform/host/VirtualClockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Every save is the same length, padded with spaces, so that one made while the run goes on can
// write over the last in place.
constexpr std::size_t kSaveBytes = 64;

// One write of the whole save at the start of a file that holds one already: a killed process
// either made it or not. False when the file is not such a save.
bool WriteOverInPlace(const std::filesystem::path& file, const std::string& save) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {};
    const bool written = ::fstat(fd, &held) == 0 && static_cast<std::size_t>(held.st_size) == save.size() &&
                         ::pwrite(fd, save.data(), save.size(), 0) == static_cast<ssize_t>(save.size());
    ::close(fd);
    return written;
}

}  // namespace

void VirtualClockFile::Save(const std::filesystem::path& dataDir, engine::Micros now, bool cleanExit) {
    std::string save = nlohmann::json{{"utcMicros", now}, {"cleanExit", cleanExit}}.dump();
    save.resize(kSaveBytes - 1, ' ');
    save += '\n';
    // While the run goes on the clock is kept every few seconds: writing over the file in place
    // makes no new file each time, which on a busy file system costs more than the write. The
    // first save and the clean exit's replace the file whole, the exit's waiting for the disk.
    const auto file = dataDir / kFileName;
    if (!cleanExit && WriteOverInPlace(file, save)) return;
    std::string error = engine::WriteFileAtomically(file, save, 0600, cleanExit);
    if (!error.empty()) engine::Debug::LogWarning("could not keep the virtual clock for the next run: " + error);
}

}  // namespace platform
