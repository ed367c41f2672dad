#pragma once
#include <filesystem>
#include <iosfwd>

namespace platform {

class PlatformHost;

// `pawstreet --export-save FILE` and `--import-save FILE`: the player of this device signs in
// (with the stored tokens, or the device's own sign-in) and their rows go to or come from a save
// file. Import asks on `in` before it replaces progress (unless `assumeYes`) and first keeps the
// progress it replaces as a save file in <data dir>/save-backups/. Both print what they did on
// `out`, a refusal on `err`, and return the process status.
// Where an import keeps the progress it replaces: <data dir>/save-backups.
std::filesystem::path BackupFolder();

int ExportSaveCommand(PlatformHost& host, const std::filesystem::path& shippedData, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err);
int ImportSaveCommand(PlatformHost& host, const std::filesystem::path& shippedData, const std::filesystem::path& file,
                      bool assumeYes, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace platform
