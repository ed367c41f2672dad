#pragma once
#include "backend/ChartImport.h"
#include "backend/ChatHub.h"
#include "backend/Clock.h"
#include "backend/LockedAccounts.h"
#include "backend/RankIndex.h"
#include "backend/Reply.h"
#include "backend/ServiceConfig.h"
#include "backend/Store.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace backend {

struct ServiceSetup {
    ServiceConfig config;
    std::string databasePath;  // a file path, or ":memory:" for a private database (tests)
    Clock clock;                            // UTC microseconds; empty means the system clock
    // Where the ranks are kept for fast reads: empty ranks in this process (one node only);
    // redis://host:port shares them between nodes. Either way the store stays the truth.
    std::string rankings;
    // Empty keeps the chat within this process; redis://host:port carries it between nodes.
    std::string chatBus;
    // How old this node's copy of the operators' locks may grow before a call reads it again:
    // the longest a lock or unlock made on another node takes to hold here.
    std::chrono::milliseconds lockedAccountsMaxAge{2000};
    // Above zero, a thread of the service's own leads every unit of work, and gathers the calls
    // that arrive within this window of the unit's first: a unit costs one sync to disk however
    // many calls it holds, so a server under load answers each write a little later for a
    // fraction of the syncs. Callers that write then never lead a unit (see QueuesWrites).
    // Zero (a one-player service): the caller whose call found no unit running leads.
    std::chrono::microseconds commitWindow{0};
    // Above zero, a thread of the service's own trims the game log this often (a server, which
    // runs for months); a one-player service trims it at each start only.
    std::chrono::milliseconds housekeepingPeriod{0};
};

// The game-backend service, independent of any transport and of the game: one entry point
// takes an operation name, its request as JSON and the caller's access token, and answers a
// Reply. Every operation and its members are listed in docs/backend.md. Any thread may call; bad
// input is refused with an error status and changes nothing.
//
// Group commit: calls that write and arrive while a unit of work commits wait, and the next unit
// runs them all, each behind a savepoint of its own (a refused or failed call undoes its writes
// alone), and makes them durable with one commit. The thread whose call found no unit running
// leads: it runs units until no call waits. A call is answered only once the unit holding its
// writes has committed, and what it changes beyond the store (rank index, remembered tokens)
// follows that commit, in call order. Calls that write nothing do not wait for a commit: they run
// at once on the store's Reader, which sees committed state only.
class Service {
public:
    using ReplyHandler = std::function<void(Reply)>;

    // Nothing (and `error` set) when the database cannot be opened or migrated.
    static std::unique_ptr<Service> Open(ServiceSetup setup, std::string& error);
    // The same on a store the caller opened (`setup.databasePath` is not used).
    static std::unique_ptr<Service> Open(ServiceSetup setup, std::unique_ptr<Store> store, std::string& error);
    ~Service();

    Reply Call(std::string_view operation, const nlohmann::json& request, std::string_view accessToken = {});
    // The same for a request still in text form, as a network transport receives it.
    Reply CallText(std::string_view operation, std::string_view requestJson, std::string_view accessToken = {});
    // The same without waiting: `done` gets the reply, on this thread or on the thread that leads
    // the call's unit of work, after that unit committed. `done` must neither throw nor wait for
    // another call of this service.
    void Submit(std::string_view operation, nlohmann::json request, std::string_view accessToken, ReplyHandler done);
    void SubmitText(std::string_view operation, std::string_view requestJson, std::string_view accessToken,
                    ReplyHandler done);

    // Replaces the charts with the folder's *.csv files; on any fault (from `validator` or from
    // reading) nothing changes and the faults are returned. A start imports its folder only when
    // the store never held one with the same files (by their digest, kept in the store): nodes
    // restarting on the folder they imported before, or on one older than what was uploaded or
    // released since, leave the served charts as they are. An operator's upload (`Always`)
    // replaces them whatever the store held before.
    enum class ChartImport { IfNew, Always };
    std::vector<std::string> ImportCharts(const std::filesystem::path& folder, const ChartValidator& validator = {},
                                          ChartImport when = ChartImport::IfNew);
    // Deletes the game log's entries older than the set-up's gameLogDays, in short units of work
    // of a bounded number of rows each, so that calls go on between them: how many it deleted.
    int64_t TrimGameLogs();
    // Makes the stored published version and coupons those of the set-up. A one-player service
    // calls it at every start: its set-up ships with the game, so a new release's coupons and
    // version must reach a player whose store was seeded by an older one. Writes only what differs;
    // answers the failure, or nothing.
    std::string ServeSetUpPublished();

    // The service clock: the injected clock plus an offset that tests and scripts move.
    int64_t Now() const;
    void MoveClock(int64_t micros);

    static bool IsOperation(std::string_view name);
    // Whether Submit of `operation` only queues the call for the service's own unit leader, and so
    // returns at once without running anything: a caller on an event loop may submit it inline.
    bool QueuesWrites(std::string_view operation) const;

    enum class StoreUse { None, Reads, Writes };

    // A chat poll for a caller in this process, when it would deliver nothing: it notes the poll
    // as a full PollChat would and answers true; false (nothing done) means the caller must make
    // the full call, which has events for it, a refusal, or other nodes' notes to take in. It lets
    // a game that polls every frame skip the cost of a call in the common case of a quiet channel.
    bool PollChatIfQuiet(std::string_view accessToken);

    // Whether this node hears the other nodes' chat (always, when it has no chat bus): a node
    // is ready for players once it does.
    bool IsChatBusListening() const { return chat_.IsBusListening(); }

    // Rebuilds every ranking's index from the store (after restoring a backup, or when an
    // operator suspects the shared ranks); nothing (and `error` set) when it could not.
    bool RebuildRankings(std::string& error);

    // What operators change while the service runs, kept in the store so that every node serves
    // it from the next call on: the published version games check at start, and the coupons
    // players can redeem. A new store takes both from the set-up (`ServiceConfig`) at its first
    // start; from then on the store's are the ones served.
    PublishedVersion LatestVersion();
    void PublishVersion(const PublishedVersion& version);
    std::vector<CouponConfig> Coupons();
    bool AddCoupon(const CouponConfig& coupon);  // false: a coupon with that code exists
    bool RemoveCoupon(const std::string& code);  // false: there is none; redeeming it is then a 404
    // Locks the player `gamerInDate` for good: their calls and sign-ins are refused with 403.
    // False when there is no such player.
    bool LockAccount(const std::string& gamerInDate);
    // Lifts the lock; the tokens issued before it stay revoked, so the player signs in afresh.
    // False when there is no such player or it was not locked.
    bool UnlockAccount(const std::string& gamerInDate);
    bool IsLocked(const std::string& gamerInDate);
    // The operators' console's sessions, kept in the store so that they outlast a restart and
    // reach every node. Opening one removes the expired ones; an expired one is not found.
    void OpenConsoleSession(const ConsoleSessionRecord& session);
    std::optional<ConsoleSessionRecord> FindConsoleSession(const std::string& digest);
    void CloseConsoleSession(const std::string& digest);
    nlohmann::json ChatSnapshot();  // see ChatHub::Snapshot

private:
    struct Caller {
        int64_t accountId = 0;  // 0 for operations that need no sign-in
        // A sign-in that came with a good access token: its account and when it expires (0: none).
        int64_t sessionAccountId = 0;
        int64_t sessionExpiresAt = 0;
    };
    using Handler = Reply (Service::*)(const Caller&, const nlohmann::json&);
    struct Operation {
        const char* name;
        Handler handler;
        bool needsSignIn;
        StoreUse store;
    };
    static const std::vector<Operation>& Operations();
    static const Operation* OperationNamed(std::string_view name);

    Service(ServiceSetup setup, std::unique_ptr<Store> store);
    void SeedPublished();  // a new store takes the set-up's published version and coupons

    // The rank moves and forgotten tokens of one call, held until its writes are committed, and
    // dropped with them when they are rolled back.
    struct RankMove {
        std::string ranking;
        RankKey key;
    };
    struct AfterCommit {
        std::vector<RankMove> rankMoves;
        std::vector<std::string> forgottenTokens;  // digests
        std::vector<int64_t> forgottenAccounts;    // every remembered token of these accounts
        std::optional<int64_t> expiredBy;          // every remembered token expired by then
    };
    struct PendingCall {
        const Operation* operation = nullptr;
        const nlohmann::json* request = nullptr;  // `ownedRequest`, or the waiting caller's
        nlohmann::json ownedRequest;
        std::string_view accessToken;  // `ownedAccessToken`, or the waiting caller's
        std::string ownedAccessToken;
        ReplyHandler done;
        Reply reply;
        AfterCommit effects;
    };

    // Group commit (ServiceGroupCommit.cpp).
    void Enqueue(std::unique_ptr<PendingCall> call);
    void LeadUnits();  // the service's own leader, with a commit window
    void RunQueuedUnit(std::unique_lock<std::mutex>& lock);
    void RunGroup(std::vector<std::unique_ptr<PendingCall>>& group);
    // Runs `calls` as one unit of work, up to `attempts` times while it loses races; unless it
    // committed, every call's reply is the failure.
    enum class UnitOutcome { Committed, LostRace, Failed };
    UnitOutcome CommitUnit(std::span<const std::unique_ptr<PendingCall>> calls, int attempts);
    bool RunInGroup(PendingCall& call, bool alone);
    Reply RunAtOnce(const Operation& operation, const nlohmann::json& members, std::string_view accessToken);
    Reply RunHandler(const Operation& operation, const nlohmann::json& members, std::string_view accessToken);
    void Apply(const AfterCommit& effects);
    // Holds what a call that writes nothing needs: the state, and the writers' connection as well
    // when the store has no Reader; points store_ at the store such calls use.
    class ReadAccess {
    public:
        explicit ReadAccess(Service& service)
            : writer_(service.writerMutex_, std::defer_lock), state_(service.stateMutex_, std::defer_lock) {
            if (!service.reader_) writer_.lock();
            state_.lock();
            service.store_ = service.reader_ ? service.reader_ : service.writer_.get();
        }

    private:
        std::unique_lock<std::mutex> writer_;
        std::unique_lock<std::mutex> state_;
    };

    // The caller's account. An access token verified once is remembered until it expires, so a
    // signed-in call reads no token from the store.
    // `inUnit`: the call has a unit of work open, which a look at the locks may read in.
    int64_t Authenticate(std::string_view accessToken, bool inUnit);
    // Reads the operators' locks again when this node's copy is too old; an account whose lock
    // changed has its remembered tokens forgotten, so they are checked against the store again.
    void ReadLocksIfStale(bool inUnit);
    void ForgetTokensOf(int64_t accountId);
    bool HeldChartFolder(const std::string& digest);
    // Every removal of a token goes through these three, so a remembered token never outlives its
    // row. A family's removal forgets every remembered token of its account.
    void DeleteToken(const std::string& digest);
    void DeleteExpiredTokens(int64_t now);
    void DeleteTokenFamily(int64_t accountId, const std::string& family, bool accessTokensOnly);
    // A new family of tokens for a sign-in, or the next pair of `family` for a refresh.
    nlohmann::json IssueTokens(int64_t accountId, std::string family = {});
    // A password digest no login id has, checked against for unknown ids.
    const std::string& UnknownIdHash();
    AccountRecord AccountOf(const Caller& caller);

    // Accounts (ServiceAccounts.cpp)
    Reply FederationSignIn(const Caller&, const nlohmann::json&);
    Reply CustomSignUp(const Caller&, const nlohmann::json&);
    Reply CustomLogin(const Caller&, const nlohmann::json&);
    Reply RefreshToken(const Caller&, const nlohmann::json&);
    Reply CheckAccessToken(const Caller&, const nlohmann::json&);
    Reply GetUserInfo(const Caller&, const nlohmann::json&);
    Reply CreateNickname(const Caller&, const nlohmann::json&);

    // Rows (ServiceRows.cpp)
    Reply GetMyRow(const Caller&, const nlohmann::json&);
    Reply InsertRow(const Caller&, const nlohmann::json&);
    Reply UpdateRow(const Caller&, const nlohmann::json&);
    Reply Transaction(const Caller&, const nlohmann::json&);
    Reply GetPublicRow(const Caller&, const nlohmann::json&);
    Reply DumpMyRows(const Caller&, const nlohmann::json&);
    const TableConfig& TableNamed(const std::string& name) const;
    std::string ApplyInsert(const Caller& caller, const TableConfig& table, const nlohmann::json& values);
    void ApplyUpdate(const Caller& caller, const TableConfig& table, const std::string& inDate,
                     const nlohmann::json& values);
    RowRecord OwnRow(const Caller& caller, const TableConfig& table, const std::string& inDate);
    void KeepRankingsInStep(const Caller& caller, const TableConfig& table, const nlohmann::json& written);

    // Charts (ServiceCharts.cpp)
    Reply GetChartList(const Caller&, const nlohmann::json&);
    Reply GetChartContents(const Caller&, const nlohmann::json&);

    // Rankings (ServiceRankings.cpp)
    Reply GetRankingList(const Caller&, const nlohmann::json&);
    Reply GetRankingTop(const Caller&, const nlohmann::json&);
    Reply GetMyRank(const Caller&, const nlohmann::json&);
    Reply UpdateRankedColumn(const Caller&, const nlohmann::json&);
    const RankingConfig& RankingWithUuid(const std::string& uuid) const;

    // The rank index (ServiceRanks.cpp): writes note their moves during a call, and the moves
    // reach the index once the call has committed; reads rebuild an index they find missing.
    void NoteRankMove(const std::string& ranking, const RankKey& key);
    void NoteNamed(int64_t accountId);  // the player just got a nickname, so it is ranked now
    void ApplyRankMoves(const std::vector<RankMove>& moves);
    bool ReadyRanks(const std::string& ranking);  // false: read the store; rebuilt after the call
    void RebuildStaleRanks();                      // outside any unit of work
    void PrepareRanks();  // at start: builds what is missing (an unreachable index is read around)
    std::vector<RankedPlayer> RankedTop(const std::string& ranking, int limit);
    std::optional<RankedPlayer> RankedPlayerOf(const std::string& ranking, int64_t accountId);

    // Game log, coupons, time and version (ServiceLogs.cpp, ServiceCoupons.cpp, ServiceInfo.cpp)
    Reply InsertLog(const Caller&, const nlohmann::json&);
    Reply UseCoupon(const Caller&, const nlohmann::json&);
    Reply GetServerTime(const Caller&, const nlohmann::json&);
    Reply GetLatestVersion(const Caller&, const nlohmann::json&);

    // Chat (ServiceChat.cpp)
    Reply GetChatChannels(const Caller&, const nlohmann::json&);
    Reply JoinChatChannel(const Caller&, const nlohmann::json&);
    Reply SendChatMessage(const Caller&, const nlohmann::json&);
    Reply LeaveChatChannel(const Caller&, const nlohmann::json&);
    Reply IsChatConnected(const Caller&, const nlohmann::json&);
    Reply SetWordFilter(const Caller&, const nlohmann::json&);
    Reply PollChat(const Caller&, const nlohmann::json&);

    // Lock order: writerMutex_, then stateMutex_, then queueMutex_ (alone).
    std::mutex queueMutex_;
    std::vector<std::unique_ptr<PendingCall>> queue_;  // calls that write, waiting for the next unit
    bool leading_ = false;                             // a thread runs units until the queue is empty
    std::chrono::steady_clock::time_point queuedSince_;  // when the oldest queued call came
    const std::chrono::microseconds commitWindow_;
    std::condition_variable callsQueued_;  // wakes the service's own leader
    bool stopping_ = false;
    std::thread leader_;  // the service's own leader, when it has a commit window

    void KeepHouse(std::chrono::milliseconds period);
    std::mutex housekeepingMutex_;
    std::condition_variable housekeepingWake_;
    bool housekeepingStops_ = false;
    std::thread housekeeper_;  // trims the game log, when the set-up gives a period
    std::mutex writerMutex_;  // the writers' connection: one unit of work at a time
    std::unique_ptr<Store> writer_;
    Store* reader_ = nullptr;  // writer_->Reader()
    std::mutex stateMutex_;    // everything below; free while a unit commits
    Store* store_ = nullptr;   // the store of the call that holds stateMutex_ now
    ServiceConfig config_;
    Clock clock_;
    std::atomic<int64_t> clockOffset_{0};
    AfterCommit* effects_ = nullptr;  // of that call
    ChatHub chat_;
    std::unique_ptr<RankIndex> ranks_;
    std::set<std::string> builtRanks_;  // rankings this node has found built or rebuilt
    std::set<std::string> staleRanks_;  // rankings whose index is missing or behind: to rebuild
    std::set<int64_t> movesInFlight_;   // accounts the committing unit moves, until the index has them
    std::chrono::steady_clock::time_point rebuildNotBefore_{};
    struct ParsedChart {
        std::string text;       // as stored
        nlohmann::json parsed;  // null until the chart is asked for a second time
    };
    std::map<int64_t, ParsedChart> chartCache_;  // by file id
    struct VerifiedToken {
        int64_t accountId = 0;
        int64_t expiresAt = 0;
    };
    // Access tokens by digest. This process is the only one that removes tokens from its store.
    std::unordered_map<std::string, VerifiedToken> verifiedTokens_;
    // The digest of the token last seen: a client sends the same token call after call.
    std::string lastToken_;
    std::string lastTokenDigest_;
    std::string unknownIdHash_;  // made on the first login with an unknown id
    int64_t nextTokenSweep_ = 0;  // service clock: when a sign-in next deletes expired tokens

    LockedAccounts locks_;
};

}  // namespace backend
