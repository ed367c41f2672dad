#pragma once
// What only nodes sharing a database need — the PostgreSQL store, the Redis rank index and chat
// bus, and the console's PostgreSQL reads — lives in a module of its own (pawstreet-remote.so)
// with libpq, libpqxx and hiredis (and through them Kerberos, LDAP and OpenSSL). It is loaded the
// first time a location names PostgreSQL or Redis, so a one-player game on SQLite, and a server
// on SQLite with ranks in process, start without any of it.
#include "backend/ChatBus.h"
#include "backend/RankIndex.h"
#include "backend/Store.h"

#include <memory>
#include <string>

namespace backend {

struct RemoteStores {
    std::unique_ptr<Store> (*openPostgresStore)(const std::string& url);       // throws StoreError
    std::unique_ptr<RankIndex> (*openRedisRankIndex)(const std::string& url);  // throws on failure
    std::unique_ptr<ChatBus> (*openRedisChatBus)(const std::string& url);      // throws on failure
};

// The module's entry points: the symbols looked up in it. The console's reads are a second entry
// so that the service knows nothing of the console (server/console/ConsoleData.h declares it).
inline constexpr const char* kRemoteStoresSymbol = "PawstreetRemoteStores";
inline constexpr const char* kConsolePostgresDataSymbol = "PawstreetConsolePostgresData";
using RemoteStoresEntry = const RemoteStores* (*)();

// The module, loaded on first use: beside the executable in the build tree, under
// <prefix>/<libdir>/pawstreet when installed. Throws StoreError naming what failed.
const RemoteStores& Remote();
void* RemoteSymbol(const char* name);  // throws StoreError when the module lacks it

// True once the module was loaded by this process (for tests: a SQLite start never loads it).
bool RemoteLoaded();

}  // namespace backend
