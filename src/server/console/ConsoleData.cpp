#include "server/console/ConsoleData.h"

#include "backend/OpenStore.h"
#include "backend/RemoteStores.h"
#include "server/console/ConsoleSqliteData.h"

namespace server {

// The PostgreSQL reads are in the module of the shared stores, loaded only for such a store.
using ConsolePostgresDataEntry = ConsoleData* (*)(const std::string& url);

std::unique_ptr<ConsoleData> OpenConsoleData(const std::string& location) {
    if (backend::IsPostgresLocation(location)) {
        auto entry = reinterpret_cast<ConsolePostgresDataEntry>(backend::RemoteSymbol(backend::kConsolePostgresDataSymbol));
        return std::unique_ptr<ConsoleData>(entry(location));
    }
    return std::make_unique<ConsoleSqliteData>(location);
}

}  // namespace server
