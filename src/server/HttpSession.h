#pragma once
#include "server/ServerContext.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace server {

// One client connection speaking HTTP/1.1: reads requests within the limits, hands each
// `POST /v1/<Operation>` to the service on a work thread, writes the answer, and keeps the
// connection for the next request until it idles too long. A chat upgrade hands the
// connection over to a ChatPush.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, ServerContext& context, std::unique_ptr<ConnectionCounter::Slot> slot);
    ~HttpSession();
    void Start();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void WaitForRequest();
    void ReadRequest();
    void OnRead(boost::beast::error_code error);
    void Dispatch(Request request);
    void CallService(const std::string& operation, Request request);
    void Answer(Response response, const std::string& operation, std::chrono::steady_clock::time_point started);
    Response Plain(unsigned status, std::string body, const std::string& contentType = "application/json") const;
    Response Refusal(unsigned status, const std::string& message, const std::string& reason);
    void Close();

    boost::beast::tcp_stream stream_;
    ServerContext& context_;
    std::unique_ptr<ConnectionCounter::Slot> slot_;
    boost::beast::flat_buffer buffer_;
    boost::asio::steady_timer idle_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    bool keepAlive_ = true;
};

}  // namespace server
