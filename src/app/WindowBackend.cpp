#include "app/WindowBackend.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace app {

namespace {

constexpr const char* kModuleName = "pawstreet-window.so";

// Beside the executable in the build tree; under <prefix>/<libdir>/pawstreet when installed.
std::vector<std::filesystem::path> ModulePlaces() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return {exe.parent_path() / kModuleName,
            exe.parent_path().parent_path() / PAWSTREET_INSTALL_LIBDIR / "pawstreet" / kModuleName};
}

const WindowBackend& Load() {
    std::string why = "no " + std::string(kModuleName) + " beside the game";
    for (const auto& place : ModulePlaces()) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) continue;
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = ::dlerror();
            continue;
        }
        auto entry = reinterpret_cast<WindowBackendEntry>(::dlsym(module, kWindowBackendSymbol));
        if (!entry) throw std::runtime_error(place.string() + " is not the game's window module");
        return *entry();  // kept loaded until the process ends
    }
    throw std::runtime_error("the window cannot be opened: " + why);
}

}  // namespace

const WindowBackend& Window() {
    static const WindowBackend& backend = Load();
    return backend;
}

}  // namespace app
