/*
 * Describes the machine from system files and uname, with overrides held for the whole process,
 * and keeps an id for each data directory. Unreadable files are not errors here: they read as
 * empty text, and the callers fall back to a generic name or a fresh id.
 */
#include "platform/engine/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Paths.h"

namespace engine {

namespace {
std::optional<std::string>& ModelOverride() {
    static std::optional<std::string> model;
    return model;
}

// A file that cannot be opened gives an empty string, the same as an empty first line.
std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// Only lowercase hex of the exact length passes; a cut-off or hand-edited id fails, and
// uniqueIdentifier then replaces it.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewDeviceId() {
    std::random_device entropy;  // /dev/urandom on Linux
    std::string id;
    static const char* digits = "0123456789abcdef";
    // Each draw gives eight digits, lowest four bits first, so four draws fill the id: 0x1234abcd
    // adds "dcba4321".
    while (id.size() < 32) {
        const unsigned int bits = entropy();
        for (int shift = 0; shift < 32 && id.size() < 32; shift += 4) id += digits[(bits >> shift) & 0xF];
    }
    return id;
}
}  // namespace

std::string Device::model() {
    if (ModelOverride()) return *ModelOverride();
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // A vendor without a product is not used on its own.
    if (product.empty()) return "Linux PC";
    return vendor.empty() ? product : vendor + " " + product;
}

void Device::SetModel(std::string model) { ModelOverride() = std::move(model); }

namespace {
bool& OnScreenKeyboard() {
    static bool shown = true;
    return shown;
}
}  // namespace

bool Device::hasOnScreenKeyboard() { return OnScreenKeyboard(); }
void Device::SetOnScreenKeyboard(bool shown) { OnScreenKeyboard() = shown; }

std::string Device::operatingSystem() {
    std::string name;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);)
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=", and the quotes around the value are dropped.
            name = line.substr(12);
            std::erase(name, '"');
        }
    utsname system{};
    const std::string kernel = uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
    return name.empty() ? kernel : name + " (" + kernel + ")";
}

std::string Device::uniqueIdentifier() {
    static std::filesystem::path cachedFor;
    static std::string cached;
    const std::filesystem::path path = Paths::DataDir() / "device-id";
    // The cache holds for one path only, so switching the data directory reads or makes that
    // directory's own id.
    if (!cached.empty() && cachedFor == path) return cached;

    std::string id = FirstLine(path);
    if (!IsDeviceId(id)) {
        id = NewDeviceId();
        // FirstLine drops the newline again on reading. If saving fails, the id is still cached
        // and returned, so it stays the same for this run but not for the next.
        const std::string error = WriteFileAtomically(path, id + "\n", 0600);
        if (!error.empty()) Debug::LogError("device id not kept: " + error);
    }
    cachedFor = path;
    cached = id;
    return cached;
}

}  // namespace engine
