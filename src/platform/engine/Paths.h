#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps what survives a run.
//  - data dir: $XDG_DATA_HOME/pawstreet, by default ~/.local/share/pawstreet (the embedded
//    backend's database, the sign-in identity, the device id);
//  - config dir: $XDG_CONFIG_HOME/pawstreet, by default ~/.config/pawstreet (local settings).
// UseRoot(DIR) (the --data-dir option) puts them at DIR/data and DIR/config instead, so tests and
// bug reports keep a run apart. Directories are created by whoever writes into them.
class Paths {
public:
    static std::filesystem::path DataDir();
    static std::filesystem::path ConfigDir();
    static void UseRoot(std::filesystem::path root);
    static void UseDefaults();
};

}  // namespace engine
