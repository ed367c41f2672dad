#pragma once
#include "backend/ServiceConfig.h"
#include "backend/Sqlite.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace server {

struct OperatorAccount {
    std::string name;
    int64_t createdAt = 0;  // UTC micros
};

struct AuditEntry {
    int64_t at = 0;  // UTC micros
    std::string operatorName;
    std::string action;
    std::string detail;
};

// Where the console's own database is when --console-db does not say.
inline constexpr const char* kDefaultConsoleDatabase = "pawstreet-console.db";

// The console's own database, apart from the players' store: operator accounts (argon2id
// password hashes, never the password) and the audit log of everything operators did.
class OperatorStore {
public:
    explicit OperatorStore(const std::string& path);  // throws backend::StoreError

    // False when the name is taken or not a plain name (letters, digits, '-', '_', '.', 1-64).
    bool AddOperator(const std::string& name, const std::string& password, const backend::PasswordCost& cost);
    bool Verify(const std::string& name, const std::string& password);
    // False when there is no such operator (or the password cannot be hashed).
    bool SetPassword(const std::string& name, const std::string& password, const backend::PasswordCost& cost);
    bool RemoveOperator(const std::string& name);
    std::vector<OperatorAccount> Operators();  // by name

    void Audit(const std::string& operatorName, const std::string& action, const std::string& detail);
    std::vector<AuditEntry> RecentAudit(int limit);

    static bool IsOperatorName(const std::string& name);

private:
    std::mutex mutex_;
    backend::SqliteDatabase db_;
};

}  // namespace server
