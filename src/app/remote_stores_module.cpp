// The entry points of pawstreet-remote.so (backend/RemoteStores.h). Everything else in the
// module is hidden, so its copies of the stores' code never meet the program's.
#include "backend/RemoteStores.h"
#include "remote/ConsolePostgresData.h"
#include "remote/PostgresStore.h"
#include "remote/RedisChatBus.h"
#include "remote/RedisRankIndex.h"

namespace {

std::unique_ptr<backend::Store> OpenPostgresStore(const std::string& url) {
    return std::make_unique<backend::PostgresStore>(url);
}
std::unique_ptr<backend::RankIndex> OpenRedisRankIndex(const std::string& url) {
    return std::make_unique<backend::RedisRankIndex>(url);
}
std::unique_ptr<backend::ChatBus> OpenRedisChatBus(const std::string& url) {
    return std::make_unique<backend::RedisChatBus>(url);
}

const backend::RemoteStores kStores{OpenPostgresStore, OpenRedisRankIndex, OpenRedisChatBus};

}  // namespace

extern "C" __attribute__((visibility("default"))) const backend::RemoteStores* PawstreetRemoteStores() { return &kStores; }

extern "C" __attribute__((visibility("default"))) server::ConsoleData* PawstreetConsolePostgresData(const std::string& url) {
    return new server::ConsolePostgresData(url);
}
