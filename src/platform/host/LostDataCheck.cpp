/*
 * Decides from the files alone whether a player's database has gone missing, and builds the
 * message that refuses the start. Apart from the copy of an empty database it changes nothing on
 * disk.
 */
#include "platform/host/LostDataCheck.h"

#include "platform/backend/EmbeddedBackendClient.h"
#include "platform/host/DatabaseBackups.h"
#include "platform/signin/SignInClient.h"

namespace platform {

namespace {

bool NonEmptyFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0;
}

}  // namespace

std::string LostDataProblem(const std::filesystem::path& dataDir, const std::filesystem::path& database) {
    const auto identity = dataDir / SignInClient::kIdentityFileName;
    const auto tokens = dataDir / EmbeddedBackendClient::kTokenFileName;
    // Either file is enough to show earlier play. With neither, a missing database is just a first
    // start and gives no problem.
    if (NonEmptyFile(database) || (!NonEmptyFile(identity) && !NonEmptyFile(tokens))) return {};

    std::error_code ec;
    const bool present = std::filesystem::exists(database, ec);
    std::string problem = database.string() + (present ? " is empty" : " is missing") +
                          ", but this device has played before (" + identity.filename().string() + ", " +
                          tokens.filename().string() + "); not starting a new game over the player's progress.";
    if (present) {
        const auto copy = database.string() + ".empty-copy";
        // Overwrites the copy of an earlier attempt, so repeated starts do not fail here. If
        // copying fails, the message just leaves that sentence out.
        std::filesystem::copy_file(database, copy, std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec) problem += " The empty file was kept as " + copy + ".";
    }
    const auto backups = DatabaseBackups(database).List();
    if (!backups.empty()) {
        // List is newest first, so front() is the copy that number 1 restores.
        problem += " Restore the last backup (" + backups.front().filename().string() +
                   ") with: pawstreet --restore-backup 1 (pawstreet --restore-backup LIST shows them all).";
    } else {
        problem += " There is no backup; to start a new game on purpose, move " + identity.string() + " and " +
                   tokens.string() + " away.";
    }
    return problem;
}

}  // namespace platform
