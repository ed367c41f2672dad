#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "data/text";
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::string> Resources::LoadText(const std::string& name) {
    // Names are ours (the four text tables), never a player's; still refuse anything path-like.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return std::nullopt;
    std::ifstream in(RootPath() / (name + ".csv"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
