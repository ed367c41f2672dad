#pragma once
#include "backend/ServiceConfig.h"
#include "platform/backend/BackendClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A player's progress as one file the player can keep: every row of theirs (plain values, the
// service's own row columns left out), the band name, a format version and a SHA-256 of the
// rows. No token or password material is ever in it.
//   {"format":"pawstreet-save","version":1,"nickname":"...","rows":{table:{column:value}},
//    "sha256":"..."}
namespace savefile {

inline constexpr const char* kFormat = "pawstreet-save";
inline constexpr int kVersion = 1;

struct Outcome {
    bool ok = false;
    std::string message;  // what went wrong, for the player; empty when ok
};

// The signed-in player's rows as a save file; nothing when a row cannot be read (`error` says).
std::optional<nlohmann::json> Export(BackendClient& client, const std::vector<backend::TableConfig>& tables,
                                     std::string& error);

// Whether `file` is a save file this game can take: format, version, checksum, a row of every
// table, each value of a known column, of its column's type and in its range. The message names the first
// fault.
Outcome Check(const nlohmann::json& file, const std::vector<backend::TableConfig>& tables);

// Replaces the signed-in player's rows with the file's in one transaction (rows the player does
// not have yet are inserted); checks the file first and changes nothing when it is refused. The
// band name is taken too when the account has none yet.
Outcome Import(BackendClient& client, const std::vector<backend::TableConfig>& tables, const nlohmann::json& file);

// Sets the file's "sha256" to the digest of its rows and band name (an export does this last).
void Seal(nlohmann::json& file);

// The file's text: indented JSON.
std::string Text(const nlohmann::json& file);
// Reads a file's text as JSON; nothing when it is not JSON at all (`error` says).
std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);

}  // namespace savefile

// The save files of one signed-in player, as the game's options screen uses them: export to a
// file, and import from one. An import replaces the rows under a running game, so it is not
// made at once: the game asks for it, reloads its scene, and the host runs it first thing in the
// next frame, after every write of the old scene has gone out and before the new scene reads
// anything; the new scene then takes the outcome.
class SaveFiles {
public:
    SaveFiles(BackendClient& client, std::vector<backend::TableConfig> tables, std::filesystem::path backupFolder);

    // Writes the player's progress to `file` (folders made as needed, the file replaced whole).
    savefile::Outcome ExportTo(const std::filesystem::path& file);
    // Reads and checks `file`; its message says why it cannot be taken.
    savefile::Outcome CheckFile(const std::filesystem::path& file);
    // Keeps the current progress in the backup folder, then takes the file's.
    savefile::Outcome ImportFrom(const std::filesystem::path& file);

    void ImportAtNextFrame(std::filesystem::path file) { pending_ = std::move(file); }
    void RunPendingImport();
    std::optional<savefile::Outcome> TakeImportOutcome();

    // Where the options screen suggests writing: ~/Pawstreet/pawstreet-save.json.
    static std::filesystem::path DefaultFile();
    // The backup written by the last import, if any.
    const std::filesystem::path& lastBackup() const { return lastBackup_; }

private:
    std::optional<nlohmann::json> ReadChecked(const std::filesystem::path& file, savefile::Outcome& refusal);

    BackendClient& client_;
    std::vector<backend::TableConfig> tables_;
    std::filesystem::path backupFolder_;
    std::optional<std::filesystem::path> pending_;
    std::optional<savefile::Outcome> outcome_;
    std::filesystem::path lastBackup_;
};

}  // namespace platform
