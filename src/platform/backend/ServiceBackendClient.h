#pragma once
#include "platform/backend/BackendClient.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend/RequestPump.h"
#include "platform/backend/ServiceLink.h"
#include "platform/backend/TokenStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct BackendClientOptions {
    DeliveryMode delivery = DeliveryMode::Worker;
    // Where the token file (backend_tokens.json, mode 0600) lives; empty keeps tokens in memory.
    std::filesystem::path dataDirectory;
};

// The contract of a backend client over any link to the service (in this process, or over the
// network): replies in request order inside Poll(), blocking calls behind what was queued, the
// token store, injected faults. Besides the calls of BackendClient it offers what tests and the
// headless driver need: faults, the service clock, and the player's rows as plain values.
// Latency in deterministic mode is measured on the link's clock, so it passes only as that
// clock advances.
class ServiceBackendClient : public BackendClient {
public:
    static constexpr const char* kTokenFileName = "backend_tokens.json";

    ServiceBackendClient(std::unique_ptr<ServiceLink> link, BackendClientOptions options);
    ~ServiceBackendClient() override;

    // --- for tests and the driver -------------------------------------------------------
    // The names faults address: the calls of BackendClient without "Async" ("UpdateRow" covers
    // UpdateRow and UpdateRowAsync), e.g. "Initialize", "GetMyRow", "Transaction".
    static const std::vector<std::string>& OperationNames();
    // False for an unknown operation name. A count of 0 clears the fault.
    bool FailNext(const std::string& operation, int count, const std::string& status = "500");
    void SetDown(bool down);  // down: every call fails with "503" and chat is silent
    bool IsDown() const;
    void SetLatency(int64_t micros);
    // The service clock; never the device clock. False when the link's clock is not ours to
    // move (a shared server runs on the real clock).
    bool MoveClock(double seconds);
    // The signed-in player's rows as stored: {"item":{"fish":0,...,"inDate":...,"updatedAt":...},...};
    // {} when nobody is signed in. Not subject to faults.
    nlohmann::json DumpMyRows();

    // --- BackendClient ---------------------------------------------------------------------
    void Poll() override;
    void InitializeAsync(ReplyHandler handler) override;

    BackendReply FederationSignIn(const std::string& provider, const std::string& idToken,
                                  const std::string& note) override;
    void LoginWithStoredTokenAsync(ReplyHandler handler) override;
    void CustomLoginAsync(const std::string& id, const std::string& password, ReplyHandler handler) override;
    void CustomSignUpAsync(const std::string& id, const std::string& password, ReplyHandler handler) override;
    void IsAccessTokenAliveAsync(ReplyHandler handler) override;
    BackendReply RefreshAccessToken() override;
    void GetUserInfoAsync(ReplyHandler handler) override;
    BackendReply CreateNickname(const std::string& nickname) override;

    BackendReply GetMyRow(const std::string& table) override;
    void GetMyRowAsync(const std::string& table, ReplyHandler handler) override;
    void InsertRowAsync(const std::string& table, const nlohmann::json& values, ReplyHandler handler) override;
    BackendReply UpdateRow(const std::string& table, const std::string& inDate, const nlohmann::json& values) override;
    void UpdateRowAsync(const std::string& table, const std::string& inDate, const nlohmann::json& values,
                        ReplyHandler handler) override;
    BackendReply Transaction(const std::vector<TransactionWrite>& writes) override;
    void TransactionAsync(const std::vector<TransactionWrite>& writes, ReplyHandler handler) override;
    void GetPublicRowAsync(const std::string& table, const std::string& gamerInDate, ReplyHandler handler) override;

    void GetChartListAsync(ReplyHandler handler) override;
    void GetChartContentsAsync(const std::string& fileId, ReplyHandler handler) override;

    void GetRankingListAsync(ReplyHandler handler) override;
    void GetRankingTopAsync(const std::string& uuid, std::optional<int> limit, ReplyHandler handler) override;
    void GetMyRankAsync(const std::string& uuid, ReplyHandler handler) override;
    void UpdateRankedColumnAsync(const std::string& table, const std::string& column, int64_t value,
                                 const std::string& inDate, ReplyHandler handler) override;

    void InsertLogAsync(const std::string& type, const nlohmann::json& fields, ReplyHandler handler) override;
    BackendReply GetServerTime() override;
    void GetServerTimeAsync(ReplyHandler handler) override;
    BackendReply GetLatestVersion() override;
    BackendReply UseCoupon(const std::string& code) override;

    void GetChatChannelsAsync(ReplyHandler handler) override;
    BackendReply JoinChatChannel(const std::string& serverHostName, uint16_t serverPort, const std::string& uuid) override;
    BackendReply SendChatMessage(const std::string& text) override;
    BackendReply LeaveChatChannel() override;
    bool IsChatConnected() override;
    BackendReply EnableWordFilter() override;
    void SetChatHandlers(ChatHandlers handlers) override;
    void PollChat() override;

private:
    // One call of the service as operation `faultName` answers it: faults first, then the
    // service with the current access token; tokens in a reply go to the token store.
    BackendReply Execute(const std::string& faultName, const std::string& serviceOperation,
                         const nlohmann::json& request);
    RequestPump::Execute Call(std::string faultName, std::string serviceOperation, nlohmann::json request);
    BackendReply ExchangeRefreshToken(const std::string& faultName);

    std::unique_ptr<ServiceLink> link_;
    TokenStore tokens_;
    FaultInjector faults_;
    ChatHandlers chatHandlers_;
    RequestPump pump_;  // last: its destructor still sends queued requests through the members above
};

}  // namespace platform
