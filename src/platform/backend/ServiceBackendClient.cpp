/*
 * Turns the game's backend calls into named JSON requests, runs them over a service link and holds
 * back writes that could not be saved until they can be sent. Most calls are wrapped by Call and
 * handed to the pump, through RunInOrder when the caller waits for the reply and Submit when a
 * handler takes it. ExecuteQueued then decides whether the outbox is involved, and Execute applies
 * injected failures, adds the access token and stores new tokens. Chat calls other than the
 * channel list skip pump and outbox; PollChat passes incoming events to the handlers set
 * beforehand.
 */
#include "platform/backend/ServiceBackendClient.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

using nlohmann::json;

// Refusals that sending again can never turn into a success: such a write leaves the outbox, or
// it would hold back every write behind it for ever.
bool Settled(const BackendReply& reply) {
    // A 409 settles a write as surely as a success does. Statuses missing here, such as 401 or
    // 503, leave it unsettled: a new sign-in or a recovered service may still let the same request
    // through.
    static const std::vector<std::string> final = {"400", "403", "404", "409", "413", "428"};
    return reply.IsSuccess() || std::find(final.begin(), final.end(), reply.StatusCode()) != final.end();
}

// Calls on the player's own rows: unsent writes go out before them, so that they land in the
// order they were made and a read sees them.
bool TouchesOwnRows(const std::string& operation) {
    // Matched against the service operation, not the fault name. An operation that reads or
    // changes the player's rows has to be listed here, or ExecuteQueued lets it overtake writes
    // still waiting in the outbox.
    return operation == "GetMyRow" || operation == "InsertRow" || operation == "UpdateRow" ||
           operation == "Transaction" || operation == "UpdateRankedColumn";
}

// Built member by member: a braced list of pairs builds each pair as a JSON array first, and the
// object from those.
json RowUpdateRequest(const std::string& table, const std::string& inDate, const json& values) {
    json request = json::object();
    request["table"] = table;
    request["inDate"] = inDate;
    request["values"] = values;
    return request;
}

// Missing fields fall back to an empty nickname and a local participant, so an event without a
// participant still gives a usable value. The const reference keeps the temporary returned by
// value() alive until the end of the function.
ChatParticipant ParticipantOf(const json& event) {
    const json& participant = event.value("participant", json::object());
    return {participant.value("nickname", ""), participant.value("isRemote", false)};
}

}  // namespace

// These are the fault names that FailNext accepts, and some differ from the operation sent to the
// link: IsAccessTokenAlive is sent as CheckAccessToken, EnableWordFilter as SetWordFilter. A new
// call with its own fault name needs an entry here before a failure can be set for it.
const std::vector<std::string>& ServiceBackendClient::OperationNames() {
    static const std::vector<std::string> names = {
        "Initialize",       "FederationSignIn",   "LoginWithStoredToken", "CustomLogin",     "CustomSignUp",
        "IsAccessTokenAlive", "RefreshAccessToken", "GetUserInfo",        "CreateNickname",  "GetMyRow",
        "InsertRow",        "UpdateRow",          "Transaction",          "GetPublicRow",    "GetChartList",
        "GetChartContents", "GetRankingList",     "GetRankingTop",        "GetMyRank",       "UpdateRankedColumn",
        "InsertLog",        "GetServerTime",      "GetLatestVersion",     "UseCoupon",       "GetChatChannels",
        "JoinChatChannel",  "SendChatMessage",    "LeaveChatChannel",     "IsChatConnected", "EnableWordFilter",
        "PollChat",
    };
    return names;
}

// An empty data directory gives empty paths; joining it with the file name would instead give a
// relative path in the working directory. The pump's callbacks hold this, so they read the link's
// clock and the current latency whenever they are called.
ServiceBackendClient::ServiceBackendClient(std::unique_ptr<ServiceLink> link, BackendClientOptions options)
    : link_(std::move(link)),
      tokens_(options.dataDirectory.empty() ? std::filesystem::path() : options.dataDirectory / kTokenFileName),
      outbox_(options.dataDirectory.empty() ? std::filesystem::path() : options.dataDirectory / WriteOutbox::kFileName,
              options.outboxMode),
      pump_(options.delivery, [this] { return link_->Now(); }, [this] { return faults_.Latency(); }) {}

ServiceBackendClient::~ServiceBackendClient() = default;

// An unknown name returns false and leaves the fault settings untouched, so a misspelt operation
// shows at once instead of waiting for a call that never comes.
bool ServiceBackendClient::FailNext(const std::string& operation, int count, const std::string& status) {
    const auto& names = OperationNames();
    if (std::find(names.begin(), names.end(), operation) == names.end()) return false;
    faults_.FailNext(operation, count, status);
    return true;
}

void ServiceBackendClient::SetDown(bool down) { faults_.SetDown(down); }
bool ServiceBackendClient::IsDown() const { return faults_.IsDown(); }
void ServiceBackendClient::SetLatency(int64_t micros) { faults_.SetLatency(micros); }

// Seconds become whole microseconds, rounded to the nearest: 1.5 is passed on as 1500000, and
// -0.25 as -250000.
bool ServiceBackendClient::MoveClock(double seconds) {
    return link_->MoveClock(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

// Asks the link directly, past the pump, the injected failures and the outbox, so the result is
// what the service holds and writes still waiting are not in it. A 401 counts as having no rows;
// other failures throw.
json ServiceBackendClient::DumpMyRows() {
    backend::Reply reply = link_->Call("DumpMyRows", json::object(), tokens_.AccessToken());
    if (reply.status == "401") return json::object();
    if (!reply.IsSuccess()) throw std::runtime_error("the rows cannot be read: " + reply.message);
    return reply.body["rows"];
}

// An intercepted call never reaches the link. The access token is read when the call runs, not
// when it was submitted, so a request queued behind a sign-in uses the token that sign-in stored.
BackendReply ServiceBackendClient::Execute(const std::string& faultName, const std::string& serviceOperation,
                                            const json& request) {
    backend::Reply reply;
    if (auto failure = faults_.Intercept(faultName)) {
        reply = std::move(*failure);
    } else {
        reply = link_->Call(serviceOperation, request, tokens_.AccessToken());
    }
    // Sign-ins and refreshes need no token code of their own, because a successful reply carrying
    // an access token is caught here. Both tokens are erased after saving, so they do not travel
    // on to handlers in the reply body.
    if (reply.IsSuccess() && reply.body.contains("access_token")) {
        tokens_.Save(reply.body.value("access_token", ""), reply.body.value("refresh_token", ""));
        reply.body.erase("access_token");
        reply.body.erase("refresh_token");
    }
    return BackendReply(reply.status, reply.message, std::move(reply.body));
}

// There are three ways through: a write the outbox keeps is sent by way of it, another call on the
// player's rows first sends what is waiting, and the rest goes straight to Execute.
BackendReply ServiceBackendClient::ExecuteQueued(const std::string& faultName, const std::string& serviceOperation,
                                                 const json& request) {
    if (WriteOutbox::Keeps(serviceOperation, request)) {
        // With nothing waiting, a client that knows each outcome when the call returns has no
        // order to keep and nothing to note ahead: the write goes into the outbox only if it failed.
        if (outbox_.KeepsOnlyFailures() && outbox_.Empty()) {
            // Read before the call, so that a write which fails slowly is dated from when it was
            // made and not from when the failure came back.
            const int64_t madeAt = link_->Now();
            BackendReply reply = Execute(faultName, serviceOperation, request);
            // A settled refusal such as 400 goes back to the caller and is not stored, since a
            // resend would meet the same answer.
            if (!Settled(reply)) {
                outbox_.Add(faultName, serviceOperation, request, madeAt);
                outbox_.Keep();
            }
            return reply;
        }
        // The new write joins the queue before anything is sent, so it goes out after the older
        // ones. If an older one is still unsettled, the caller gets that failure and the new write
        // stays queued for a later attempt.
        const uint64_t id = outbox_.Add(faultName, serviceOperation, request, link_->Now());
        if (auto reply = SendUnsent(id)) return std::move(*reply);
        return BackendReply("200", "", json::object());  // not reached: the write itself was sent
    }
    // Without a target, SendUnsent returns a reply only when a write stayed unsettled. Earlier
    // writes refused for good are removed and do not block the read.
    if (TouchesOwnRows(serviceOperation) && !outbox_.Empty()) {
        std::optional<BackendReply> held = SendUnsent(std::nullopt);
        // The player's rows are read only once every earlier write is in them: a read of older
        // values would become the game's state and be saved over the newer ones.
        if (held && serviceOperation == "GetMyRow") return std::move(*held);
    }
    return Execute(faultName, serviceOperation, request);
}

// Sends waiting writes in the outbox's order and stops at the first unsettled one, so a later
// write cannot land before an earlier one. With A, B and C waiting and C the target, a 503 on B
// removes A, leaves B and C, and returns B's 503. An empty result means the list was worked
// through without meeting the target.
std::optional<BackendReply> ServiceBackendClient::SendUnsent(std::optional<uint64_t> target) {
    for (const PendingWrite& write : outbox_.Pending()) {
        BackendReply reply = Execute(write.faultName, write.operation, write.request);
        const bool settled = Settled(reply);
        if (settled) outbox_.Remove(write.id);
        if (!settled) outbox_.Keep();
        // An id never equals an empty optional, so a call without a target runs on through the
        // list. The target's own reply is returned unchanged, whether it settled or not.
        if (write.id == target) return reply;
        // The status of the blocking write is kept, so the caller can react to a 401 or 503 as if
        // its own request had met it; only the message tells that an earlier write was the cause.
        if (!settled) return BackendReply(reply.StatusCode(), "an earlier write is not saved yet: " + reply.Message(),
                                          json::object());
    }
    return std::nullopt;
}

// Age of the oldest waiting write, or 0 when there is none. With the clock at 12500000 and the
// write made at 10000000 the result is 2.5. The lower bound of 0 matters because the clock can be
// moved, which could otherwise give a negative age.
double ServiceBackendClient::UnsavedSeconds() {
    const auto oldest = outbox_.OldestMicros();
    return oldest ? std::max<int64_t>(0, link_->Now() - *oldest) / 1e6 : 0.0;
}

// The names and the request are owned by the returned function, since the caller's arguments may
// be gone when the pump runs it. It also holds this, so it must not run after the client is
// destroyed. The outbox is looked at when it runs, not when it is built.
RequestPump::Execute ServiceBackendClient::Call(std::string faultName, std::string serviceOperation, json request) {
    return [this, faultName = std::move(faultName), serviceOperation = std::move(serviceOperation),
            request = std::move(request)] { return ExecuteQueued(faultName, serviceOperation, request); };
}

// With no stored token the 401 is answered here, without a request and without using up an
// injected failure. While the service is set down the call goes on to Execute, so the outage is
// considered before the missing token. On success Execute stores the new tokens.
BackendReply ServiceBackendClient::ExchangeRefreshToken(const std::string& faultName) {
    std::string refresh = tokens_.RefreshToken();
    if (refresh.empty() && !faults_.IsDown()) return BackendReply("401", "no stored token", json::object());
    return Execute(faultName, "RefreshToken", {{"refreshToken", refresh}});
}

void ServiceBackendClient::Poll() { pump_.Poll(); }

void ServiceBackendClient::InitializeAsync(ReplyHandler handler) {
    // No request is made: success is answered locally unless a failure was injected. Going through
    // the pump still gives it a place among the other submitted calls.
    pump_.Submit(
        [this] {
            if (auto failure = faults_.Intercept("Initialize")) return BackendReply(failure->status, failure->message, json::object());
            return BackendReply("200", "", json::object());
        },
        std::move(handler));
}

BackendReply ServiceBackendClient::FederationSignIn(const std::string& provider, const std::string& idToken,
                                                     const std::string& note) {
    return pump_.RunInOrder(
        Call("FederationSignIn", "FederationSignIn", {{"provider", provider}, {"idToken", idToken}, {"note", note}}));
}

void ServiceBackendClient::LoginWithStoredTokenAsync(ReplyHandler handler) {
    pump_.Submit([this] { return ExchangeRefreshToken("LoginWithStoredToken"); }, std::move(handler));
}

void ServiceBackendClient::CustomLoginAsync(const std::string& id, const std::string& password, ReplyHandler handler) {
    pump_.Submit(Call("CustomLogin", "CustomLogin", {{"id", id}, {"password", password}}), std::move(handler));
}

void ServiceBackendClient::CustomSignUpAsync(const std::string& id, const std::string& password, ReplyHandler handler) {
    pump_.Submit(Call("CustomSignUp", "CustomSignUp", {{"id", id}, {"password", password}}), std::move(handler));
}

void ServiceBackendClient::IsAccessTokenAliveAsync(ReplyHandler handler) {
    // The first name is the one failures are injected under, the second the operation the link
    // receives.
    pump_.Submit(Call("IsAccessTokenAlive", "CheckAccessToken", json::object()), std::move(handler));
}

BackendReply ServiceBackendClient::RefreshAccessToken() {
    // Does the same exchange as LoginWithStoredTokenAsync, but under its own fault name, so one
    // can be made to fail without the other.
    return pump_.RunInOrder([this] { return ExchangeRefreshToken("RefreshAccessToken"); });
}

void ServiceBackendClient::GetUserInfoAsync(ReplyHandler handler) {
    pump_.Submit(Call("GetUserInfo", "GetUserInfo", json::object()), std::move(handler));
}

BackendReply ServiceBackendClient::CreateNickname(const std::string& nickname) {
    return pump_.RunInOrder(Call("CreateNickname", "CreateNickname", {{"nickname", nickname}}));
}

BackendReply ServiceBackendClient::GetMyRow(const std::string& table) {
    return pump_.RunInOrder(Call("GetMyRow", "GetMyRow", {{"table", table}}));
}

void ServiceBackendClient::GetMyRowAsync(const std::string& table, ReplyHandler handler) {
    pump_.Submit(Call("GetMyRow", "GetMyRow", {{"table", table}}), std::move(handler));
}

void ServiceBackendClient::InsertRowAsync(const std::string& table, const json& values, ReplyHandler handler) {
    pump_.Submit(Call("InsertRow", "InsertRow", {{"table", table}, {"values", values}}), std::move(handler));
}

BackendReply ServiceBackendClient::UpdateRow(const std::string& table, const std::string& inDate, const json& values) {
    return pump_.RunInOrder(Call("UpdateRow", "UpdateRow", RowUpdateRequest(table, inDate, values)));
}

void ServiceBackendClient::UpdateRowAsync(const std::string& table, const std::string& inDate, const json& values,
                                           ReplyHandler handler) {
    pump_.Submit(Call("UpdateRow", "UpdateRow", RowUpdateRequest(table, inDate, values)), std::move(handler));
}

BackendReply ServiceBackendClient::Transaction(const std::vector<TransactionWrite>& writes) {
    // The writes travel as one request, so if the outbox holds it, they wait and are sent again
    // together as a single entry.
    return pump_.RunInOrder(Call("Transaction", "Transaction", {{"writes", TransactionJson(writes)}}));
}

void ServiceBackendClient::TransactionAsync(const std::vector<TransactionWrite>& writes, ReplyHandler handler) {
    pump_.Submit(Call("Transaction", "Transaction", {{"writes", TransactionJson(writes)}}), std::move(handler));
}

void ServiceBackendClient::GetPublicRowAsync(const std::string& table, const std::string& gamerInDate,
                                              ReplyHandler handler) {
    pump_.Submit(Call("GetPublicRow", "GetPublicRow", {{"table", table}, {"gamerInDate", gamerInDate}}),
                 std::move(handler));
}

void ServiceBackendClient::GetChartListAsync(ReplyHandler handler) {
    pump_.Submit(Call("GetChartList", "GetChartList", json::object()), std::move(handler));
}

void ServiceBackendClient::GetChartContentsAsync(const std::string& fileId, ReplyHandler handler) {
    pump_.Submit(Call("GetChartContents", "GetChartContents", {{"fileId", fileId}}), std::move(handler));
}

void ServiceBackendClient::GetRankingListAsync(ReplyHandler handler) {
    pump_.Submit(Call("GetRankingList", "GetRankingList", json::object()), std::move(handler));
}

void ServiceBackendClient::GetRankingTopAsync(const std::string& uuid, std::optional<int> limit, ReplyHandler handler) {
    json request = {{"uuid", uuid}};
    // Without a limit the key is left out altogether rather than sent as null.
    if (limit) request["limit"] = *limit;
    pump_.Submit(Call("GetRankingTop", "GetRankingTop", std::move(request)), std::move(handler));
}

void ServiceBackendClient::GetMyRankAsync(const std::string& uuid, ReplyHandler handler) {
    pump_.Submit(Call("GetMyRank", "GetMyRank", {{"uuid", uuid}}), std::move(handler));
}

void ServiceBackendClient::UpdateRankedColumnAsync(const std::string& table, const std::string& column, int64_t value,
                                                    const std::string& inDate, ReplyHandler handler) {
    pump_.Submit(Call("UpdateRankedColumn", "UpdateRankedColumn",
                      {{"table", table}, {"column", column}, {"value", value}, {"inDate", inDate}}),
                 std::move(handler));
}

void ServiceBackendClient::InsertLogAsync(const std::string& type, const json& fields, ReplyHandler handler) {
    pump_.Submit(Call("InsertLog", "InsertLog", {{"type", type}, {"fields", fields}}), std::move(handler));
}

BackendReply ServiceBackendClient::GetServerTime() {
    return pump_.RunInOrder(Call("GetServerTime", "GetServerTime", json::object()));
}

void ServiceBackendClient::GetServerTimeAsync(ReplyHandler handler) {
    pump_.Submit(Call("GetServerTime", "GetServerTime", json::object()), std::move(handler));
}

BackendReply ServiceBackendClient::GetLatestVersion() {
    return pump_.RunInOrder(Call("GetLatestVersion", "GetLatestVersion", json::object()));
}

BackendReply ServiceBackendClient::UseCoupon(const std::string& code) {
    return pump_.RunInOrder(Call("UseCoupon", "UseCoupon", {{"code", code}}));
}

// The chat is its own connection: its calls answer at once and do not wait behind the queue
// of table requests (the chat is polled every frame).

void ServiceBackendClient::GetChatChannelsAsync(ReplyHandler handler) {
    // Unlike the chat calls below, the channel list goes through the pump and answers through its
    // handler.
    pump_.Submit(Call("GetChatChannels", "GetChatChannels", json::object()), std::move(handler));
}

// Runs at once with the token stored at that moment, so a sign-in still waiting in the pump does
// not count for it.
BackendReply ServiceBackendClient::JoinChatChannel(const std::string& serverHostName, uint16_t serverPort,
                                                    const std::string& uuid) {
    return Execute("JoinChatChannel", "JoinChatChannel",
                   {{"uuid", uuid}, {"serverHostName", serverHostName}, {"serverPort", serverPort}});
}

BackendReply ServiceBackendClient::SendChatMessage(const std::string& text) {
    return Execute("SendChatMessage", "SendChatMessage", {{"text", text}});
}

BackendReply ServiceBackendClient::LeaveChatChannel() {
    return Execute("LeaveChatChannel", "LeaveChatChannel", json::object());
}

// A failed call and a reply without the field both count as not connected.
bool ServiceBackendClient::IsChatConnected() {
    BackendReply reply = Execute("IsChatConnected", "IsChatConnected", json::object());
    return reply.IsSuccess() && reply.Body().value("connected", false);
}

BackendReply ServiceBackendClient::EnableWordFilter() {
    return Execute("EnableWordFilter", "SetWordFilter", {{"on", true}});
}

// Replaces the whole set, so a handler left empty in the new one stops receiving its events. It
// may be called from inside a running handler.
void ServiceBackendClient::SetChatHandlers(ChatHandlers handlers) { chatHandlers_ = std::move(handlers); }

// The game polls every frame; most frames the channel is quiet, and the link can say so cheaply.
// A failure to show goes first, as it would for the call itself.
void ServiceBackendClient::PollChat() {
    if (auto failure = faults_.Intercept("PollChat")) return;
    const std::string token = tokens_.AccessToken();
    if (link_->PollChatIfQuiet(token)) return;
    // The link is called directly because Intercept has already been asked above; going through
    // Execute would ask it a second time in the same poll.
    const backend::Reply reply = link_->Call("PollChat", json::object(), token);
    if (!reply.IsSuccess() || !reply.body.contains("events")) return;
    // Events are handed out in the order of the reply. The handlers are copied again for each one,
    // so if the first event's handler installs a new set, the second event already goes to that
    // set.
    for (const auto& event : reply.body["events"]) {
        // A handler may set new handlers (a rejoin); the running one must outlive that.
        const ChatHandlers handlers = chatHandlers_;
        const std::string type = event.value("type", "");
        ChatParticipant participant = ParticipantOf(event);
        // An event of another type, or one whose handler is not set, is dropped without notice.
        if (type == "joined" && handlers.joined) {
            // The status is fixed at 200 because the event reports a join that took place; a
            // refused join is seen in the reply of JoinChatChannel.
            handlers.joined(ChatErrorInfo{"200", ""}, participant);
        } else if (type == "message" && handlers.message) {
            handlers.message(participant, event.value("text", ""));
        } else if (type == "participantOffline" && handlers.participantOffline) {
            handlers.participantOffline(participant);
        } else if (type == "participantOnline" && handlers.participantOnline) {
            handlers.participantOnline(participant);
        }
    }
}

}  // namespace platform
