#include "backend/Service.h"

#include <algorithm>

#include "backend/Credentials.h"
#include "backend/MemoryRankIndex.h"
#include "backend/OpenStore.h"
#include "backend/RedisChatBus.h"
#include "backend/RedisRankIndex.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include <optional>

namespace backend {

namespace {

constexpr size_t kMaxRequestBytes = size_t{1} << 20;
// A unit of work that lost a race with another node is run again this many times in all, after a
// short random pause so that the two do not collide again in step.
constexpr int kAttemptsPerCall = 5;

void PauseBeforeRetry(int attempt) {
    thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<int> micros(0, 2000 << attempt);
    std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
}
const nlohmann::json kNoMembers = nlohmann::json::object();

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

bool Service::IsOperation(std::string_view name) {
    for (const auto& operation : Operations()) {
        if (name == operation.name) return true;
    }
    return false;
}

std::unique_ptr<Service> Service::Open(ServiceSetup setup, std::string& error) {
    if (setup.databasePath.empty()) {
        error = "no database path given";
        return nullptr;
    }
    try {
        InitialiseCrypto();
        auto store = OpenStore(setup.databasePath);
        auto service = std::unique_ptr<Service>(new Service(std::move(setup), std::move(store)));
        service->SeedPublished();
        service->PrepareRanks();
        return service;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

Service::Service(ServiceSetup setup, std::unique_ptr<Store> store)
    : config_(std::move(setup.config)),
      clock_(setup.clock ? std::move(setup.clock) : Clock(SystemClockMicros)),
      store_(std::move(store)),
      chat_(config_.chat, setup.chatBus.empty() ? nullptr : std::make_unique<RedisChatBus>(setup.chatBus)),
      locks_(setup.lockedAccountsMaxAge) {
    if (setup.rankings.empty()) {
        ranks_ = std::make_unique<MemoryRankIndex>();
    } else {
        ranks_ = std::make_unique<RedisRankIndex>(setup.rankings);
    }
    ReadLocksIfStale(/*inUnit=*/false);
}

int64_t Service::Now() const { return clock_() + clockOffset_.load(); }

void Service::MoveClock(int64_t micros) { clockOffset_ += micros; }

Reply Service::Call(std::string_view name, const nlohmann::json& request, std::string_view accessToken) {
    const Operation* operation = nullptr;
    for (const auto& candidate : Operations()) {
        if (name == candidate.name) operation = &candidate;
    }
    if (!operation) return Reply::Error("404", "unknown operation \"" + std::string(name) + "\"");
    // An operation without members may be sent no request at all.
    if (!request.is_object() && !request.is_null()) return Reply::Error("400", "the request must be a JSON object");
    const nlohmann::json& members = request.is_null() ? kNoMembers : request;
    std::lock_guard<std::mutex> lock(mutex_);
    for (int attempt = 1;; ++attempt) {
        try {
            // Each call is one unit of work: a handler that returns (success or not) keeps what
            // it wrote; one that throws leaves the store as it was. A call that only reads never
            // takes the write lock; one that needs no store opens no transaction (a token it has
            // not yet verified is read on its own).
            rankMoves_.clear();
            std::optional<StoreTransaction> transaction;
            if (operation->store != StoreUse::None) {
                transaction.emplace(*store_, operation->store == StoreUse::Writes ? StoreTransaction::Access::Write
                                                                                  : StoreTransaction::Access::ReadOnly);
            }
            Caller caller;
            if (operation->needsSignIn) caller.accountId = Authenticate(accessToken, transaction.has_value());
            Reply reply = (this->*operation->handler)(caller, members);
            if (transaction) transaction->Commit();
            ApplyRankMoves();
            return reply;
        } catch (const RequestError& refusal) {
            return Reply::Error(refusal.status(), refusal.what());
        } catch (const RetryableStoreError& failure) {
            if (attempt < kAttemptsPerCall) {
                PauseBeforeRetry(attempt);
                continue;
            }
            return Reply::Error("503", std::string("storage busy or unreachable, nothing was changed: ") + failure.what());
        } catch (const StoreError& failure) {
            return Reply::Error("500", std::string("storage failure: ") + failure.what());
        } catch (const std::exception& failure) {
            return Reply::Error("500", std::string("internal failure: ") + failure.what());
        }
    }
}

Reply Service::CallText(std::string_view operation, std::string_view requestJson, std::string_view accessToken) {
    if (requestJson.size() > kMaxRequestBytes) return Reply::Error("413", "the request is too large");
    if (requestJson.empty()) return Call(operation, nlohmann::json::object(), accessToken);
    auto request = nlohmann::json::parse(requestJson, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded()) return Reply::Error("400", "the request is not well-formed JSON");
    return Call(operation, request, accessToken);
}

std::vector<std::string> Service::ImportCharts(const std::filesystem::path& folder, const ChartValidator& validator) {
    if (validator) {
        auto faults = validator(folder);
        if (!faults.empty()) return faults;
    }
    ChartFolder charts = ReadChartFolder(folder);
    if (!charts.faults.empty()) return charts.faults;
    std::lock_guard<std::mutex> lock(mutex_);
    for (int attempt = 1;; ++attempt) {
        try {
            StoreTransaction transaction(*store_);
            store_->ReplaceCharts(charts.charts);
            transaction.Commit();
            chartCache_.clear();
            return {};
        } catch (const RetryableStoreError& failure) {
            // Nodes starting together import the same charts at once: the loser runs again.
            if (attempt >= kAttemptsPerCall) return {std::string("charts could not be stored: ") + failure.what()};
            PauseBeforeRetry(attempt);
        } catch (const StoreError& failure) {
            return {std::string("charts could not be stored: ") + failure.what()};
        }
    }
}

void Service::SeedPublished() {
    std::lock_guard<std::mutex> lock(mutex_);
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
            if (attempt >= kAttemptsPerCall) throw;
            PauseBeforeRetry(attempt);
        }
    }
}

std::string Service::ServeSetUpPublished() {
    std::lock_guard<std::mutex> lock(mutex_);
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

int64_t Service::Authenticate(std::string_view accessToken, bool inUnit) {
    if (accessToken.empty()) throw RequestError("401", "sign in first");
    const std::string digest = DigestHex(accessToken);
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

void Service::DeleteToken(const std::string& digest) {
    verifiedTokens_.erase(digest);
    store_->DeleteToken(digest);
}

void Service::DeleteExpiredTokens(int64_t now) {
    std::erase_if(verifiedTokens_, [now](const auto& entry) { return entry.second.expiresAt <= now; });
    store_->DeleteExpiredTokens(now);
}

void Service::DeleteTokenFamily(int64_t accountId, const std::string& family, bool accessTokensOnly) {
    ForgetTokensOf(accountId);
    store_->DeleteTokenFamily(family, accessTokensOnly);
}

AccountRecord Service::AccountOf(const Caller& caller) {
    auto account = store_->FindAccount(caller.accountId);
    if (!account) throw RequestError("401", "the account no longer exists");
    return *account;
}

}  // namespace backend
