#pragma once
#include "backend/Service.h"
#include "server/ServerContext.h"
#include "server/ServerOptions.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <string>

namespace server {

// The service over the network: HTTP/1.1 `POST /v1/<Operation>` with JSON bodies, a WebSocket
// for chat events on GET /v1/chat, GET /healthz and GET /metrics, all on one port. Sockets run
// asynchronously on the I/O threads; the service runs on the work threads.
class HttpServer {
public:
    HttpServer(std::shared_ptr<backend::Service> service, ServerOptions options);
    ~HttpServer();

    // Binds and listens; false (and `error` set) when the address cannot be had.
    bool Listen(std::string& error);
    uint16_t Port() const { return port_; }
    // Serves until Shutdown() has drained; the calling thread is one of the I/O threads.
    void Run();
    // Any thread, also a signal handler's: stops accepting, answers what is in flight (new
    // requests on open connections get 503), then makes Run() return.
    void Shutdown();

private:
    void Accept();
    void WaitForDrain(std::chrono::steady_clock::time_point deadline);

    ServerContext context_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
};

}  // namespace server
