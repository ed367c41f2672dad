// What operators keep in the SQLite store: the published version, the coupons, the console's
// operators and its audit log.
#include "backend/SqliteStore.h"

namespace backend {

// The query needs no WHERE because SetPublishedVersion only ever writes the row with id 1. An
// empty table gives nothing rather than a version with empty fields.
std::optional<PublishedVersion> SqliteStore::FindPublishedVersion() {
    auto q = db_.Prepare("SELECT version, type FROM published_version");
    if (!q->Step()) return std::nullopt;
    return PublishedVersion{q->Text(0), q->Text(1)};
}

// The id is fixed at 1, so the first call inserts and each later one conflicts on that id and
// overwrites both columns in place. Drop the fixed id and versions would pile up, leaving
// FindPublishedVersion to return an arbitrary one.
void SqliteStore::SetPublishedVersion(const PublishedVersion& version) {
    auto q = db_.Prepare(
        "INSERT INTO published_version(id, version, type) VALUES(1, ?1, ?2) "
        "ON CONFLICT(id) DO UPDATE SET version = excluded.version, type = excluded.type");
    q->Bind(1, version.version).Bind(2, version.type).Run();
}

std::vector<CouponConfig> SqliteStore::Coupons() {
    auto q = db_.Prepare("SELECT code, uuid FROM coupons ORDER BY code");
    std::vector<CouponConfig> coupons;
    while (q->Step()) coupons.push_back({q->Text(0), q->Text(1)});
    return coupons;
}

// Only the uuid is read back; the code in the result is the caller's own argument.
std::optional<CouponConfig> SqliteStore::FindCoupon(const std::string& code) {
    auto q = db_.Prepare("SELECT uuid FROM coupons WHERE code = ?1");
    q->Bind(1, code);
    if (!q->Step()) return std::nullopt;
    return CouponConfig{code, q->Text(0)};
}

// A conflicting insert is skipped without an error and changes no row, so the count below tells
// the two outcomes apart. Adding a code that exists with another uuid returns false and keeps the
// old uuid.
bool SqliteStore::AddCoupon(const CouponConfig& coupon) {
    auto q = db_.Prepare("INSERT INTO coupons(code, uuid) VALUES(?1, ?2) ON CONFLICT DO NOTHING");
    q->Bind(1, coupon.code).Bind(2, coupon.uuid).Run();
    // Read straight after Run, before another write on this connection can replace the count.
    return db_.Changes() > 0;
}

bool SqliteStore::RemoveCoupon(const std::string& code) {
    auto q = db_.Prepare("DELETE FROM coupons WHERE code = ?1");
    q->Bind(1, code).Run();
    return db_.Changes() > 0;
}

bool SqliteStore::AddOperator(const OperatorRecord& record) {
    auto q = db_.Prepare(
        "INSERT INTO operators(name, password_hash, created_at) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING");
    q->Bind(1, record.name).Bind(2, record.passwordHash).Bind(3, record.createdAt).Run();
    return db_.Changes() > 0;
}

std::optional<OperatorRecord> SqliteStore::FindOperator(const std::string& name) {
    auto q = db_.Prepare("SELECT password_hash, created_at FROM operators WHERE name = ?1");
    q->Bind(1, name);
    if (!q->Step()) return std::nullopt;
    return OperatorRecord{name, q->Text(0), q->Integer(1)};
}

// SQLite counts the rows the WHERE matched, not those whose value differs, so writing the same
// hash again still returns true. False means that no operator has this name.
bool SqliteStore::SetOperatorPasswordHash(const std::string& name, const std::string& hash) {
    auto q = db_.Prepare("UPDATE operators SET password_hash = ?2 WHERE name = ?1");
    q->Bind(1, name).Bind(2, hash).Run();
    return db_.Changes() > 0;
}

bool SqliteStore::RemoveOperator(const std::string& name) {
    auto q = db_.Prepare("DELETE FROM operators WHERE name = ?1");
    q->Bind(1, name).Run();
    return db_.Changes() > 0;
}

std::vector<OperatorRecord> SqliteStore::Operators() {
    auto q = db_.Prepare("SELECT name, password_hash, created_at FROM operators ORDER BY name");
    std::vector<OperatorRecord> operators;
    while (q->Step()) operators.push_back({q->Text(0), q->Text(1), q->Integer(2)});
    return operators;
}

// No id is passed, so the table assigns it; RecentAudit relies on that id for its order. The time
// is the caller's.
void SqliteStore::AddAuditEntry(const AuditEntry& entry) {
    auto q = db_.Prepare("INSERT INTO audit_log(at, operator, action, detail) VALUES(?1, ?2, ?3, ?4)");
    q->Bind(1, entry.at).Bind(2, entry.operatorName).Bind(3, entry.action).Bind(4, entry.detail).Run();
}

// Sorts by id rather than by `at`, so entries come back in reverse order of insertion even when
// their times disagree. In SQLite a LIMIT of 0 gives no rows and a negative one lifts the limit.
std::vector<AuditEntry> SqliteStore::RecentAudit(int limit) {
    auto q = db_.Prepare("SELECT at, operator, action, detail FROM audit_log ORDER BY id DESC LIMIT ?1");
    q->Bind(1, static_cast<int64_t>(limit));
    std::vector<AuditEntry> entries;
    while (q->Step()) entries.push_back({q->Integer(0), q->Text(1), q->Text(2), q->Text(3)});
    return entries;
}

}  // namespace backend
