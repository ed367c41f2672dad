/*
 * Serves the console over HTTP on one io_context run by one thread. Listen binds the port and
 * queues the first accept, Start runs the loop, and each accepted socket becomes a
 * ConsoleConnection that alternates between reading and writing until it closes. Handlers and
 * ConsoleApp::Handle all run on that thread, so connections need no locks, but a slow answer holds
 * up the others.
 */
#include "server/console/ConsoleServer.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using asio::ip::tcp;

namespace {

constexpr size_t kMaxBodyBytes = 1024 * 1024;  // a chart's CSV fits well within
constexpr std::uint32_t kMaxHeaderBytes = 16 * 1024;
constexpr std::chrono::seconds kRequestTimeout{10};
constexpr std::chrono::seconds kIdleTimeout{30};

// One browser connection: read a request, answer it, repeat while it keeps the connection.
class ConsoleConnection : public std::enable_shared_from_this<ConsoleConnection> {
public:
    // If the peer is already gone, the lookup error is dropped and the source becomes the text of
    // a default address.
    ConsoleConnection(tcp::socket socket, ConsoleApp& app) : stream_(std::move(socket)), app_(app) {
        beast::error_code ignored;
        source_ = stream_.socket().remote_endpoint(ignored).address().to_string();
    }

    void Read() {
        // A parser serves one message only, so each request needs a new one with its limits set
        // again.
        parser_.emplace();
        parser_->body_limit(kMaxBodyBytes);
        parser_->header_limit(kMaxHeaderBytes);
        // Bytes left in the buffer mean the next request has already begun, which gets 10 seconds;
        // otherwise the browser may stay idle for up to 30.
        stream_.expires_after(buffer_.size() > 0 ? kRequestTimeout : kIdleTimeout);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, size_t) {
            self->OnRead(error);
        });
    }

private:
    void OnRead(beast::error_code error) {
        // The rest of an oversized request is still unread, so the connection cannot be reused and
        // is closed after the answer.
        if (error == http::error::body_limit || error == http::error::header_limit) {
            ConsoleResponse refused{error == http::error::body_limit ? http::status::payload_too_large
                                                                      : http::status::request_header_fields_too_large, 11};
            refused.set(http::field::content_type, "text/plain; charset=utf-8");
            refused.body() = "the request is over the size limit";
            return Write(std::move(refused), false);
        }
        if (error) return Close();
        const ConsoleRequest request = parser_->release();
        ConsoleResponse response;
        // An exception from the app becomes a 500 for this request; let out, it would escape
        // io_.run() and end the process.
        try {
            response = app_.Handle(request, source_);
        } catch (const std::exception&) {
            response = ConsoleResponse{http::status::internal_server_error, 11};
            response.set(http::field::content_type, "text/plain; charset=utf-8");
            response.body() = "the console failed to answer; see the server's log";
        }
        Write(std::move(response), request.keep_alive());
    }

    void Write(ConsoleResponse response, bool keepAlive) {
        response.keep_alive(keepAlive);
        response.prepare_payload();
        // The message must outlive the asynchronous write, so the handler shares ownership of it,
        // just as `self` keeps the connection alive.
        auto shared = std::make_shared<ConsoleResponse>(std::move(response));
        stream_.expires_after(kRequestTimeout);
        http::async_write(stream_, *shared, [self = shared_from_this(), shared, keepAlive](beast::error_code error, size_t) {
            if (error || !keepAlive) return self->Close();
            self->Read();
        });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    ConsoleApp& app_;
    std::string source_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

ConsoleServer::ConsoleServer(ConsoleApp& app, std::string address, uint16_t port)
    : app_(app), address_(std::move(address)), port_(port), acceptor_(io_) {}

ConsoleServer::~ConsoleServer() { Stop(); }

bool ConsoleServer::Listen(std::string& error) {
    boost::system::error_code code;
    const auto address = asio::ip::make_address(address_, code);
    if (code) {
        error = "not an address: " + address_;
        return false;
    }
    const tcp::endpoint endpoint(address, port_);
    // Stops at the first step that fails, leaving its error in `code`.
    if (acceptor_.open(endpoint.protocol(), code) || acceptor_.set_option(asio::socket_base::reuse_address(true), code) ||
        acceptor_.bind(endpoint, code) || acceptor_.listen(asio::socket_base::max_listen_connections, code)) {
        error = "cannot listen on " + address_ + ":" + std::to_string(port_) + ": " + code.message();
        return false;
    }
    // With port 0 the system picks a free one, so the real number is read back for Port().
    port_ = acceptor_.local_endpoint().port();
    // Queued before Start() so that io_.run() has work; with none it would return at once.
    Accept();
    return true;
}

void ConsoleServer::Accept() {
    acceptor_.async_accept([this](boost::system::error_code error, tcp::socket socket) {
        if (!acceptor_.is_open()) return;
        if (!error) std::make_shared<ConsoleConnection>(std::move(socket), app_)->Read();
        Accept();
    });
}

// Call once, after Listen() has succeeded.
void ConsoleServer::Start() {
    thread_ = std::thread([this] { io_.run(); });
}

void ConsoleServer::Stop() {
    if (!thread_.joinable()) return;
    // The acceptor belongs to the loop's thread, so it is closed there and not from the caller's.
    asio::post(io_, [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        io_.stop();
    });
    thread_.join();
}

}  // namespace server
