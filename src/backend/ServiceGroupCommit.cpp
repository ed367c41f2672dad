#include "backend/Retry.h"
#include "backend/Service.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace backend {

namespace {

constexpr size_t kMaxRequestBytes = size_t{1} << 20;
const nlohmann::json kNoMembers = nlohmann::json::object();

// What a call that threw answers; every one of them changed nothing.
Reply FailedCall(const std::exception& failure) {
    if (const auto* refusal = dynamic_cast<const RequestError*>(&failure)) {
        return Reply::Error(refusal->status(), refusal->what());
    }
    if (dynamic_cast<const StoreError*>(&failure)) {
        return Reply::Error("500", std::string("storage failure: ") + failure.what());
    }
    return Reply::Error("500", std::string("internal failure: ") + failure.what());
}

Reply BusyStore(const RetryableStoreError& failure) {
    return Reply::Error("503", std::string("storage busy or unreachable, nothing was changed: ") + failure.what());
}

}  // namespace

Reply Service::Call(std::string_view name, const nlohmann::json& request, std::string_view accessToken) {
    const Operation* operation = OperationNamed(name);
    if (!operation) return Reply::Error("404", "unknown operation \"" + std::string(name) + "\"");
    // An operation without members may be sent no request at all.
    if (!request.is_object() && !request.is_null()) return Reply::Error("400", "the request must be a JSON object");
    const nlohmann::json& members = request.is_null() ? kNoMembers : request;
    if (operation->store != StoreUse::Writes) return RunAtOnce(*operation, members, accessToken);
    // Most often this thread leads the unit itself and the reply is there when Enqueue returns;
    // otherwise the thread that leads hands it over.
    struct Answer {
        std::mutex mutex;
        std::condition_variable given;
        std::optional<Reply> reply;
    } answer;
    auto call = std::make_unique<PendingCall>();
    call->operation = operation;
    call->request = &members;  // the caller waits below, so its request and token outlive the call
    call->accessToken = accessToken;
    call->done = [&answer](Reply reply) {
        // Notified under the lock: the waiting caller cannot return, and take `answer` away, before.
        std::lock_guard<std::mutex> lock(answer.mutex);
        answer.reply = std::move(reply);
        answer.given.notify_one();
    };
    Enqueue(std::move(call));
    std::unique_lock<std::mutex> lock(answer.mutex);
    answer.given.wait(lock, [&answer] { return answer.reply.has_value(); });
    return std::move(*answer.reply);
}

Reply Service::CallText(std::string_view operation, std::string_view requestJson, std::string_view accessToken) {
    if (requestJson.size() > kMaxRequestBytes) return Reply::Error("413", "the request is too large");
    if (requestJson.empty()) return Call(operation, nlohmann::json::object(), accessToken);
    auto request = nlohmann::json::parse(requestJson, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded()) return Reply::Error("400", "the request is not well-formed JSON");
    return Call(operation, request, accessToken);
}

void Service::Submit(std::string_view name, nlohmann::json request, std::string_view accessToken, ReplyHandler done) {
    const Operation* operation = OperationNamed(name);
    if (request.is_null()) request = nlohmann::json::object();
    if (!operation || operation->store != StoreUse::Writes || !request.is_object()) {
        return done(Call(name, request, accessToken));  // answered at once
    }
    auto call = std::make_unique<PendingCall>();
    call->operation = operation;
    call->ownedRequest = std::move(request);
    call->request = &call->ownedRequest;
    call->ownedAccessToken = accessToken;
    call->accessToken = call->ownedAccessToken;
    call->done = std::move(done);
    Enqueue(std::move(call));
}

void Service::SubmitText(std::string_view operation, std::string_view requestJson, std::string_view accessToken,
                         ReplyHandler done) {
    if (requestJson.size() > kMaxRequestBytes) return done(Reply::Error("413", "the request is too large"));
    if (requestJson.empty()) return Submit(operation, nlohmann::json::object(), accessToken, std::move(done));
    auto request = nlohmann::json::parse(requestJson, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded()) return done(Reply::Error("400", "the request is not well-formed JSON"));
    Submit(operation, std::move(request), accessToken, std::move(done));
}

Service::~Service() {
    if (housekeeper_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(housekeepingMutex_);
            housekeepingStops_ = true;
        }
        housekeepingWake_.notify_one();
        housekeeper_.join();
    }
    if (!leader_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        stopping_ = true;
    }
    callsQueued_.notify_one();
    leader_.join();  // after the calls still queued are answered
}

bool Service::QueuesWrites(std::string_view name) const {
    const Operation* operation = OperationNamed(name);
    return leader_.joinable() && operation && operation->store == StoreUse::Writes;
}

void Service::Enqueue(std::unique_ptr<PendingCall> call) {
    std::unique_lock<std::mutex> lock(queueMutex_);
    if (queue_.empty() && leader_.joinable()) queuedSince_ = std::chrono::steady_clock::now();
    queue_.push_back(std::move(call));
    if (leading_) return;  // the leading thread takes it into its next unit
    if (leader_.joinable()) {
        lock.unlock();
        return callsQueued_.notify_one();  // the service's own leader runs it
    }
    leading_ = true;
    while (!queue_.empty()) RunQueuedUnit(lock);
    leading_ = false;
}

// The service's own leader: sleeps until a call is queued, lets the unit gather until the window
// from its first call has passed (a unit that queued while the last one committed has waited
// already), and runs it. Callers only queue, so while it works nobody needs waking.
void Service::LeadUnits() {
    std::unique_lock<std::mutex> lock(queueMutex_);
    for (;;) {
        callsQueued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and every call answered
        leading_ = true;
        callsQueued_.wait_until(lock, queuedSince_ + commitWindow_, [this] { return stopping_; });
        RunQueuedUnit(lock);
        leading_ = false;
    }
}

// Runs every call queued now as one unit and answers them, the queue's lock released meanwhile
// so that calls arriving during the commit queue for the next unit.
void Service::RunQueuedUnit(std::unique_lock<std::mutex>& lock) {
    auto group = std::exchange(queue_, {});
    lock.unlock();
    RunGroup(group);
    for (auto& pending : group) pending->done(std::move(pending->reply));
    lock.lock();
}

void Service::RunGroup(std::vector<std::unique_ptr<PendingCall>>& group) {
    std::lock_guard<std::mutex> writing(writerMutex_);
    const UnitOutcome outcome = CommitUnit(group, group.size() == 1 ? kAttemptsPerUnit : 1);
    std::vector<const PendingCall*> committedAlone;
    if (outcome == UnitOutcome::LostRace && group.size() > 1) {
        // Nothing of the unit was written. A unit of many calls that lost a race with another node
        // would likely lose the next one too: each call runs again as a unit of its own.
        for (auto& call : group) {
            if (CommitUnit({&call, 1}, kAttemptsPerUnit) == UnitOutcome::Committed) committedAlone.push_back(call.get());
        }
    }
    std::lock_guard<std::mutex> state(stateMutex_);
    store_ = writer_.get();
    if (outcome == UnitOutcome::Committed) {
        for (const auto& call : group) Apply(call->effects);
    }
    for (const PendingCall* call : committedAlone) Apply(call->effects);
    movesInFlight_.clear();
    RebuildStaleRanks();
}

Service::UnitOutcome Service::CommitUnit(std::span<const std::unique_ptr<PendingCall>> calls, int attempts) {
    for (int attempt = 1;; ++attempt) {
        try {
            StoreTransaction transaction(*writer_);
            {
                std::lock_guard<std::mutex> state(stateMutex_);
                store_ = writer_.get();
                bool keep = true;
                for (const auto& call : calls) keep = RunInGroup(*call, calls.size() == 1) && keep;
                if (!keep) {
                    transaction.Rollback();  // the unit's one call failed: nothing of it stays
                    return UnitOutcome::Committed;
                }
                for (const auto& call : calls) {
                    for (const auto& move : call->effects.rankMoves) movesInFlight_.insert(move.key.accountId);
                }
            }
            // The slow part, the commit's sync to disk, leaves the state to calls that only read.
            transaction.Commit();
            return UnitOutcome::Committed;
        } catch (const RetryableStoreError& failure) {
            // Lost a race with another node, or the database went away: nothing of the unit was
            // written, so it may run again as a whole.
            if (attempt < attempts) {
                PauseBeforeRetry(attempt);
                continue;
            }
            for (const auto& call : calls) call->reply = BusyStore(failure);
            return UnitOutcome::LostRace;
        } catch (const std::exception& failure) {
            for (const auto& call : calls) call->reply = FailedCall(failure);
            return UnitOutcome::Failed;
        }
    }
}

bool Service::RunInGroup(PendingCall& call, bool alone) {
    // Each call keeps what it wrote when its handler returns (success or not); one that throws
    // undoes its own writes and leaves the others' in the unit. A call alone in its unit, as every
    // call of a one-player game is, needs no savepoint for that: the unit holds its writes only,
    // so rolling the unit back undoes them (false: the caller must). A save is then two
    // statements shorter.
    call.effects = {};
    effects_ = &call.effects;
    if (!alone) writer_->Savepoint();
    try {
        call.reply = RunHandler(*call.operation, *call.request, call.accessToken);
        if (!alone) writer_->ReleaseSavepoint();
        return true;
    } catch (const RetryableStoreError&) {
        throw;
    } catch (const std::exception& failure) {
        call.reply = FailedCall(failure);
    }
    call.effects = {};
    if (alone) return false;
    writer_->RollbackToSavepoint();  // throws when the unit itself is lost: every call fails
    return true;
}

Reply Service::RunAtOnce(const Operation& operation, const nlohmann::json& members, std::string_view accessToken) {
    ReadAccess access(*this);
    for (int attempt = 1;; ++attempt) {
        AfterCommit effects;
        effects_ = &effects;
        try {
            // A call that needs no store opens no transaction (a token it has not yet verified is
            // read on its own).
            std::optional<StoreTransaction> transaction;
            if (operation.store != StoreUse::None) transaction.emplace(*store_, StoreTransaction::Access::ReadOnly);
            Reply reply = RunHandler(operation, members, accessToken);
            if (transaction) transaction->Commit();
            Apply(effects);
            RebuildStaleRanks();
            return reply;
        } catch (const RetryableStoreError& failure) {
            if (attempt < kAttemptsPerUnit) {
                PauseBeforeRetry(attempt);
                continue;
            }
            return BusyStore(failure);
        } catch (const std::exception& failure) {
            return FailedCall(failure);
        }
    }
}

Reply Service::RunHandler(const Operation& operation, const nlohmann::json& members, std::string_view accessToken) {
    Caller caller;
    if (operation.needsSignIn) caller.accountId = Authenticate(accessToken, operation.store != StoreUse::None);
    if (operation.handler == &Service::FederationSignIn && !accessToken.empty()) {
        // A device signing in again may still hold a good session (FederationSignIn keeps it).
        try {
            caller.sessionAccountId = Authenticate(accessToken, operation.store != StoreUse::None);
            caller.sessionExpiresAt = verifiedTokens_.at(lastTokenDigest_).expiresAt;
        } catch (const RequestError&) {
            caller.sessionAccountId = 0;  // expired, unknown, revoked or locked: a sign-in as any other
        }
    }
    return (this->*operation.handler)(caller, members);
}

void Service::Apply(const AfterCommit& effects) {
    for (const auto& digest : effects.forgottenTokens) verifiedTokens_.erase(digest);
    for (int64_t account : effects.forgottenAccounts) {
        std::erase_if(verifiedTokens_, [account](const auto& entry) { return entry.second.accountId == account; });
    }
    if (const auto expiredBy = effects.expiredBy) {
        std::erase_if(verifiedTokens_, [&](const auto& entry) { return entry.second.expiresAt <= *expiredBy; });
    }
    ApplyRankMoves(effects.rankMoves);
}

}  // namespace backend
