/*
 * Keeps the operators' accounts, their sessions and the audit log in the store. Passwords are
 * hashed and records stamped first; the store calls then go as a lambda to InUnit, which locks the
 * one connection, runs them in a transaction, commits and retries. The lambdas call store_
 * directly, since a nested InUnit would lock the same mutex twice.
 */
#include "server/console/OperatorStore.h"

#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/OpenStore.h"

#include <type_traits>

namespace server {

namespace {
// Counts the first try too: after four lost races the fifth one's error reaches the caller.
constexpr int kAttempts = 5;
using Access = backend::StoreTransaction::Access;
}  // namespace

OperatorStore::OperatorStore(const std::string& location) : store_(backend::OpenStore(location)) {}

// `work` can run up to kAttempts times, so it must change nothing but the store, whose uncommitted
// changes go with the failed transaction.
template <typename Work>
auto OperatorStore::InUnit(Access access, Work work) -> decltype(work()) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int attempt = 1;; ++attempt) {
        try {
            backend::StoreTransaction transaction(*store_, access);
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                transaction.Commit();
                return;
            } else {
                // The answer leaves only once the commit has succeeded. A false answer is
                // committed as well, which RemoveOperator relies on.
                auto answer = work();
                transaction.Commit();
                return answer;
            }
        } catch (const backend::RetryableStoreError&) {
            if (attempt >= kAttempts) throw;
        }
    }
}

bool OperatorStore::IsOperatorName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Plain ASCII ranges, independent of the locale; a UTF-8 letter such as é fails on its
        // first byte.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool OperatorStore::AddOperator(const std::string& name, const std::string& password, const backend::PasswordCost& cost) {
    if (!IsOperatorName(name) || password.empty()) return false;
    // Hashed before the unit, so the slow work neither holds the mutex nor repeats on a retry.
    auto hash = backend::HashPassword(password, cost);
    if (!hash) return false;
    const backend::OperatorRecord record{name, *hash, backend::SystemClockMicros()};
    return InUnit(Access::Write, [&] { return store_->AddOperator(record); });
}

bool OperatorStore::Verify(const std::string& name, const std::string& password) {
    auto record = InUnit(Access::ReadOnly, [&] { return store_->FindOperator(name); });
    // The hash is checked outside the unit: it takes a while, and holds nothing of the store.
    return record && backend::VerifyPassword(record->passwordHash, password);
}

bool OperatorStore::SetPassword(const std::string& name, const std::string& password, const backend::PasswordCost& cost) {
    if (password.empty()) return false;
    auto hash = backend::HashPassword(password, cost);
    if (!hash) return false;
    return InUnit(Access::Write, [&] {
        // An unknown name stops here, before any session is deleted.
        if (!store_->SetOperatorPasswordHash(name, *hash)) return false;
        store_->DeleteConsoleSessionsOf(name);
        return true;
    });
}

bool OperatorStore::RemoveOperator(const std::string& name) {
    return InUnit(Access::Write, [&] {
        store_->DeleteConsoleSessionsOf(name);
        return store_->RemoveOperator(name);
    });
}

std::vector<OperatorAccount> OperatorStore::Operators() {
    std::vector<OperatorAccount> accounts;
    // Copies name and creation time only, so the hashes stay in this class.
    for (const auto& record : InUnit(Access::ReadOnly, [&] { return store_->Operators(); })) {
        accounts.push_back({record.name, record.createdAt});
    }
    return accounts;
}

void OperatorStore::Audit(const std::string& operatorName, const std::string& action, const std::string& detail) {
    // Stamped once, so a retried entry keeps the time of the action.
    const AuditEntry entry{backend::SystemClockMicros(), operatorName, action, detail};
    InUnit(Access::Write, [&] { store_->AddAuditEntry(entry); });
}

std::vector<AuditEntry> OperatorStore::RecentAudit(int limit) {
    return InUnit(Access::ReadOnly, [&] { return store_->RecentAudit(limit); });
}

}  // namespace server
