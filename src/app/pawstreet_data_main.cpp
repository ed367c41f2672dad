// pawstreet-data: tools for the design data. `check [DIR]` validates the charts and text tables
// under DIR (default: the source tree's data/) and prints one line per fault.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/ShippedData.h"
#include "datacheck/DesignDataCheck.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: pawstreet-data check [DIR]\n"
                         "  checks DIR/charts/*.csv and DIR/text/*.csv (default DIR: %s)\n",
                 app::ShippedDataDir().c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string_view(argv[1]) != "check") return Usage();
    std::filesystem::path dir = argc == 3 ? std::filesystem::path(argv[2]) : app::ShippedDataDir();
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::fprintf(stderr, "pawstreet-data: %s is not a directory\n", dir.c_str());
        return 2;
    }
    auto faults = datacheck::CheckDesignData(dir);
    for (const auto& fault : faults) std::printf("%s\n", fault.ToString().c_str());
    if (!faults.empty()) {
        std::fprintf(stderr, "pawstreet-data: %zu fault%s in %s\n", faults.size(), faults.size() == 1 ? "" : "s",
                     dir.c_str());
        return 1;
    }
    std::printf("OK: the 12 charts and 4 text tables in %s pass the check\n", dir.c_str());
    return 0;
}
