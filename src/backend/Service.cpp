#include "backend/Service.h"

#include <algorithm>

#include "backend/Credentials.h"
#include "backend/MemoryRankIndex.h"
#include "backend/OpenStore.h"
#include "backend/RemoteStores.h"
#include "backend/Retry.h"

#include <optional>

namespace backend {

namespace {

// What `read` answers, read in the call's own unit of work when it has one, else in a unit of
// its own (a call that needs no store still reads a token it has not verified, or the locks).
template <typename Read>
auto ReadInUnit(Store& store, bool inUnit, Read read) -> decltype(read()) {
    if (inUnit) return read();
    StoreTransaction reading(store, StoreTransaction::Access::ReadOnly);
    auto answer = read();
    reading.Commit();
    return answer;
}
// Looks at every byte whatever it finds, so that how long it takes tells nothing of the secret.
bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// How each call uses the store, and so what unit of work it opens: the chat lives in memory and
// the clock in the process, so most of their calls need none.
constexpr Service::StoreUse kNone = Service::StoreUse::None;
constexpr Service::StoreUse kReads = Service::StoreUse::Reads;
constexpr Service::StoreUse kWrites = Service::StoreUse::Writes;

}  // namespace

const std::vector<Service::Operation>& Service::Operations() {
    static const std::vector<Operation> operations = {
        {"FederationSignIn", &Service::FederationSignIn, false, kWrites},
        {"CustomSignUp", &Service::CustomSignUp, false, kWrites},
        {"CustomLogin", &Service::CustomLogin, false, kWrites},
        {"RefreshToken", &Service::RefreshToken, false, kWrites},
        {"CheckAccessToken", &Service::CheckAccessToken, true, kReads},
        {"GetUserInfo", &Service::GetUserInfo, true, kReads},
        {"CreateNickname", &Service::CreateNickname, true, kWrites},
        {"GetMyRow", &Service::GetMyRow, true, kReads},
        {"InsertRow", &Service::InsertRow, true, kWrites},
        {"UpdateRow", &Service::UpdateRow, true, kWrites},
        {"Transaction", &Service::Transaction, true, kWrites},
        {"GetPublicRow", &Service::GetPublicRow, true, kReads},
        {"DumpMyRows", &Service::DumpMyRows, true, kReads},
        {"GetChartList", &Service::GetChartList, true, kReads},
        {"GetChartContents", &Service::GetChartContents, true, kReads},
        {"GetRankingList", &Service::GetRankingList, true, kReads},
        {"GetRankingTop", &Service::GetRankingTop, true, kReads},
        {"GetMyRank", &Service::GetMyRank, true, kReads},
        {"UpdateRankedColumn", &Service::UpdateRankedColumn, true, kWrites},
        {"InsertLog", &Service::InsertLog, true, kWrites},
        {"UseCoupon", &Service::UseCoupon, true, kWrites},
        {"GetServerTime", &Service::GetServerTime, false, kNone},
        {"GetLatestVersion", &Service::GetLatestVersion, false, kReads},
        {"GetChatChannels", &Service::GetChatChannels, true, kNone},
        {"JoinChatChannel", &Service::JoinChatChannel, true, kReads},
        {"SendChatMessage", &Service::SendChatMessage, true, kNone},
        {"LeaveChatChannel", &Service::LeaveChatChannel, true, kNone},
        {"IsChatConnected", &Service::IsChatConnected, true, kNone},
        {"SetWordFilter", &Service::SetWordFilter, true, kNone},
        {"PollChat", &Service::PollChat, true, kNone},
    };
    return operations;
}

const Service::Operation* Service::OperationNamed(std::string_view name) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const Operation*> operations;
        for (const auto& operation : Operations()) operations.emplace(operation.name, &operation);
        return operations;
    }();
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

bool Service::IsOperation(std::string_view name) { return OperationNamed(name) != nullptr; }

std::unique_ptr<Service> Service::Open(ServiceSetup setup, std::string& error) {
    if (setup.databasePath.empty()) {
        error = "no database path given";
        return nullptr;
    }
    std::unique_ptr<Store> store;
    try {
        store = OpenStore(setup.databasePath);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return Open(std::move(setup), std::move(store), error);
}

std::unique_ptr<Service> Service::Open(ServiceSetup setup, std::unique_ptr<Store> store, std::string& error) {
    try {
        InitialiseCrypto();
        const auto housekeepingPeriod = setup.housekeepingPeriod;
        auto service = std::unique_ptr<Service>(new Service(std::move(setup), std::move(store)));
        service->SeedPublished();
        service->PrepareRanks();
        service->TrimGameLogs();
        if (service->commitWindow_.count() > 0) service->leader_ = std::thread([raw = service.get()] { raw->LeadUnits(); });
        if (housekeepingPeriod.count() > 0) {
            service->housekeeper_ = std::thread([raw = service.get(), housekeepingPeriod] { raw->KeepHouse(housekeepingPeriod); });
        }
        return service;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

Service::Service(ServiceSetup setup, std::unique_ptr<Store> store)
    : commitWindow_(setup.commitWindow),
      writer_(std::move(store)),
      reader_(writer_->Reader()),
      store_(writer_.get()),
      config_(std::move(setup.config)),
      clock_(setup.clock ? std::move(setup.clock) : Clock(SystemClockMicros)),
      chat_(config_.chat, setup.chatBus.empty() ? nullptr : Remote().openRedisChatBus(setup.chatBus)),
      locks_(setup.lockedAccountsMaxAge) {
    if (setup.rankings.empty()) {
        ranks_ = std::make_unique<MemoryRankIndex>();
    } else {
        ranks_ = Remote().openRedisRankIndex(setup.rankings);
    }
    ReadLocksIfStale(/*inUnit=*/false);
}

int64_t Service::Now() const { return clock_() + clockOffset_.load(); }

void Service::MoveClock(int64_t micros) { clockOffset_ += micros; }

std::vector<std::string> Service::ImportCharts(const std::filesystem::path& folder, const ChartValidator& validator,
                                               ChartImport when) {
    // Charts already imported from the same bytes were checked then: most starts stop here.
    const std::string digest = ChartFolderDigest(folder);
    if (when == ChartImport::IfNew && !digest.empty() && HeldChartFolder(digest)) return {};
    if (validator) {
        auto faults = validator(folder);
        if (!faults.empty()) return faults;
    }
    ChartFolder charts = ReadChartFolder(folder);
    if (!charts.faults.empty()) return charts.faults;
    std::scoped_lock lock(writerMutex_, stateMutex_);
    for (int attempt = 1;; ++attempt) {
        try {
            StoreTransaction transaction(*writer_);
            writer_->ReplaceCharts(charts.charts, digest, Now());
            transaction.Commit();
            chartCache_.clear();
            return {};
        } catch (const RetryableStoreError& failure) {
            // Nodes starting together import the same charts at once: the loser runs again.
            if (attempt >= kAttemptsPerUnit) return {std::string("charts could not be stored: ") + failure.what()};
            PauseBeforeRetry(attempt);
        } catch (const StoreError& failure) {
            return {std::string("charts could not be stored: ") + failure.what()};
        }
    }
}

void Service::SeedPublished() {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    for (int attempt = 1;; ++attempt) {
        try {
            StoreTransaction transaction(*store_);
            // The version row is written with the coupons, so its being there means the store has
            // taken the set-up's once already: what operators changed since is kept.
            if (!store_->FindPublishedVersion()) {
                store_->SetPublishedVersion(config_.version);
                for (const auto& coupon : config_.coupons) store_->AddCoupon(coupon);
            }
            transaction.Commit();
            return;
        } catch (const RetryableStoreError&) {
            // Nodes starting together on a new store seed it at once: the loser runs again.
            if (attempt >= kAttemptsPerUnit) throw;
            PauseBeforeRetry(attempt);
        }
    }
}

std::string Service::ServeSetUpPublished() {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    try {
        auto shipped = config_.coupons;
        std::sort(shipped.begin(), shipped.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
        {
            StoreTransaction reading(*store_, StoreTransaction::Access::ReadOnly);
            const bool same = store_->FindPublishedVersion() == config_.version && store_->Coupons() == shipped;
            reading.Commit();
            if (same) return {};
        }
        StoreTransaction transaction(*store_);
        store_->SetPublishedVersion(config_.version);
        for (const auto& coupon : store_->Coupons()) store_->RemoveCoupon(coupon.code);
        // Past uses are kept by code, so a coupon that stays cannot be redeemed a second time.
        for (const auto& coupon : shipped) store_->AddCoupon(coupon);
        transaction.Commit();
        return {};
    } catch (const StoreError& failure) {
        return std::string("the published version and coupons could not be stored: ") + failure.what();
    }
}

bool Service::HeldChartFolder(const std::string& digest) {
    ReadAccess access(*this);
    try {
        StoreTransaction reading(*store_, StoreTransaction::Access::ReadOnly);
        const bool held = store_->HeldChartFolder(digest);
        reading.Commit();
        return held;
    } catch (const StoreError&) {
        return false;  // the import goes ahead and reports what the store says
    }
}

int64_t Service::TrimGameLogs() {
    if (config_.settings.gameLogDays <= 0) return 0;
    // A batch is one short unit of work: the calls waiting for the writer run between batches.
    constexpr int kRowsPerBatch = 1000;
    const int64_t before = Now() - int64_t{config_.settings.gameLogDays} * 24 * 3600 * 1000000;
    int64_t deleted = 0;
    while (true) {
        int64_t batch = 0;
        try {
            std::scoped_lock lock(writerMutex_, stateMutex_);
            store_ = writer_.get();
            StoreTransaction transaction(*store_);
            batch = store_->DeleteLogsBefore(before, kRowsPerBatch);
            transaction.Commit();
        } catch (const StoreError&) {
            return deleted;  // another node trims the same rows, or the store is away: next time
        }
        deleted += batch;
        if (batch < kRowsPerBatch) return deleted;
    }
}

void Service::KeepHouse(std::chrono::milliseconds period) {
    std::unique_lock<std::mutex> lock(housekeepingMutex_);
    while (!housekeepingWake_.wait_for(lock, period, [this] { return housekeepingStops_; })) {
        lock.unlock();
        TrimGameLogs();
        lock.lock();
    }
}

int64_t Service::Authenticate(std::string_view accessToken, bool inUnit) {
    if (accessToken.empty()) throw RequestError("401", "sign in first");
    if (!SameSecret(accessToken, lastToken_)) {
        lastTokenDigest_ = DigestHex(accessToken);
        lastToken_ = accessToken;
    }
    const std::string& digest = lastTokenDigest_;
    const int64_t now = Now();
    ReadLocksIfStale(inUnit);
    if (auto verified = verifiedTokens_.find(digest); verified != verifiedTokens_.end()) {
        if (verified->second.expiresAt > now) {
            if (locks_.Contains(verified->second.accountId)) throw RequestError("403", "this account is locked");
            return verified->second.accountId;
        }
        verifiedTokens_.erase(verified);
    }
    auto token = ReadInUnit(*store_, inUnit, [&] { return store_->FindToken(digest); });
    if (!token || token->isRefresh) throw RequestError("401", "unknown access token");
    if (token->expiresAt <= now) throw RequestError("401", "the access token has expired");
    if (locks_.Contains(token->accountId)) throw RequestError("403", "this account is locked");
    verifiedTokens_[digest] = {token->accountId, token->expiresAt};
    return token->accountId;
}

void Service::ReadLocksIfStale(bool inUnit) {
    if (!locks_.IsStale()) return;
    const auto locks = ReadInUnit(*store_, inUnit, [&] { return store_->AccountLocks(); });
    for (int64_t accountId : locks_.Take(locks)) ForgetTokensOf(accountId);
}

void Service::ForgetTokensOf(int64_t accountId) {
    std::erase_if(verifiedTokens_, [accountId](const auto& entry) { return entry.second.accountId == accountId; });
}

bool Service::PollChatIfQuiet(std::string_view accessToken) {
    ReadAccess access(*this);
    try {
        return chat_.PollIfQuiet(Authenticate(accessToken, /*inUnit=*/false), Now());
    } catch (const std::exception&) {
        return false;  // the full call answers with the refusal or the failure
    }
}

// Each removal forgets the token at once, for the later calls of the same unit of work, and once
// more after the unit committed (Apply): a call that only reads may remember it again meanwhile,
// from the state committed before.
void Service::DeleteToken(const std::string& digest) {
    verifiedTokens_.erase(digest);
    effects_->forgottenTokens.push_back(digest);
    store_->DeleteToken(digest);
}

void Service::DeleteExpiredTokens(int64_t now) {
    // An expired token is refused whether its row is still there or not, so one sweep a minute is
    // enough. A sweep at every sign-in made the sign-ins of two nodes collide: each sweep reads
    // the range of the index that the other node's new tokens go into.
    constexpr int64_t kSweepEveryMicros = int64_t{60} * 1000000;
    if (now < nextTokenSweep_) return;
    nextTokenSweep_ = now + kSweepEveryMicros;
    std::erase_if(verifiedTokens_, [now](const auto& entry) { return entry.second.expiresAt <= now; });
    effects_->expiredBy = now;
    store_->DeleteExpiredTokens(now);
}

void Service::DeleteTokenFamily(int64_t accountId, const std::string& family, bool accessTokensOnly) {
    ForgetTokensOf(accountId);
    effects_->forgottenAccounts.push_back(accountId);
    store_->DeleteTokenFamily(family, accessTokensOnly);
}

AccountRecord Service::AccountOf(const Caller& caller) {
    auto account = store_->FindAccount(caller.accountId);
    if (!account) throw RequestError("401", "the account no longer exists");
    return *account;
}

}  // namespace backend
