#pragma once
#include "backend/ServiceConfig.h"
#include "backend/Store.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

using backend::AuditEntry;

struct OperatorAccount {
    std::string name;
    int64_t createdAt = 0;  // UTC micros
};

// The console's operators (argon2id password hashes, never the password) and the audit log of
// everything they did, kept in the players' store through a connection of its own: every node
// of the store knows the same operators, and the audit log holds every node's actions.
class OperatorStore {
public:
    // `location` as ServiceSetup::databasePath: a SQLite path or a postgresql:// URI.
    explicit OperatorStore(const std::string& location);  // throws backend::StoreError

    // False when the name is taken or not a plain name (letters, digits, '-', '_', '.', 1-64).
    bool AddOperator(const std::string& name, const std::string& password, const backend::PasswordCost& cost);
    bool Verify(const std::string& name, const std::string& password);
    // A new password ends every session of the operator. False when there is no such operator
    // (or the password cannot be hashed); then nothing changes.
    bool SetPassword(const std::string& name, const std::string& password, const backend::PasswordCost& cost);
    // Ends every session of that name as well, also when the operator was gone already, so a
    // removal run again finishes one whose sessions outlived it. False when there was no operator.
    bool RemoveOperator(const std::string& name);
    std::vector<OperatorAccount> Operators();  // by name

    void Audit(const std::string& operatorName, const std::string& action, const std::string& detail);
    std::vector<AuditEntry> RecentAudit(int limit);

    static bool IsOperatorName(const std::string& name);

private:
    // Runs `work` as one unit of work, again when it lost a race with another node.
    template <typename Work>
    auto InUnit(backend::StoreTransaction::Access access, Work work) -> decltype(work());

    std::mutex mutex_;
    std::unique_ptr<backend::Store> store_;
};

}  // namespace server
