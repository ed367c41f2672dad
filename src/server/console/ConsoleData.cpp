#include "server/console/ConsoleData.h"

#include "backend/OpenStore.h"
#include "server/console/ConsolePostgresData.h"
#include "server/console/ConsoleSqliteData.h"

namespace server {

std::unique_ptr<ConsoleData> OpenConsoleData(const std::string& location) {
    if (backend::IsPostgresLocation(location)) return std::make_unique<ConsolePostgresData>(location);
    return std::make_unique<ConsoleSqliteData>(location);
}

std::string LikeContaining(const std::string& text) {
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace server
