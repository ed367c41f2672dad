/*
 * Keeps a chat websocket open on a thread of its own and collects the events it receives until
 * TakeEvents fetches them. Open and Close only set what is wanted and wake the thread; Run
 * connects, reads until the line ends and connects again while it is still wanted. One mutex
 * guards the flags, the token, the events and the descriptor, and it is released during network
 * calls so that callers need not wait for them.
 */
#include "platform/backend/ChatSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/socket.h>

#include <chrono>

namespace platform {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;

ChatSocket::ChatSocket(std::string host, uint16_t port) : host_(std::move(host)), port_(port) {
    thread_ = std::thread([this] { Run(); });
}

ChatSocket::~ChatSocket() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        wanted_ = false;
    }
    // Called outside the block above because it takes the same mutex, which cannot be locked twice
    // by one thread.
    CutOpenSocket();
    wake_.notify_all();
    thread_.join();
}

void ChatSocket::Open(const std::string& accessToken) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        token_ = accessToken;
        wanted_ = true;
    }
    wake_.notify_all();
}

// Used from the next connection on; an open one keeps the copy of the token it started with.
void ChatSocket::Refresh(const std::string& accessToken) {
    std::lock_guard<std::mutex> lock(mutex_);
    token_ = accessToken;
}

void ChatSocket::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_ = false;
    }
    CutOpenSocket();
    wake_.notify_all();
}

void ChatSocket::CutOpenSocket() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Shutting down makes the thread's blocking read or handshake fail, which ends
    // ReadUntilClosed. The descriptor itself stays open, since closing it belongs to the thread
    // that owns the socket.
    if (socketFd_ >= 0) ::shutdown(socketFd_, SHUT_RDWR);
}

nlohmann::json ChatSocket::TakeEvents() {
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::json taken = nlohmann::json::array();
    taken.swap(events_);
    return taken;
}

void ChatSocket::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait(lock, [this] { return stopping_ || wanted_; });
        if (stopping_) return;
        const std::string token = token_;
        lock.unlock();
        const bool dropped = ReadUntilClosed(token);
        lock.lock();
        // A dropped line is tried again a second later; a closed one waits to be opened.
        if (dropped && wanted_) wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
    }
}

bool ChatSocket::ReadUntilClosed(const std::string& token) {
    try {
        boost::asio::io_context io;
        tcp::resolver resolver(io);
        websocket::stream<tcp::socket> socket(io);
        // A bounded connect: a server that cannot be reached must not hold up Close() or the
        // end of the game.
        boost::system::error_code connected = boost::asio::error::would_block;
        boost::asio::async_connect(socket.next_layer(), resolver.resolve(host_, std::to_string(port_)),
                                   [&connected](boost::system::error_code error, const tcp::endpoint&) { connected = error; });
        io.run_for(std::chrono::seconds(3));
        // Still would_block if the three seconds ran out, so a timeout counts as a dropped line
        // just like a refused connection.
        if (connected) return true;
        // Forgets the descriptor before the socket closes it, so a Close() from another thread
        // never cuts a descriptor that has meanwhile been given to someone else.
        struct Forget {
            ChatSocket& owner;
            ~Forget() {
                std::lock_guard<std::mutex> lock(owner.mutex_);
                owner.socketFd_ = -1;
            }
        } forget{*this};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A Close() during the connect found no descriptor to cut. Testing wanted_ under the
            // lock that publishes the descriptor means such a Close() is seen here, and a later
            // one can cut the socket.
            if (!wanted_) return false;
            socketFd_ = socket.next_layer().native_handle();
        }
        socket.set_option(websocket::stream_base::decorator([&token](websocket::request_type& request) {
            request.set(beast::http::field::authorization, "Bearer " + token);
        }));
        socket.handshake(host_ + ":" + std::to_string(port_), "/v1/chat");
        beast::flat_buffer buffer;
        while (true) {
            socket.read(buffer);
            auto frame = nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
            // read appends to the buffer, so without this the next frame would be parsed together
            // with the old one.
            buffer.clear();
            // Text that does not parse gives a discarded value and is skipped here too; the
            // connection stays up.
            if (!frame.is_object() || !frame.contains("events") || !frame["events"].is_array()) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto& event : frame["events"]) events_.push_back(std::move(event));
        }
    } catch (const std::exception&) {
        // A cut by Close() also arrives here as dropped; Run then sees wanted_ false and goes back
        // to waiting without the pause.
        return true;
    }
}

}  // namespace platform
