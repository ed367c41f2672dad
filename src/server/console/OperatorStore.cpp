#include "server/console/OperatorStore.h"

#include "backend/Clock.h"
#include "backend/Credentials.h"

namespace server {

OperatorStore::OperatorStore(const std::string& path) : db_(path) {
    db_.Execute("PRAGMA busy_timeout = 5000");
    db_.Execute("PRAGMA synchronous = FULL");
    db_.Execute(R"sql(
CREATE TABLE IF NOT EXISTS operators(
    name TEXT PRIMARY KEY,
    password_hash TEXT NOT NULL,
    created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS audit_log(
    id INTEGER PRIMARY KEY,
    at INTEGER NOT NULL,
    operator TEXT NOT NULL,
    action TEXT NOT NULL,
    detail TEXT NOT NULL);
)sql");
}

bool OperatorStore::IsOperatorName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool OperatorStore::AddOperator(const std::string& name, const std::string& password, const backend::PasswordCost& cost) {
    if (!IsOperatorName(name) || password.empty()) return false;
    auto hash = backend::HashPassword(password, cost);
    if (!hash) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        auto q = db_.Prepare("INSERT INTO operators(name, password_hash, created_at) VALUES(?1, ?2, ?3)");
        q->Bind(1, name).Bind(2, *hash).Bind(3, backend::SystemClockMicros()).Run();
        return true;
    } catch (const backend::ConstraintError&) {
        return false;
    }
}

bool OperatorStore::Verify(const std::string& name, const std::string& password) {
    std::string hash;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto q = db_.Prepare("SELECT password_hash FROM operators WHERE name = ?1");
        q->Bind(1, name);
        if (!q->Step()) return false;
        hash = q->Text(0);
    }
    return backend::VerifyPassword(hash, password);
}

bool OperatorStore::SetPassword(const std::string& name, const std::string& password, const backend::PasswordCost& cost) {
    if (password.empty()) return false;
    auto hash = backend::HashPassword(password, cost);
    if (!hash) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    auto q = db_.Prepare("UPDATE operators SET password_hash = ?2 WHERE name = ?1");
    q->Bind(1, name).Bind(2, *hash).Run();
    return db_.Changes() > 0;
}

bool OperatorStore::RemoveOperator(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto q = db_.Prepare("DELETE FROM operators WHERE name = ?1");
    q->Bind(1, name).Run();
    return db_.Changes() > 0;
}

std::vector<OperatorAccount> OperatorStore::Operators() {
    std::lock_guard<std::mutex> lock(mutex_);
    auto q = db_.Prepare("SELECT name, created_at FROM operators ORDER BY name");
    std::vector<OperatorAccount> operators;
    while (q->Step()) operators.push_back({q->Text(0), q->Integer(1)});
    return operators;
}

void OperatorStore::Audit(const std::string& operatorName, const std::string& action, const std::string& detail) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto q = db_.Prepare("INSERT INTO audit_log(at, operator, action, detail) VALUES(?1, ?2, ?3, ?4)");
    q->Bind(1, backend::SystemClockMicros()).Bind(2, operatorName).Bind(3, action).Bind(4, detail).Run();
}

std::vector<AuditEntry> OperatorStore::RecentAudit(int limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto q = db_.Prepare("SELECT at, operator, action, detail FROM audit_log ORDER BY id DESC LIMIT ?1");
    q->Bind(1, static_cast<int64_t>(limit));
    std::vector<AuditEntry> entries;
    while (q->Step()) entries.push_back({q->Integer(0), q->Text(1), q->Text(2), q->Text(3)});
    return entries;
}

}  // namespace server
