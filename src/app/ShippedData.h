#pragma once
// Where the charts, text tables and service set-up files are read from. An installed game keeps
// them beside its executable's prefix (bin/../share/pawstreet); a game run from its build tree
// reads the source tree's data/ folder it was built from.
#include <filesystem>
#include <system_error>

namespace app {

inline std::filesystem::path ShippedDataDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed = exe.parent_path().parent_path() / "share" / "pawstreet";
        if (std::filesystem::is_directory(installed / "charts", error)) return installed;
    }
    return PAWSTREET_SOURCE_DATA_DIR;
}

}  // namespace app
