/*
 * Keeps timed copies of a database in a folder beside it. The file name is the only record of when
 * a copy was made: NameAt writes it and MicrosOf reads it back, and List, pruning and DailyDue all
 * rest on it. Make and Restore turn exceptions into messages, so callers check for a non-empty
 * string.
 */
#include "platform/host/DatabaseBackups.h"

#include "backend/Sqlite.h"
#include "platform/engine/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace platform {

namespace {

constexpr const char* kPrefix = "backend-";
constexpr const char* kSuffix = ".db";

// "backend-20240501-100000-000123.db": names sort in the order they were made.
std::string NameAt(int64_t micros) {
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char name[64];
    std::snprintf(name, sizeof name, "%s%s-%06lld%s", kPrefix, stamp, static_cast<long long>(micros % 1000000), kSuffix);
    return name;
}

// The inverse of NameAt, in UTC on both sides. A name that does not yield all seven numbers gives
// nullopt, which keeps unrelated files out of List.
std::optional<int64_t> MicrosOf(const std::filesystem::path& file) {
    std::tm utc{};
    int micros = 0;
    if (std::sscanf(file.filename().c_str(), "backend-%4d%2d%2d-%2d%2d%2d-%6d.db", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &micros) != 7)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 202405 is read as 2024 and 5 and
    // becomes 124 and 4.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return static_cast<int64_t>(timegm(&utc)) * 1000000 + micros;
}

}  // namespace

DatabaseBackups::DatabaseBackups(std::filesystem::path database)
    : database_(std::move(database)), folder_(database_.parent_path() / "backups") {}

std::vector<std::filesystem::path> DatabaseBackups::List() const {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (entry.is_regular_file() && MicrosOf(entry.path())) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end(), std::greater<>());
    return found;
}

std::string DatabaseBackups::Make(int64_t nowMicros) const {
    if (std::string error = engine::MakePrivateDirectory(folder_); !error.empty()) return error;
    const std::filesystem::path copy = folder_ / NameAt(nowMicros);
    try {
        backend::SqliteDatabase(database_.string()).CopyTo(copy.string());
    } catch (const std::exception& error) {
        // A failed copy must not stay behind, or List would count it as a backup and offer it for
        // restoring.
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        return std::string("backup not made: ") + error.what();
    }
    const auto copies = List();
    std::error_code ec;
    // The list is newest first, so with six copies only index 5, the oldest, goes. A failed
    // removal does not fail the backup.
    for (std::size_t i = kKept; i < copies.size(); ++i) std::filesystem::remove(copies[i], ec);
    return {};
}

bool DatabaseBackups::DailyDue(int64_t nowMicros) const {
    const auto copies = List();
    return copies.empty() || nowMicros - MicrosOf(copies.front()).value_or(0) >= kDailyMicros;
}

std::string DatabaseBackups::Restore(std::size_t number) const {
    const auto copies = List();
    if (number < 1 || number > copies.size())
        return "there is no backup number " + std::to_string(number) + " (" + std::to_string(copies.size()) + " kept)";
    try {
        std::error_code ec;
        // Set aside first: if this throws, the copy over the database below is not reached. An
        // empty or missing database has nothing to keep.
        if (std::filesystem::exists(database_, ec) && std::filesystem::file_size(database_, ec) > 0)
            backend::SqliteDatabase(database_.string()).CopyTo(database_.string() + ".before-restore");
        backend::SqliteDatabase(copies[number - 1].string()).CopyTo(database_.string());
    } catch (const std::exception& error) {
        return std::string("restore failed: ") + error.what();
    }
    return {};
}

}  // namespace platform
