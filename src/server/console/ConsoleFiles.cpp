#include "server/console/ConsoleFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace server {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool IsPlain(const std::string& text, size_t maxSize, const std::string& extra) {
    if (text.empty() || text.size() > maxSize) return false;
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               extra.find(c) != std::string::npos;
    });
}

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

ConsoleFiles::ConsoleFiles(backend::Service& service, backend::ChartValidator validator, fs::path configDir,
                           fs::path chartsDir)
    : service_(service), validator_(std::move(validator)), configDir_(std::move(configDir)), chartsDir_(std::move(chartsDir)) {}

bool ConsoleFiles::IsChartName(const std::string& name) { return IsPlain(name, 64, "_"); }

std::string ConsoleFiles::PublishVersion(const std::string& version, bool required) {
    if (!IsPlain(version, 32, ".-_")) return "the version must be 1 to 32 letters, digits, '.', '-' or '_'";
    const backend::PublishedVersion published{version, required ? "2" : "1"};
    const json file = {{"version", published.version}, {"type", published.type}};
    if (!WriteWhole(configDir_ / "version.json", file.dump(2) + "\n")) return "cannot write version.json";
    service_.PublishVersion(published);
    return {};
}

std::string ConsoleFiles::AddCoupon(const std::string& code, const std::string& uuid) {
    if (!IsPlain(code, 64, "")) return "the code must be 1 to 64 letters or digits";
    if (!IsPlain(uuid, 9, "") || uuid.find_first_not_of("0123456789") != std::string::npos)
        return "the reward number must be a whole number of at most 9 digits";
    for (const auto& coupon : service_.Coupons()) {
        if (coupon.code == code) return "a coupon with this code exists";
    }
    std::string text;
    if (!ReadWhole(configDir_ / "coupons.json", text)) return "cannot read coupons.json";
    json file = json::parse(text, nullptr, false);
    if (!file.is_object() || !file["coupons"].is_array()) return "coupons.json is not as expected";
    file["coupons"].push_back({{"code", code}, {"uuid", uuid}});
    if (!WriteWhole(configDir_ / "coupons.json", file.dump(2) + "\n")) return "cannot write coupons.json";
    if (!service_.AddCoupon({code, uuid})) return "a coupon with this code exists";
    return {};
}

std::string ConsoleFiles::RemoveCoupon(const std::string& code) {
    const auto coupons = service_.Coupons();
    if (std::none_of(coupons.begin(), coupons.end(), [&](const auto& coupon) { return coupon.code == code; }))
        return "there is no coupon with this code";
    std::string text;
    if (!ReadWhole(configDir_ / "coupons.json", text)) return "cannot read coupons.json";
    json file = json::parse(text, nullptr, false);
    if (!file.is_object() || !file["coupons"].is_array()) return "coupons.json is not as expected";
    json kept = json::array();
    for (const auto& coupon : file["coupons"]) {
        if (!coupon.is_object() || coupon.value("code", "") != code) kept.push_back(coupon);
    }
    file["coupons"] = std::move(kept);
    if (!WriteWhole(configDir_ / "coupons.json", file.dump(2) + "\n")) return "cannot write coupons.json";
    service_.RemoveCoupon(code);
    return {};
}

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
    auto faults = service_.ImportCharts(scratch.path(), validator_);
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
