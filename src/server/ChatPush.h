#pragma once
#include "server/ServerContext.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <string>

namespace server {

// A player's chat connection (a WebSocket on GET /v1/chat, the access token as a bearer
// header): the server collects the player's chat events from the service every push interval
// and sends each batch as one text frame {"events":[...]}. While the socket is open the player
// counts as online. Frames from the player are read and ignored; the calls of the chat (join,
// send, leave) stay ordinary requests.
class ChatPush : public std::enable_shared_from_this<ChatPush> {
public:
    ChatPush(boost::beast::tcp_stream stream, ServerContext& context, std::unique_ptr<ConnectionCounter::Slot> slot,
             std::string accessToken);
    ~ChatPush();
    void Accept(boost::beast::http::request<boost::beast::http::string_body> upgrade);

private:
    void ReadAndIgnore();
    void SchedulePoll();
    void PollService();
    void Send(std::string frame);
    void WriteNext();
    void Close();

    boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
    ServerContext& context_;
    std::unique_ptr<ConnectionCounter::Slot> slot_;
    std::string token_;
    boost::beast::flat_buffer incoming_;
    boost::asio::steady_timer timer_;
    std::deque<std::string> outgoing_;
    bool open_ = false;
};

}  // namespace server
