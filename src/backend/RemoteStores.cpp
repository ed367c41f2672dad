/*
 * Loads the remote module on first use and hands out its symbols. Remote() goes through
 * RemoteSymbol, which goes through Module, so a failure in either surfaces as a StoreError.
 */
#include "backend/RemoteStores.h"

#include "backend/ProgramModule.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace backend {

namespace {

constexpr const char* kModuleName = "pawstreet-remote.so";

std::atomic<bool> loaded{false};

void* Module() {
    static std::mutex mutex;
    static void* module = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    // Only a successful load is remembered: after a failure the pointer is still null and the next
    // call tries again.
    if (module) return module;
    std::string why;
    module = OpenProgramModule(kModuleName, why);
    if (!module) throw StoreError("PostgreSQL and Redis cannot be used: " + why);
    loaded = true;
    return module;
}

}  // namespace

void* RemoteSymbol(const char* name) {
    void* module = Module();
    void* symbol = ::dlsym(module, name);
    if (!symbol) throw StoreError(std::string(kModuleName) + " is not this program's module (no " + name + ")");
    return symbol;
}

const RemoteStores& Remote() {
    // Looked up once; if the lookup throws, the static stays uninitialised and the next call
    // repeats it.
    static const RemoteStores& stores = *reinterpret_cast<RemoteStoresEntry>(RemoteSymbol(kRemoteStoresSymbol))();
    return stores;
}

bool RemoteLoaded() { return loaded; }

}  // namespace backend
