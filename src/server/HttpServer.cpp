/*
 * Accepts TCP connections and hands each to an HttpSession, with the address's connection slot.
 * Listen() must succeed before Run(), which lends the calling thread and its helpers to the I/O
 * context. Accepting, closing the acceptor and waiting for the drain run on the acceptor's strand,
 * so they do not overlap. Shutdown() sets the draining flag that sessions read, then polls the
 * in-flight count and stops the I/O context, which lets Run() return.
 */
#include "server/HttpServer.h"

#include "server/HttpSession.h"
#include "server/ServerLog.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <thread>
#include <vector>

namespace server {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {
constexpr std::chrono::milliseconds kAcceptPause{50};
}

// context_ is declared before io_, so the options are read from it after they have been moved in.
HttpServer::HttpServer(std::shared_ptr<backend::Service> service, ServerOptions options)
    : context_(std::move(service), std::move(options)),
      io_(std::max(1, context_.options.ioThreads)),
      acceptor_(asio::make_strand(io_)) {}

// Joins the work pool while io_ still exists, because a service call that finishes late posts its
// answer to a strand of io_.
HttpServer::~HttpServer() { context_.work.join(); }

bool HttpServer::Listen(std::string& error) {
    boost::system::error_code code;
    const auto address = asio::ip::make_address(context_.options.address, code);
    if (code) {
        error = "not an address: " + context_.options.address;
        return false;
    }
    const tcp::endpoint endpoint(address, context_.options.port);
    // The chain stops at the first step that returns an error, and code then holds that error for
    // the message.
    if (acceptor_.open(endpoint.protocol(), code) || acceptor_.set_option(asio::socket_base::reuse_address(true), code) ||
        acceptor_.bind(endpoint, code) || acceptor_.listen(asio::socket_base::max_listen_connections, code)) {
        error = "cannot listen on " + context_.options.address + ":" + std::to_string(context_.options.port) + ": " +
                code.message();
        return false;
    }
    // With port 0 the system picks one, so the real port is read back.
    port_ = acceptor_.local_endpoint().port();
    Accept();
    return true;
}

void HttpServer::Accept() {
    // Each connection gets a strand of its own, so its handlers run one at a time however many I/O
    // threads there are.
    acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
        if (error) {
            if (!acceptor_.is_open()) return;  // shutting down
            if (error == asio::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system) {
                // Out of descriptors, the waiting connection stays in the backlog and every
                // accept would fail at once: pause until some connection has closed.
                context_.metrics.RecordRefusal("descriptors");
                // The handler holds the timer's last pointer, without which the timer would be
                // destroyed and the wait cancelled at once.
                auto pause = std::make_shared<asio::steady_timer>(acceptor_.get_executor(), kAcceptPause);
                return pause->async_wait([this, pause](boost::system::error_code) {
                    if (acceptor_.is_open()) Accept();
                });
            }
            // Other errors concern a single connection attempt, so accepting simply goes on.
            return Accept();
        }
        boost::system::error_code ignored;
        // An answer is one write: sent at once, not held back to coalesce with the next.
        socket.set_option(tcp::no_delay(true), ignored);
        const std::string source = socket.remote_endpoint(ignored).address().to_string();
        auto slot = context_.connections.Take(source, context_.options.limits.maxConnectionsPerSource);
        if (!slot) {
            context_.metrics.RecordRefusal("connections_per_source");
            LogLine("refused", {{"reason", "connections_per_source"}, {"source", source}});
            socket.close(ignored);
        } else {
            std::make_shared<HttpSession>(std::move(socket), context_, std::move(slot))->Start();
        }
        Accept();
    });
}

void HttpServer::Run() {
    std::vector<std::thread> others;
    // Counting from 1 leaves a place for the calling thread: 4 I/O threads start three here, and 1
    // or less starts none.
    for (int i = 1; i < context_.options.ioThreads; ++i) others.emplace_back([this] { io_.run(); });
    io_.run();
    for (auto& thread : others) thread.join();
}

void HttpServer::Shutdown() {
    asio::post(acceptor_.get_executor(), [this] {
        // Only the first call starts a drain; later ones find the flag already set.
        if (context_.draining.exchange(true)) return;
        LogLine("shutdown", {{"inFlight", context_.inFlight.load()}});
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        WaitForDrain(std::chrono::steady_clock::now() + context_.options.limits.drainTimeout);
    });
}

// Looks again every 10 ms until nothing is in flight or the deadline has passed. In the second
// case stop() abandons the handlers that have not yet run, and the log shows how many requests
// were still open.
void HttpServer::WaitForDrain(std::chrono::steady_clock::time_point deadline) {
    if (context_.inFlight == 0 || std::chrono::steady_clock::now() >= deadline) {
        LogLine("stopped", {{"inFlight", context_.inFlight.load()}});
        io_.stop();
        return;
    }
    auto timer = std::make_shared<asio::steady_timer>(acceptor_.get_executor(), std::chrono::milliseconds(10));
    timer->async_wait([this, timer, deadline](boost::system::error_code) { WaitForDrain(deadline); });
}

}  // namespace server
