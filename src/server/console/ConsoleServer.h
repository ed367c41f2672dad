#pragma once
#include "server/console/ConsoleApp.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <string>
#include <thread>

namespace server {

// The console's own listener, apart from the players' port, on a thread of its own. Operators
// are few, so every request is answered on that thread, one at a time (a login's password hash
// included); sizes and times are bounded as on the players' port.
class ConsoleServer {
public:
    ConsoleServer(ConsoleApp& app, std::string address, uint16_t port);
    ~ConsoleServer();

    bool Listen(std::string& error);
    uint16_t Port() const { return port_; }
    void Start();  // serves on its own thread until Stop()
    void Stop();

private:
    void Accept();

    ConsoleApp& app_;
    std::string address_;
    uint16_t port_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
};

}  // namespace server
