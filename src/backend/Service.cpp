#include "backend/Service.h"

#include "backend/Credentials.h"
#include "backend/MemoryRankIndex.h"
#include "backend/OpenStore.h"
#include "backend/RedisChatBus.h"
#include "backend/RedisRankIndex.h"

#include <chrono>
#include <random>
#include <thread>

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

}  // namespace

const std::vector<Service::Operation>& Service::Operations() {
    static const std::vector<Operation> operations = {
        {"FederationSignIn", &Service::FederationSignIn, false},
        {"CustomSignUp", &Service::CustomSignUp, false},
        {"CustomLogin", &Service::CustomLogin, false},
        {"RefreshToken", &Service::RefreshToken, false},
        {"CheckAccessToken", &Service::CheckAccessToken, true},
        {"GetUserInfo", &Service::GetUserInfo, true},
        {"CreateNickname", &Service::CreateNickname, true},
        {"GetMyRow", &Service::GetMyRow, true},
        {"InsertRow", &Service::InsertRow, true},
        {"UpdateRow", &Service::UpdateRow, true},
        {"Transaction", &Service::Transaction, true},
        {"GetPublicRow", &Service::GetPublicRow, true},
        {"DumpMyRows", &Service::DumpMyRows, true},
        {"GetChartList", &Service::GetChartList, true},
        {"GetChartContents", &Service::GetChartContents, true},
        {"GetRankingList", &Service::GetRankingList, true},
        {"GetRankingTop", &Service::GetRankingTop, true},
        {"GetMyRank", &Service::GetMyRank, true},
        {"UpdateRankedColumn", &Service::UpdateRankedColumn, true},
        {"InsertLog", &Service::InsertLog, true},
        {"UseCoupon", &Service::UseCoupon, true},
        {"GetServerTime", &Service::GetServerTime, false},
        {"GetLatestVersion", &Service::GetLatestVersion, false},
        {"GetChatChannels", &Service::GetChatChannels, true},
        {"JoinChatChannel", &Service::JoinChatChannel, true},
        {"SendChatMessage", &Service::SendChatMessage, true},
        {"LeaveChatChannel", &Service::LeaveChatChannel, true},
        {"IsChatConnected", &Service::IsChatConnected, true},
        {"SetWordFilter", &Service::SetWordFilter, true},
        {"PollChat", &Service::PollChat, true},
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
            // it wrote; one that throws leaves the store as it was.
            rankMoves_.clear();
            StoreTransaction transaction(*store_);
            Caller caller;
            if (operation->needsSignIn) caller.accountId = Authenticate(accessToken);
            Reply reply = (this->*operation->handler)(caller, members);
            transaction.Commit();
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

int64_t Service::Authenticate(std::string_view accessToken) {
    if (accessToken.empty()) throw RequestError("401", "sign in first");
    auto token = store_->FindToken(DigestHex(accessToken));
    if (!token || token->isRefresh) throw RequestError("401", "unknown access token");
    if (token->expiresAt <= Now()) throw RequestError("401", "the access token has expired");
    return token->accountId;
}

AccountRecord Service::AccountOf(const Caller& caller) {
    auto account = store_->FindAccount(caller.accountId);
    if (!account) throw RequestError("401", "the account no longer exists");
    return *account;
}

}  // namespace backend
