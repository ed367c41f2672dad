/*
 * Runs the two save-file commands from start to exit status: the service tables come from the
 * shipped data, SignIn gets the player a session, and SaveFiles moves the rows between service and
 * file. The sign-in steps that answer through callbacks are waited for in PollUntil, so each
 * command blocks its thread until it is finished. Export loads the tables, signs in and writes;
 * import also checks the file before signing in and may ask the player before replacing anything.
 * Both return 0 on success and 1 for a failure or a declined question.
 */
#include "platform/host/SaveFileCommands.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "backend/ServiceConfig.h"
#include "platform/backend/SaveFile.h"
#include "platform/engine/Paths.h"
#include "platform/host/PlatformHost.h"

namespace platform {

namespace {

// Polls `done` for a bounded time: the client and the sign-in answer only inside Poll().
template <typename Done>
bool PollUntil(PlatformHost& host, Done done) {
    // With a sleep of at least 1 ms after each miss, 10000 polls wait ten seconds or more before
    // giving up. An answer that the first Poll() delivers is seen without sleeping.
    for (int polls = 0; polls < 10000; ++polls) {
        host.backend().Poll();
        host.signIn().Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Signs the device's player in as the game does: the stored tokens first, then the device's own
// sign-in and the service's federation (which makes the account on a device that had none).
bool SignIn(PlatformHost& host, std::ostream& err) {
    std::optional<bool> stored;
    host.backend().LoginWithStoredTokenAsync([&stored](const BackendReply& reply) { stored = reply.IsSuccess(); });
    // A timeout and a refused token end the same way here: both fall through to the device's
    // sign-in.
    if (PollUntil(host, [&] { return stored.has_value(); }) && *stored) return true;

    std::optional<bool> device;
    // The ID token has to be asked for before SignIn starts, because the federation call below
    // passes it on.
    host.signIn().Configure({.requestIdToken = true});
    host.signIn().SignIn([&device](bool success) { device = success; });
    if (!PollUntil(host, [&] { return device.has_value(); }) || !*device) {
        err << "pawstreet: the device sign-in failed\n";
        return false;
    }
    const BackendReply reply = host.backend().FederationSignIn("google", host.signIn().GetIdToken(), "gpgs");
    if (!reply.IsSuccess()) {
        err << "pawstreet: the service refused the sign-in (" << reply.StatusCode() << " " << reply.Message() << ")\n";
        return false;
    }
    return true;
}

// Prints each load error and returns nothing if there was even one, so callers can stop without a
// message of their own.
std::optional<std::vector<backend::TableConfig>> Tables(const std::filesystem::path& shippedData, std::ostream& err) {
    auto load = backend::LoadServiceConfig(shippedData / "backend");
    if (!load.errors.empty()) {
        for (const auto& error : load.errors) err << "pawstreet: " << error << "\n";
        return std::nullopt;
    }
    return load.config.tables;
}

}  // namespace

std::filesystem::path BackupFolder() { return engine::Paths::DataDir() / "save-backups"; }

int ExportSaveCommand(PlatformHost& host, const std::filesystem::path& shippedData, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err) {
    const auto tables = Tables(shippedData, err);
    // The order matters: tables that fail to load end the command before a sign-in is tried.
    if (!tables || !SignIn(host, err)) return 1;
    SaveFiles saves(host.backend(), *tables, BackupFolder());
    if (const auto exported = saves.ExportTo(file); !exported.ok) {
        err << "pawstreet: " << exported.message << "\n";
        return 1;
    }
    out << "pawstreet: the progress is saved in " << file.string() << "\n";
    return 0;
}

int ImportSaveCommand(PlatformHost& host, const std::filesystem::path& shippedData, const std::filesystem::path& file,
                      bool assumeYes, std::istream& in, std::ostream& out, std::ostream& err) {
    const auto tables = Tables(shippedData, err);
    if (!tables) return 1;
    SaveFiles saves(host.backend(), *tables, BackupFolder());
    if (const auto checked = saves.CheckFile(file); !checked.ok) {
        err << "pawstreet: " << checked.message << "\n";
        return 1;
    }
    if (!SignIn(host, err)) return 1;
    std::string error;
    if (!assumeYes && savefile::Export(host.backend(), *tables, error)) {
        out << "이 기기의 진행 상황을 저장 파일의 것으로 바꿀까요? 지금 진행 상황은 백업해 둬요. [y/N] " << std::flush;
        std::string answer;
        std::getline(in, answer);
        // An empty line, or input that has already ended, leaves the answer empty and so counts as
        // no.
        if (answer != "y" && answer != "Y" && answer != "yes") {
            out << "pawstreet: nothing was changed\n";
            return 1;
        }
    }
    const auto imported = saves.ImportFrom(file);
    // Printed before the result is looked at, so a failed import still tells the player where the
    // backup is.
    if (!saves.lastBackup().empty())
        out << "pawstreet: the progress it replaced is kept in " << saves.lastBackup().string() << "\n";
    if (!imported.ok) {
        err << "pawstreet: " << imported.message << "\n";
        return 1;
    }
    if (!imported.message.empty()) out << "pawstreet: " << imported.message << "\n";
    out << "pawstreet: the progress of " << file.string() << " is this device's now\n";
    return 0;
}

}  // namespace platform
