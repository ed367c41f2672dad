#include "backend/Service.h"

#include "backend/Credentials.h"
#include "backend/MemoryRankIndex.h"
#include "backend/OpenStore.h"
#include "backend/RedisChatBus.h"
#include "backend/RedisRankIndex.h"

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
// Looks at every byte whatever it finds, so that how long it takes tells nothing of the secret.
bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

const nlohmann::json kNoMembers = nlohmann::json::object();
// How each call uses the store, and so what unit of work it opens: the chat lives in memory and
// the clock and version in the set-up, so most of their calls need none.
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
        {"GetLatestVersion", &Service::GetLatestVersion, false, kNone},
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

const Service::Operation* Service::FindOperation(std::string_view name) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const Operation*> operations;
        for (const auto& operation : Operations()) operations.emplace(operation.name, &operation);
        return operations;
    }();
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

bool Service::IsOperation(std::string_view name) { return FindOperation(name) != nullptr; }

std::unique_ptr<Service> Service::Open(ServiceSetup setup, std::string& error) {
    if (setup.databasePath.empty()) {
        error = "no database path given";
        return nullptr;
    }
    try {
        InitialiseCrypto();
        auto store = OpenStore(setup.databasePath);
        auto service = std::unique_ptr<Service>(new Service(std::move(setup), std::move(store)));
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
      chat_(config_.chat, setup.chatBus.empty() ? nullptr : std::make_unique<RedisChatBus>(setup.chatBus)) {
    if (setup.rankings.empty()) {
        ranks_ = std::make_unique<MemoryRankIndex>();
    } else {
        ranks_ = std::make_unique<RedisRankIndex>(setup.rankings);
    }
    StoreTransaction reading(*store_, StoreTransaction::Access::ReadOnly);
    for (int64_t id : store_->LockedAccounts()) lockedAccounts_.insert(id);
    reading.Commit();
}

int64_t Service::Now() const { return clock_() + clockOffset_.load(); }

void Service::MoveClock(int64_t micros) { clockOffset_ += micros; }

Reply Service::Call(std::string_view name, const nlohmann::json& request, std::string_view accessToken) {
    const Operation* operation = FindOperation(name);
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
            if (operation->needsSignIn) caller.accountId = Authenticate(accessToken);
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
    // Charts already imported from the same bytes were checked then: most starts stop here.
    const std::string digest = ChartFolderDigest(folder);
    if (!digest.empty() && digest == ImportedChartsDigest()) return {};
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
            store_->ReplaceCharts(charts.charts, digest);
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

std::string Service::ImportedChartsDigest() {
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        StoreTransaction reading(*store_, StoreTransaction::Access::ReadOnly);
        std::string digest = store_->ChartsDigest();
        reading.Commit();
        return digest;
    } catch (const StoreError&) {
        return {};  // the import goes ahead and reports what the store says
    }
}

int64_t Service::Authenticate(std::string_view accessToken) {
    if (accessToken.empty()) throw RequestError("401", "sign in first");
    if (!SameSecret(accessToken, lastToken_)) {
        lastTokenDigest_ = DigestHex(accessToken);
        lastToken_ = accessToken;
    }
    const std::string& digest = lastTokenDigest_;
    const int64_t now = Now();
    if (auto verified = verifiedTokens_.find(digest); verified != verifiedTokens_.end()) {
        if (verified->second.expiresAt > now) return verified->second.accountId;
        verifiedTokens_.erase(verified);
    }
    auto token = store_->FindToken(digest);
    if (!token || token->isRefresh) throw RequestError("401", "unknown access token");
    if (token->expiresAt <= now) throw RequestError("401", "the access token has expired");
    if (lockedAccounts_.contains(token->accountId)) throw RequestError("403", "this account is locked");
    verifiedTokens_[digest] = {token->accountId, token->expiresAt};
    return token->accountId;
}

bool Service::PollChatIfQuiet(std::string_view accessToken) {
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        return chat_.PollIfQuiet(Authenticate(accessToken), Now());
    } catch (const std::exception&) {
        return false;  // the full call answers with the refusal or the failure
    }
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
    std::erase_if(verifiedTokens_, [accountId](const auto& entry) { return entry.second.accountId == accountId; });
    store_->DeleteTokenFamily(family, accessTokensOnly);
}

AccountRecord Service::AccountOf(const Caller& caller) {
    auto account = store_->FindAccount(caller.accountId);
    if (!account) throw RequestError("401", "the account no longer exists");
    return *account;
}

}  // namespace backend
