#include "server/console/ConsoleFiles.h"

#include "server/console/ConsoleForm.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace server {

namespace fs = std::filesystem;

namespace {

// Written beside the target and renamed over it, so a reader sees the old file or the new one.
bool WriteWhole(const fs::path& path, const std::string& text) {
    const fs::path aside = path.string() + ".new";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    fs::rename(aside, path, error);
    return !error;
}

bool ReadWhole(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// A private folder under the system's temporary one, removed when it goes away.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "pawstreet-charts-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

ConsoleFiles::ConsoleFiles(backend::Service& service, backend::ChartValidator validator, fs::path chartsDir)
    : service_(service), validator_(std::move(validator)), chartsDir_(std::move(chartsDir)) {}

bool ConsoleFiles::IsChartName(const std::string& name) { return IsPlain(name, 64, "_"); }

std::vector<std::string> ConsoleFiles::UploadChart(const std::string& name, const std::string& csv) {
    if (!IsChartName(name)) return {"the chart name must be letters, digits and '_'"};
    ScratchFolder scratch;
    if (scratch.path().empty()) return {"cannot make a folder to check the charts in"};
    // The other charts as they are, with this one replaced: the checks look across charts.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(chartsDir_, error)) {
        if (entry.path().extension() == ".csv") fs::copy_file(entry.path(), scratch.path() / entry.path().filename(), error);
        if (error) return {"cannot copy " + entry.path().filename().string()};
    }
    if (!WriteWhole(scratch.path() / (name + ".csv"), csv)) return {"cannot write the chart to check it"};
    auto faults = service_.ImportCharts(scratch.path(), validator_, backend::Service::ChartImport::Always);
    if (!faults.empty()) return faults;
    // The service serves the new chart now; the folder keeps it for the next start.
    if (!WriteWhole(chartsDir_ / (name + ".csv"), csv)) return {"the chart is served but cannot be written to " + chartsDir_.string()};
    return {};
}

std::vector<std::string> ConsoleFiles::ChartNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(chartsDir_, error)) {
        if (entry.path().extension() == ".csv") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ConsoleFiles::ReadChart(const std::string& name, std::string& csv) const {
    return IsChartName(name) && ReadWhole(chartsDir_ / (name + ".csv"), csv);
}

}  // namespace server
