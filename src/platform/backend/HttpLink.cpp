/*
 * Sends each operation as one HTTP POST and turns whatever comes back, transport errors included,
 * into a backend::Reply. Call() decides what concerns the chat socket and leaves the exchange to
 * Post(), which borrows a connection from the idle list, reconnects it if needed, writes, reads
 * and gives it back. The mutex guards only the idle list: a connection in use belongs to one call
 * alone.
 */
#include "platform/backend/HttpLink.h"

#include "backend/Clock.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace platform {

using nlohmann::json;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using boost::asio::ip::tcp;

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(3);
constexpr auto kWriteTimeout = std::chrono::seconds(5);
constexpr auto kReadTimeout = std::chrono::seconds(15);
constexpr uint64_t kMaxAnswerBytes = uint64_t{64} << 20;

backend::Reply Unreachable(const std::string& why) {
    return backend::Reply::Error("503", "the server cannot be reached: " + why);
}

}  // namespace

// One kept-alive connection with an I/O context of its own: each step runs asynchronously under
// its deadline, and the context is run until the step is done, which makes a blocking call with
// a timeout.
struct HttpLink::Connection {
    boost::asio::io_context io;
    beast::tcp_stream stream{io};
    beast::flat_buffer buffer;

    // The server closes a connection that was idle too long: a kept connection is used again only
    // while it is open and nothing (an end of stream) waits to be read on it.
    bool StillOpen() {
        if (!stream.socket().is_open()) return false;
        char byte = 0;
        // MSG_PEEK leaves the byte in place and MSG_DONTWAIT returns at once. A result of 0 means
        // the server closed, 1 means unread bytes; only "would block" shows an open, quiet line.
        const ssize_t got = ::recv(stream.socket().native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

    void Run() {
        // A context that ran out of work stays stopped, and run() would return at once without
        // restart(), before the next step was done.
        io.restart();
        io.run();
    }
};

HttpLink::HttpLink(std::string host, uint16_t port) : host_(std::move(host)), port_(port), chat_(host_, port_) {
    // A server that closes while a request is still being written must fail that request, not
    // end the game.
    std::signal(SIGPIPE, SIG_IGN);
}

HttpLink::~HttpLink() = default;

int64_t HttpLink::Now() { return backend::SystemClockMicros(); }

backend::Reply HttpLink::Call(const std::string& operation, const json& request, const std::string& accessToken) {
    // Answered from the events already collected, without a request to the server.
    if (operation == "PollChat") return backend::Reply::Ok({{"events", chat_.TakeEvents()}});
    backend::Reply reply = Post(operation, request, accessToken);
    if (operation == "JoinChatChannel" && reply.IsSuccess()) chat_.Open(accessToken);
    // The chat line closes even if the server refused the request or could not be reached.
    if (operation == "LeaveChatChannel") chat_.Close();
    if (reply.IsSuccess() && reply.body.contains("access_token")) {
        // A new access token: the chat line uses it from its next connection on.
        chat_.Refresh(reply.body.value("access_token", ""));
    }
    return reply;
}

backend::Reply HttpLink::Post(const std::string& operation, const json& request, const std::string& accessToken) {
    std::unique_ptr<Connection> connection = TakeConnection();
    if (!connection->StillOpen()) {
        beast::error_code ignored;
        connection->stream.socket().close(ignored);
        // Bytes left over from the old connection would otherwise be read as the start of the next
        // answer.
        connection->buffer.clear();
        tcp::resolver resolver(connection->io);
        beast::error_code error;
        const auto endpoints = resolver.resolve(host_, std::to_string(port_), error);
        if (error) return Unreachable(error.message());
        connection->stream.expires_after(kConnectTimeout);
        // The lambda may hold `error` by reference because Run() returns only after the handler
        // has been called.
        connection->stream.async_connect(endpoints, [&error](beast::error_code e, const tcp::endpoint&) { error = e; });
        connection->Run();
        if (error) return Unreachable(error.message());
        connection->stream.socket().set_option(tcp::no_delay(true), ignored);
    }

    http::request<http::string_body> message{http::verb::post, "/v1/" + operation, 11};
    message.set(http::field::host, host_ + ":" + std::to_string(port_));
    message.set(http::field::content_type, "application/json");
    if (!accessToken.empty()) message.set(http::field::authorization, "Bearer " + accessToken);
    message.keep_alive(true);
    // Invalid UTF-8 in a text is replaced; the default error handler would throw here.
    message.body() = request.dump(-1, ' ', false, json::error_handler_t::replace);
    message.prepare_payload();

    beast::error_code error;
    connection->stream.expires_after(kWriteTimeout);
    http::async_write(connection->stream, message, [&error](beast::error_code e, size_t) { error = e; });
    connection->Run();
    // Returning early destroys the connection with its unique_ptr, so one that failed midway never
    // reaches the idle list.
    if (error) return Unreachable(error.message());

    http::response_parser<http::string_body> parser;
    parser.body_limit(kMaxAnswerBytes);
    connection->stream.expires_after(kReadTimeout);
    http::async_read(connection->stream, connection->buffer, parser, [&error](beast::error_code e, size_t) { error = e; });
    connection->Run();
    if (error) return Unreachable(error.message());
    // The read deadline belongs to this exchange; the next user of the connection sets its own.
    connection->stream.expires_never();
    auto& answered = parser.get();
    const int status = static_cast<int>(answered.result_int());
    if (answered.keep_alive()) GiveBack(std::move(connection));

    json answer = json::parse(answered.body(), nullptr, false);
    // An answer that is not the service's JSON, such as a proxy's error page with HTTP 502,
    // becomes an error with status "502". Otherwise the status in the JSON counts, not the HTTP
    // one.
    if (!answer.is_object() || !answer.contains("status") || !answer["status"].is_string()) {
        return backend::Reply::Error(std::to_string(status), "the server answered " + std::to_string(status));
    }
    backend::Reply reply{answer["status"].get<std::string>(), answer.value("message", ""), json::object()};
    if (answer.contains("body") && answer["body"].is_object()) reply.body = std::move(answer["body"]);
    return reply;
}

std::unique_ptr<HttpLink::Connection> HttpLink::TakeConnection() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    // A new connection has no open socket, so StillOpen() is false and Post() connects it.
    return std::make_unique<Connection>();
}

void HttpLink::GiveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(connection));
}

}  // namespace platform
