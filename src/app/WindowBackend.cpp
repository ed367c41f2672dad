/*
 * Loads the window module at the first call and hands the same table of functions to later
 * callers; a load that throws leaves the static unset, so the next call tries again.
 */
#include "app/WindowBackend.h"

#include "backend/ProgramModule.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace app {

namespace {

constexpr const char* kModuleName = "pawstreet-window.so";

const WindowBackend& Load() {
    std::string why;
    void* module = backend::OpenProgramModule(kModuleName, why);
    if (!module) throw std::runtime_error("the window cannot be opened: " + why);
    auto entry = reinterpret_cast<WindowBackendEntry>(::dlsym(module, kWindowBackendSymbol));
    if (!entry) throw std::runtime_error(std::string(kModuleName) + " is not the game's window module");
    return *entry();
}

}  // namespace

const WindowBackend& Window() {
    static const WindowBackend& backend = Load();
    return backend;
}

}  // namespace app
