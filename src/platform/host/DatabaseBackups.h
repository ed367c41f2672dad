#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Rolling copies of the player's database in <data dir>/backups: one at every clean exit and
// one a day, each a consistent snapshot taken with SQLite's online backup, the newest few kept.
// `pawstreet --restore-backup LIST|N` lists them and puts one back.
class DatabaseBackups {
public:
    static constexpr std::size_t kKept = 5;
    static constexpr int64_t kDailyMicros = 24LL * 3600 * 1000000;

    explicit DatabaseBackups(std::filesystem::path database);

    // Newest first; number N of the command line is List()[N - 1].
    std::vector<std::filesystem::path> List() const;
    // Copies the database now and prunes the oldest beyond kKept. An error message, or "".
    std::string Make(int64_t nowMicros) const;
    // True when no copy was made within the last day (the copy's name holds its time).
    bool DailyDue(int64_t nowMicros) const;
    // Puts copy `number` (1 = newest) back as the database; the database it replaces is kept
    // beside it as "<name>.before-restore". An error message, or "".
    std::string Restore(std::size_t number) const;

private:
    std::filesystem::path database_;
    std::filesystem::path folder_;
};

}  // namespace platform
