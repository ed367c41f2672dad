#include "backend/RemoteStores.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace backend {

namespace {

constexpr const char* kModuleName = "pawstreet-remote.so";

std::atomic<bool> loaded{false};

std::vector<std::filesystem::path> ModulePlaces() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return {exe.parent_path() / kModuleName,
            exe.parent_path().parent_path() / PAWSTREET_INSTALL_LIBDIR / "pawstreet" / kModuleName};
}

void* Module() {
    static std::mutex mutex;
    static void* module = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (module) return module;
    std::string why = "no " + std::string(kModuleName) + " beside the program";
    for (const auto& place : ModulePlaces()) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) continue;
        // Kept loaded until the process ends: the stores it makes live as long as the service.
        module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module) {
            loaded = true;
            return module;
        }
        why = ::dlerror();
    }
    throw StoreError("PostgreSQL and Redis cannot be used: " + why);
}

}  // namespace

void* RemoteSymbol(const char* name) {
    void* module = Module();
    void* symbol = ::dlsym(module, name);
    if (!symbol) throw StoreError(std::string(kModuleName) + " is not this program's module (no " + name + ")");
    return symbol;
}

const RemoteStores& Remote() {
    static const RemoteStores& stores = *reinterpret_cast<RemoteStoresEntry>(RemoteSymbol(kRemoteStoresSymbol))();
    return stores;
}

bool RemoteLoaded() { return loaded; }

}  // namespace backend
