/*
 * Picks the store's kind from the location's prefix; the remote module is asked for only on the
 * PostgreSQL branch.
 */
#include "backend/OpenStore.h"

#include "backend/RemoteStores.h"
#include "backend/SqliteStore.h"

namespace backend {

bool IsPostgresLocation(const std::string& location) {
    // Searching back from position 0 tests the start alone, so a scheme later in a path does not
    // count.
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> OpenStore(const std::string& location) {
    if (IsPostgresLocation(location)) return Remote().openPostgresStore(location);
    return std::make_unique<SqliteStore>(location);
}

}  // namespace backend
