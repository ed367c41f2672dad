#pragma once
#include "platform/backend/BackendClient.h"

namespace platform {

// The backend of a device whose connection never comes up: a blocking call fails at once with
// "503", an asynchronous one never answers (its handler is dropped, so nothing it captured is
// kept). A scene built without the platform (a test of one subsystem, a tool) talks to this one,
// so the game's saves and reads behave as they would offline instead of reaching for a service
// that is not there.
class OfflineBackendClient final : public BackendClient {
public:
    void Poll() override {}

    void InitializeAsync(ReplyHandler handler) override;
    BackendReply FederationSignIn(const std::string&, const std::string&, const std::string&) override;
    void LoginWithStoredTokenAsync(ReplyHandler handler) override;
    void CustomLoginAsync(const std::string&, const std::string&, ReplyHandler handler) override;
    void CustomSignUpAsync(const std::string&, const std::string&, ReplyHandler handler) override;
    void IsAccessTokenAliveAsync(ReplyHandler handler) override;
    BackendReply RefreshAccessToken() override;
    void GetUserInfoAsync(ReplyHandler handler) override;
    BackendReply CreateNickname(const std::string&) override;

    BackendReply GetMyRow(const std::string&) override;
    void GetMyRowAsync(const std::string&, ReplyHandler handler) override;
    void InsertRowAsync(const std::string&, const nlohmann::json&, ReplyHandler handler) override;
    BackendReply UpdateRow(const std::string&, const std::string&, const nlohmann::json&) override;
    void UpdateRowAsync(const std::string&, const std::string&, const nlohmann::json&, ReplyHandler handler) override;
    BackendReply Transaction(const std::vector<TransactionWrite>&) override;
    void TransactionAsync(const std::vector<TransactionWrite>&, ReplyHandler handler) override;
    void GetPublicRowAsync(const std::string&, const std::string&, ReplyHandler handler) override;

    void GetChartListAsync(ReplyHandler handler) override;
    void GetChartContentsAsync(const std::string&, ReplyHandler handler) override;

    void GetRankingListAsync(ReplyHandler handler) override;
    void GetRankingTopAsync(const std::string&, std::optional<int>, ReplyHandler handler) override;
    void GetMyRankAsync(const std::string&, ReplyHandler handler) override;
    void UpdateRankedColumnAsync(const std::string&, const std::string&, int64_t, const std::string&,
                                 ReplyHandler handler) override;

    void InsertLogAsync(const std::string&, const nlohmann::json&, ReplyHandler handler) override;
    BackendReply GetServerTime() override;
    void GetServerTimeAsync(ReplyHandler handler) override;
    BackendReply GetLatestVersion() override;
    BackendReply UseCoupon(const std::string&) override;

    void GetChatChannelsAsync(ReplyHandler handler) override;
    BackendReply JoinChatChannel(const std::string&, uint16_t, const std::string&) override;
    BackendReply SendChatMessage(const std::string&) override;
    BackendReply LeaveChatChannel() override;
    bool IsChatConnected() override { return false; }
    BackendReply EnableWordFilter() override;
    void SetChatHandlers(ChatHandlers) override {}
    void PollChat() override {}

private:
    static BackendReply Unavailable();
    static void Later(ReplyHandler) {}
};

}  // namespace platform
