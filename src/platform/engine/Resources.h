#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Text resources packaged with the game (data/text/<name>.csv), looked up by bare name.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The whole text of resource `name`, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace engine
