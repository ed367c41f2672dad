/*
 * Runs a polling loop for one chat socket: a service call on the work pool, its result posted back
 * to the socket's executor, a frame if there are events, then a timer that starts the next round.
 * A read loop runs beside it to notice when the player leaves. Socket, queue and open flag are
 * used from handlers on the socket's executor, so they need no lock. Pending handlers each hold a
 * shared pointer to the object, which keeps it alive until the last one has finished.
 */
#include "server/ChatPush.h"

#include "server/ServerLog.h"

#include <boost/asio/post.hpp>

namespace server {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using nlohmann::json;

ChatPush::ChatPush(beast::tcp_stream stream, ServerContext& context, std::unique_ptr<ConnectionCounter::Slot> slot,
                   std::string accessToken)
    : socket_(std::move(stream)),
      context_(context),
      slot_(std::move(slot)),
      token_(std::move(accessToken)),
      timer_(socket_.get_executor()) {}

// Close() clears the flag when it counts the member out, so a member is counted as leaving once
// whichever way the object ends.
ChatPush::~ChatPush() {
    if (open_) context_.metrics.ChatMemberLeft();
}

void ChatPush::Accept(beast::http::request<beast::http::string_body> upgrade) {
    // Pings keep a quiet channel open and find members whose line died without a close.
    auto timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.keep_alive_pings = true;
    socket_.set_option(timeout);
    socket_.read_message_max(4096);
    socket_.async_accept(upgrade, [self = shared_from_this()](beast::error_code error) {
        if (error) return;
        self->open_ = true;
        self->context_.metrics.ChatMemberJoined();
        self->ReadAndIgnore();
        self->PollService();
    });
}

// Beast handles pongs and close frames only while a read is pending, so reading must go on
// although the content is dropped.
void ChatPush::ReadAndIgnore() {
    socket_.async_read(incoming_, [self = shared_from_this()](beast::error_code error, size_t) {
        if (error) return self->Close();
        self->incoming_.clear();
        self->ReadAndIgnore();
    });
}

void ChatPush::SchedulePoll() {
    // The socket may have closed while the service was working, and this ends the loop then.
    if (!open_) return;
    timer_.expires_after(context_.options.limits.chatPushInterval);
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error) self->PollService();
    });
}

void ChatPush::PollService() {
    if (context_.draining) return Close();
    boost::asio::post(context_.work, [self = shared_from_this()] {
        backend::Reply reply = self->context_.service->Call("PollChat", json::object(), self->token_);
        boost::asio::post(self->socket_.get_executor(), [self, reply = std::move(reply)] {
            if (!reply.IsSuccess()) {
                // The token expired or was never good: the client connects again with a fresh one.
                LogLine("chat_closed", {{"status", reply.status}, {"source", self->slot_->source()}});
                return self->Close();
            }
            const json& events = reply.body.contains("events") ? reply.body["events"] : json::array();
            // Invalid UTF-8 in an event is replaced, since dump() would otherwise throw.
            if (!events.empty()) self->Send(json{{"events", events}}.dump(-1, ' ', false, json::error_handler_t::replace));
            self->SchedulePoll();
        });
    });
}

void ChatPush::Send(std::string frame) {
    outgoing_.push_back(std::move(frame));
    // A WebSocket stream allows one write at a time. A size of 1 means no write was running;
    // otherwise the running write's handler picks this frame up.
    if (outgoing_.size() == 1) WriteNext();
}

void ChatPush::WriteNext() {
    socket_.text(true);
    // The buffer points into the front frame, which therefore stays queued until the write ends.
    // Adding to the back of a deque does not move it.
    socket_.async_write(boost::asio::buffer(outgoing_.front()), [self = shared_from_this()](beast::error_code error, size_t) {
        if (error) return self->Close();
        self->outgoing_.pop_front();
        if (!self->outgoing_.empty()) self->WriteNext();
    });
}

void ChatPush::Close() {
    if (!open_) return;
    timer_.cancel();
    // Closing the TCP socket makes pending reads and writes fail, and their handlers then let go
    // of the object.
    beast::get_lowest_layer(socket_).close();
    context_.metrics.ChatMemberLeft();
    open_ = false;
}

}  // namespace server
