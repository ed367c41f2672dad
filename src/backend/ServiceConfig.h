#pragma once
#include "backend/ColumnType.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace backend {

// The service's set-up, read from the JSON files of one folder (data/backend/); the format of
// each file is described in docs/backend.md.

struct TableConfig {  // tables.json
    std::string name;
    bool isPublic = false;  // public rows can be read by any signed-in player by their handle
    std::map<std::string, ColumnType> columns;
};

struct RankingConfig {  // rankings.json
    std::string title;
    std::string uuid;
    std::string table;
    std::string column;  // an "int" column of `table`
};

struct CouponConfig {  // coupons.json
    std::string code;
    std::string uuid;  // the identifier the game grants its reward by, a whole number as text
    bool operator==(const CouponConfig&) const = default;
};

struct CouponMessages {  // shown to the player as they are, so they are the game's own Korean
    std::string unknownCode;
    std::string alreadyUsed;
};

struct PublishedVersion {  // version.json
    std::string version;
    std::string type;  // "1" update offered, "2" update required
    bool operator==(const PublishedVersion&) const = default;
};

struct ChatChannelConfig {  // chat.json
    std::string uuid;
    std::string serverHostName;
    int serverPort = 0;
    int maxUserCount = 0;
};

struct ChatConfig {
    std::vector<ChatChannelConfig> channels;
    int64_t offlineAfterSeconds = 30;  // a participant that stops polling this long is offline
    std::vector<std::string> filteredWords;
};

// Argon2id cost. The defaults are libsodium's "interactive" level (2 passes, 64 MiB), above
// OWASP's minimum (2 passes, 19 MiB); the loader refuses anything weaker from a file.
struct PasswordCost {
    unsigned long long opsLimit = 2;
    size_t memLimitBytes = size_t{64} << 20;
};

struct ServiceSettings {  // service.json
    int64_t accessTokenSeconds = 3600;
    int64_t refreshTokenSeconds = 30 * 24 * 3600;
    int maxFailedLogins = 5;      // wrong passwords in a row before an account is locked ...
    int64_t lockoutSeconds = 300;  // ... for this long
    PasswordCost passwordCost;
    // Game log entries older than this are deleted (at start, and on a server every few
    // minutes); 0 keeps them for ever.
    int gameLogDays = 90;
};

struct ServiceConfig {
    std::vector<TableConfig> tables;
    std::vector<RankingConfig> rankings;
    std::vector<CouponConfig> coupons;
    CouponMessages couponMessages;
    PublishedVersion version;
    ChatConfig chat;
    ServiceSettings settings;

    const TableConfig* FindTable(const std::string& name) const;
};

struct ConfigLoad {
    ServiceConfig config;
    std::vector<std::string> errors;  // each names its file; empty when the set-up is usable
};

ConfigLoad LoadServiceConfig(const std::filesystem::path& folder);

// Column names the service itself puts on every row; no table may declare them.
bool IsReservedColumn(const std::string& name);

}  // namespace backend
