/*
 * Answers every blocking call with one fixed "503" reply and hands every asynchronous handler to
 * Later(), which has an empty body. The arguments are unnamed because none is looked at, and
 * nothing is stored between calls. Since no handler is kept, Poll() has nothing to deliver.
 */
#include "platform/backend/OfflineBackendClient.h"

#include <utility>

namespace platform {

// The body is an empty object, so code that looks for a member such as "rows" finds none.
BackendReply OfflineBackendClient::Unavailable() {
    return BackendReply("503", "no connection to the backend", nlohmann::json::object());
}

// The handler is moved into Later()'s by-value parameter and destroyed with it, uncalled. Code
// that waits for an answer needs a limit of its own, as UserInfo() in SaveFile.cpp has with its
// count of polls.
void OfflineBackendClient::InitializeAsync(ReplyHandler handler) { Later(std::move(handler)); }
BackendReply OfflineBackendClient::FederationSignIn(const std::string&, const std::string&, const std::string&) {
    return Unavailable();
}
void OfflineBackendClient::LoginWithStoredTokenAsync(ReplyHandler handler) { Later(std::move(handler)); }
void OfflineBackendClient::CustomLoginAsync(const std::string&, const std::string&, ReplyHandler handler) {
    Later(std::move(handler));
}
void OfflineBackendClient::CustomSignUpAsync(const std::string&, const std::string&, ReplyHandler handler) {
    Later(std::move(handler));
}
void OfflineBackendClient::IsAccessTokenAliveAsync(ReplyHandler handler) { Later(std::move(handler)); }
BackendReply OfflineBackendClient::RefreshAccessToken() { return Unavailable(); }
void OfflineBackendClient::GetUserInfoAsync(ReplyHandler handler) { Later(std::move(handler)); }
BackendReply OfflineBackendClient::CreateNickname(const std::string&) { return Unavailable(); }

// A failure, not a success without rows: savefile::Export() tells the two apart, and only the
// second means that the player has no row yet.
BackendReply OfflineBackendClient::GetMyRow(const std::string&) { return Unavailable(); }
void OfflineBackendClient::GetMyRowAsync(const std::string&, ReplyHandler handler) { Later(std::move(handler)); }
void OfflineBackendClient::InsertRowAsync(const std::string&, const nlohmann::json&, ReplyHandler handler) {
    Later(std::move(handler));
}
BackendReply OfflineBackendClient::UpdateRow(const std::string&, const std::string&, const nlohmann::json&) {
    return Unavailable();
}
void OfflineBackendClient::UpdateRowAsync(const std::string&, const std::string&, const nlohmann::json&,
                                          ReplyHandler handler) {
    Later(std::move(handler));
}
// None of the writes is applied or remembered for later; the caller still holds them and decides
// what to do.
BackendReply OfflineBackendClient::Transaction(const std::vector<TransactionWrite>&) { return Unavailable(); }
void OfflineBackendClient::TransactionAsync(const std::vector<TransactionWrite>&, ReplyHandler handler) {
    Later(std::move(handler));
}
void OfflineBackendClient::GetPublicRowAsync(const std::string&, const std::string&, ReplyHandler handler) {
    Later(std::move(handler));
}

void OfflineBackendClient::GetChartListAsync(ReplyHandler handler) { Later(std::move(handler)); }
void OfflineBackendClient::GetChartContentsAsync(const std::string&, ReplyHandler handler) {
    Later(std::move(handler));
}

void OfflineBackendClient::GetRankingListAsync(ReplyHandler handler) { Later(std::move(handler)); }
void OfflineBackendClient::GetRankingTopAsync(const std::string&, std::optional<int>, ReplyHandler handler) {
    Later(std::move(handler));
}
void OfflineBackendClient::GetMyRankAsync(const std::string&, ReplyHandler handler) { Later(std::move(handler)); }
void OfflineBackendClient::UpdateRankedColumnAsync(const std::string&, const std::string&, int64_t,
                                                   const std::string&, ReplyHandler handler) {
    Later(std::move(handler));
}

void OfflineBackendClient::InsertLogAsync(const std::string&, const nlohmann::json&, ReplyHandler handler) {
    Later(std::move(handler));
}
// The device's clock is not offered in place of the server's time, so the caller sees that the
// time is unknown.
BackendReply OfflineBackendClient::GetServerTime() { return Unavailable(); }
void OfflineBackendClient::GetServerTimeAsync(ReplyHandler handler) { Later(std::move(handler)); }
BackendReply OfflineBackendClient::GetLatestVersion() { return Unavailable(); }
BackendReply OfflineBackendClient::UseCoupon(const std::string&) { return Unavailable(); }

void OfflineBackendClient::GetChatChannelsAsync(ReplyHandler handler) { Later(std::move(handler)); }
// Joining always fails, which agrees with IsChatConnected() always being false.
BackendReply OfflineBackendClient::JoinChatChannel(const std::string&, uint16_t, const std::string&) {
    return Unavailable();
}
BackendReply OfflineBackendClient::SendChatMessage(const std::string&) { return Unavailable(); }
BackendReply OfflineBackendClient::LeaveChatChannel() { return Unavailable(); }
BackendReply OfflineBackendClient::EnableWordFilter() { return Unavailable(); }

}  // namespace platform
