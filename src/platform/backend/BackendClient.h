#pragma once
#include "platform/backend/BackendReply.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A handler may take the reply's body for its own (BackendReply::TakeBody): it is the only one to see it.
using ReplyHandler = std::function<void(BackendReply&)>;

// One write of a multi-row transaction.
struct TransactionWrite {
    static TransactionWrite Insert(std::string table, nlohmann::json values);
    static TransactionWrite Update(std::string table, std::string inDate, nlohmann::json values);

    bool isInsert = false;
    std::string table;
    std::string inDate;  // the row handle, for updates
    nlohmann::json values = nlohmann::json::object();  // plain values: numbers, strings, lists, maps
};

// The writes as the service takes them: [{"action":"insert"|"update","table",("inDate"),"values"}].
nlohmann::json TransactionJson(const std::vector<TransactionWrite>& writes);
// The same as text, e.g. for a log entry of a write that failed.
std::string TransactionText(const std::vector<TransactionWrite>& writes);

struct ChatParticipant {
    std::string nickname;
    bool isRemote = false;  // another player, not this one
};

struct ChatErrorInfo {
    std::string statusCode;
    std::string message;
    bool IsSuccess() const { return statusCode == "200"; }
};

// Set once per join; PollChat runs them, on the calling (main) thread, for each event waiting.
struct ChatHandlers {
    std::function<void(const ChatErrorInfo&, const ChatParticipant&)> joined;
    std::function<void(const ChatParticipant&, const std::string& text)> message;
    std::function<void(const ChatParticipant&)> participantOffline;
    std::function<void(const ChatParticipant&)> participantOnline;
};

// Everything the game asks of its backend. Calls named ...Async return at once and hand their
// reply to the handler later, on the main thread, when the frame calls Poll() — never inside
// the call itself. The other calls block until the reply is there. The access token is the
// client's business: a successful sign-in, login or refresh stores the tokens it carries, and
// every call sends the current access token. An empty handler ignores the reply.
class BackendClient {
public:
    virtual ~BackendClient() = default;

    // Runs the handlers of every reply that has arrived; first thing in each frame.
    virtual void Poll() = 0;
    // Seconds since the oldest write that the service has not acknowledged yet was made; 0 when
    // every write has landed. A client without an outbox of unsent writes answers 0.
    virtual double UnsavedSeconds() { return 0; }

    virtual void InitializeAsync(ReplyHandler handler) = 0;

    // Accounts
    virtual BackendReply FederationSignIn(const std::string& provider, const std::string& idToken,
                                          const std::string& note) = 0;
    virtual void LoginWithStoredTokenAsync(ReplyHandler handler) = 0;
    virtual void CustomLoginAsync(const std::string& id, const std::string& password, ReplyHandler handler) = 0;
    virtual void CustomSignUpAsync(const std::string& id, const std::string& password, ReplyHandler handler) = 0;
    virtual void IsAccessTokenAliveAsync(ReplyHandler handler) = 0;
    virtual BackendReply RefreshAccessToken() = 0;
    virtual void GetUserInfoAsync(ReplyHandler handler) = 0;  // body {"row":{"nickname":null|text,"gamerInDate":...}}
    virtual BackendReply CreateNickname(const std::string& nickname) = 0;  // "409" when taken

    // The player's own rows; body {"rows":[row]} with zero rows before the first insert.
    virtual BackendReply GetMyRow(const std::string& table) = 0;
    virtual void GetMyRowAsync(const std::string& table, ReplyHandler handler) = 0;
    virtual void InsertRowAsync(const std::string& table, const nlohmann::json& values, ReplyHandler handler) = 0;
    virtual BackendReply UpdateRow(const std::string& table, const std::string& inDate,
                                   const nlohmann::json& values) = 0;
    virtual void UpdateRowAsync(const std::string& table, const std::string& inDate, const nlohmann::json& values,
                                ReplyHandler handler) = 0;
    virtual BackendReply Transaction(const std::vector<TransactionWrite>& writes) = 0;
    virtual void TransactionAsync(const std::vector<TransactionWrite>& writes, ReplyHandler handler) = 0;
    // Another player's row of a public table, by that player's handle.
    virtual void GetPublicRowAsync(const std::string& table, const std::string& gamerInDate, ReplyHandler handler) = 0;

    // Charts: rows with chartName and selectedChartFileId; contents {"rows":[{column:{"S":text}}]}.
    virtual void GetChartListAsync(ReplyHandler handler) = 0;
    virtual void GetChartContentsAsync(const std::string& fileId, ReplyHandler handler) = 0;

    // Rankings: list rows title, uuid; entries rank, nickname, score, gamerInDate.
    virtual void GetRankingListAsync(ReplyHandler handler) = 0;
    virtual void GetRankingTopAsync(const std::string& uuid, std::optional<int> limit, ReplyHandler handler) = 0;
    virtual void GetMyRankAsync(const std::string& uuid, ReplyHandler handler) = 0;
    // "428" when the value is the one already stored.
    virtual void UpdateRankedColumnAsync(const std::string& table, const std::string& column, int64_t value,
                                         const std::string& inDate, ReplyHandler handler) = 0;

    virtual void InsertLogAsync(const std::string& type, const nlohmann::json& fields, ReplyHandler handler) = 0;
    virtual BackendReply GetServerTime() = 0;  // body {"utcTime":"2024-05-01T10:00:00.000Z"}
    virtual void GetServerTimeAsync(ReplyHandler handler) = 0;
    virtual BackendReply GetLatestVersion() = 0;  // body {"version":..., "type":"1"|"2"}
    virtual BackendReply UseCoupon(const std::string& code) = 0;  // body {"uuid":"743"} or a message

    // Chat. Only the channel list waits for Poll(); the rest answer at once.
    virtual void GetChatChannelsAsync(ReplyHandler handler) = 0;
    virtual BackendReply JoinChatChannel(const std::string& serverHostName, uint16_t serverPort,
                                         const std::string& uuid) = 0;
    virtual BackendReply SendChatMessage(const std::string& text) = 0;
    virtual BackendReply LeaveChatChannel() = 0;
    virtual bool IsChatConnected() = 0;
    virtual BackendReply EnableWordFilter() = 0;
    virtual void SetChatHandlers(ChatHandlers handlers) = 0;
    virtual void PollChat() = 0;
};

}  // namespace platform
