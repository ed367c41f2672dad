/*
 * Works out where a module may lie from the running executable's real path, then tries those
 * places in order until one loads.
 */
#include "backend/ProgramModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace backend {

namespace {

std::vector<std::filesystem::path> ModulePlaces(const std::string& fileName) {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // For /usr/bin/game these are /usr/bin and /usr/<libdir>/pawstreet.
    return {exe.parent_path() / fileName, exe.parent_path().parent_path() / PAWSTREET_INSTALL_LIBDIR / "pawstreet" / fileName};
}

}  // namespace

void* OpenProgramModule(const std::string& fileName, std::string& why) {
    why = "no " + fileName + " beside the program";
    for (const auto& place : ModulePlaces(fileName)) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) continue;
        // RTLD_NOW resolves the module's functions here, so a missing one fails the load instead
        // of a later call.
        if (void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
        why = ::dlerror();
    }
    return nullptr;
}

}  // namespace backend
