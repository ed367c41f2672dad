/*
 * Serves one HTTP connection as a loop: wait for a first byte, read a request, dispatch it, write
 * the answer, and wait again if the connection is kept alive. Dispatch answers health, metrics and
 * refusals itself, hands a chat upgrade to ChatPush, and passes operations to the service. The
 * service's reply is posted back to the connection's strand, where the stream and the session's
 * state are used. A request is not read until the previous answer is written, so answers keep the
 * order of requests.
 */
#include "server/HttpSession.h"

#include "backend/Credentials.h"
#include "server/ChatPush.h"
#include "server/NetworkCall.h"
#include "server/ServerLog.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>

namespace server {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using nlohmann::json;

namespace {

constexpr std::string_view kOperationPrefix = "/v1/";
// This path also begins with the operation prefix, so Dispatch has to test for a chat upgrade
// first.
constexpr std::string_view kChatPath = "/v1/chat";

// Returns the text after the exact prefix, so "Bearer abc" gives abc. A missing header, another
// scheme or an empty token gives an empty string, which Dispatch treats as having no account to
// limit.
std::string BearerToken(const http::request<http::string_body>& request) {
    const auto header = request[http::field::authorization];
    constexpr std::string_view kBearer = "Bearer ";
    if (header.size() <= kBearer.size() || header.substr(0, kBearer.size()) != kBearer) return {};
    return std::string(header.substr(kBearer.size()));
}

double SecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, ServerContext& context,
                         std::unique_ptr<ConnectionCounter::Slot> slot)
    : stream_(std::move(socket)), context_(context), slot_(std::move(slot)), idle_(stream_.get_executor()) {
    context_.metrics.ConnectionOpened();
}

HttpSession::~HttpSession() { context_.metrics.ConnectionClosed(); }

void HttpSession::Start() {
    // The accept handler calls this from the acceptor's strand, so the work moves to the
    // connection's own strand first.
    boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

// A kept-alive connection costs only its socket while it waits; once a request's first byte is
// there, the whole request must follow within the request timeout.
void HttpSession::WaitForRequest() {
    if (context_.draining) return Close();
    // The previous read may have taken in the start of the next request. Those bytes are no longer
    // in the socket, so waiting for it to become readable could wait in vain.
    if (buffer_.size() > 0) return ReadRequest();
    idle_.expires_after(context_.options.limits.idleTimeout);
    // The stream's own deadline covers its reads and writes but not a bare wait on the socket,
    // hence a separate timer. When it fires it cancels that wait, whose handler then gets an error
    // and closes the session.
    idle_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error) beast::get_lowest_layer(self->stream_).socket().cancel();
    });
    stream_.socket().async_wait(boost::asio::ip::tcp::socket::wait_read,
                                [self = shared_from_this()](beast::error_code error) {
                                    self->idle_.cancel();
                                    if (error) return self->Close();
                                    self->ReadRequest();
                                });
}

void HttpSession::ReadRequest() {
    // A Beast parser reads one message only, so each request gets a new one, with its limits set
    // before the read starts.
    parser_.emplace();
    parser_->body_limit(context_.options.limits.maxBodyBytes);
    parser_->header_limit(static_cast<std::uint32_t>(context_.options.limits.maxHeaderBytes));
    // One deadline covers the whole request and is not renewed as bytes arrive, so a client cannot
    // stretch it by sending slowly.
    stream_.expires_after(context_.options.limits.requestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
}

void HttpSession::OnRead(beast::error_code error) {
    const auto started = std::chrono::steady_clock::now();
    if (error == http::error::body_limit) {
        // The rest of the body is still unread, and the next request could not be told apart from
        // it, so the connection ends after this answer.
        keepAlive_ = false;
        return Answer(Refusal(413, "the request is over the size limit", "body_limit"), "-", started);
    }
    if (error == http::error::header_limit) {
        keepAlive_ = false;
        return Answer(Refusal(431, "the request's header is over the size limit", "header_limit"), "-", started);
    }
    if (error == beast::error::timeout) {
        context_.metrics.RecordRefusal("slow_client");
        LogLine("refused", {{"reason", "slow_client"}, {"source", slot_->source()}});
        return Close();
    }
    // Other errors, among them a client that has hung up, get no answer.
    if (error) return Close();
    Dispatch(parser_->release());
}

void HttpSession::Dispatch(Request request) {
    const auto started = std::chrono::steady_clock::now();
    keepAlive_ = request.keep_alive() && !context_.draining;
    const std::string_view target = request.target();
    if (request.method() == http::verb::get && target == "/healthz") {
        // Health and metrics come before the rate limits and the draining refusal, so they still
        // answer while the server is busy or shutting down.
        return Answer(Plain(context_.draining ? 503 : 200, context_.draining ? R"({"status":"draining"})" : R"({"status":"ok"})"),
                      "healthz", started);
    }
    if (request.method() == http::verb::get && target == "/metrics") {
        return Answer(Plain(200, context_.metrics.PrometheusText(), "text/plain; version=0.0.4"), "metrics", started);
    }
    if (boost::beast::websocket::is_upgrade(request) && target == kChatPath) {
        if (int wait = context_.sourceRate.Take(slot_->source()); wait > 0) {
            keepAlive_ = false;
            Response refused = Refusal(429, "too many requests", "source_rate");
            refused.set(http::field::retry_after, std::to_string(wait));
            return Answer(std::move(refused), "chat", started);
        }
        idle_.cancel();
        // The deadline set for reading the request would otherwise carry over to the chat socket,
        // which sets timeouts of its own.
        stream_.expires_never();
        // The stream and the slot leave the session here, so it must not touch either again. Since
        // the slot moves along, the chat goes on counting against its source. The token is copied
        // out before the request is moved in the next line.
        auto push = std::make_shared<ChatPush>(std::move(stream_), context_, std::move(slot_), BearerToken(request));
        push->Accept(std::move(request));
        return;
    }
    if (request.method() != http::verb::post || target.substr(0, kOperationPrefix.size()) != kOperationPrefix) {
        return Answer(Refusal(404, "no such path", "not_found"), "-", started);
    }
    const std::string operation(target.substr(kOperationPrefix.size()));
    if (!backend::Service::IsOperation(operation)) {
        return Answer(Refusal(404, "no such operation", "not_found"), "-", started);
    }
    if (context_.draining) {
        keepAlive_ = false;
        return Answer(Refusal(503, "the server is shutting down", "draining"), operation, started);
    }
    const std::string token = BearerToken(request);
    // A result of 0 lets the request through, and a positive one is the wait sent as Retry-After.
    // Each further limit is tried only if those before it passed, so a refused request uses up
    // nothing from later ones. If the source passes and the account limit returns 3, the client
    // gets a 429 with Retry-After 3 and the reason account_rate.
    int wait = context_.sourceRate.Take(slot_->source());
    std::string reason = "source_rate";
    if (wait == 0 && !token.empty()) {
        // Keyed by the token's digest, so the table of buckets never holds a usable credential.
        const std::string account = backend::DigestHex(token);
        wait = context_.accountRate.Take(account);
        reason = "account_rate";
        if (wait == 0 && operation == "SendChatMessage") {
            wait = context_.chatRate.Take(account);
            reason = "chat_rate";
        }
    }
    if (wait == 0 && operation == "CustomLogin") {
        // This only asks whether the source must wait. The charge is made in CallService, once the
        // service has answered 401.
        wait = context_.failedLoginRate.WaitFor(slot_->source());
        reason = "failed_logins";
    }
    if (wait > 0) {
        Response refused = Refusal(429, "too many requests; try again later", reason);
        refused.set(http::field::retry_after, std::to_string(wait));
        return Answer(std::move(refused), operation, started);
    }
    CallService(operation, std::move(request));
}

// Runs the operation on a work thread, or right here if RunsInline says so, and brings the reply
// back to the strand. The start time is taken before queueing, so the recorded duration includes
// the wait for a work thread.
void HttpSession::CallService(const std::string& operation, Request request) {
    const auto started = std::chrono::steady_clock::now();
    // Counted before the call is queued, so that a drain beginning now waits for it. The matching
    // Done() follows once the answer's write has been started.
    context_.Begin();
    auto call = [self = shared_from_this(), operation, started, request = std::move(request)] {
        RunNetworkCall(self->context_, operation, request.body(), BearerToken(request), [self, operation, started](backend::Reply reply) {
            // A wrong password (or an unknown id) is charged to its source after the fact.
            if (operation == "CustomLogin" && reply.status == "401") self->context_.failedLoginRate.Take(self->slot_->source());
            // Only the body is moved out; the status is copied, because the next lines still read
            // it.
            json body = {{"status", reply.status}, {"message", reply.message}, {"body", std::move(reply.body)}};
            // The service's status text doubles as the HTTP status, so "401" is sent as 401 and
            // must be a number.
            Response response = self->Plain(static_cast<unsigned>(std::stoi(reply.status)),
                                            body.dump(-1, ' ', false, json::error_handler_t::replace));
            // The callback may run on a work thread, while the stream belongs to the strand.
            boost::asio::post(self->stream_.get_executor(), [self, operation, started, response = std::move(response)]() mutable {
                self->Answer(std::move(response), operation, started);
                self->context_.Done();
            });
        });
    };
    // A save is only queued for the service's leader: queued from here, it wakes no work thread.
    if (RunsInline(context_, operation)) return call();
    boost::asio::post(context_.work, std::move(call));
}

void HttpSession::Answer(Response response, const std::string& operation, std::chrono::steady_clock::time_point started) {
    response.keep_alive(keepAlive_);
    // Sets Content-Length from the finished body, so it has to come after the last change to it.
    response.prepare_payload();
    const unsigned status = response.result_int();
    // The write refers to the response until it ends, so the handler shares ownership of it.
    auto shared = std::make_shared<Response>(std::move(response));
    // A fresh deadline for the write, so that a client that does not read its answer cannot hold
    // the connection open.
    stream_.expires_after(context_.options.limits.requestTimeout);
    http::async_write(stream_, *shared,
                      [self = shared_from_this(), shared, operation, status, started](beast::error_code error, size_t) {
                          self->context_.metrics.RecordRequest(operation, static_cast<int>(status), SecondsSince(started));
                          // Either ends the connection or goes back to waiting, which closes the
                          // loop for the next request.
                          if (error || !self->keepAlive_) return self->Close();
                          self->WaitForRequest();
                      });
}

HttpSession::Response HttpSession::Plain(unsigned status, std::string body, const std::string& contentType) const {
    // The 11 is Beast's notation for HTTP/1.1.
    Response response{static_cast<http::status>(status), 11};
    response.set(http::field::server, "pawstreet-server");
    response.set(http::field::content_type, contentType);
    response.body() = std::move(body);
    return response;
}

// Counts and logs the refusal as well as building it, so call it only for an answer that will be
// sent. The body has the same three fields as a service reply, so clients can read both alike.
HttpSession::Response HttpSession::Refusal(unsigned status, const std::string& message, const std::string& reason) {
    context_.metrics.RecordRefusal(reason);
    LogLine("refused", {{"reason", reason}, {"status", status}, {"source", slot_->source()}});
    json body = {{"status", std::to_string(status)}, {"message", message}, {"body", json::object()}};
    return Plain(status, body.dump());
}

void HttpSession::Close() {
    // A timer still running would keep the session alive through its handler until the idle
    // timeout.
    idle_.cancel();
    beast::error_code ignored;
    // Ends the sending side first, so the client sees an orderly end after the last answer. Errors
    // are ignored because the peer may already be gone.
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.close();
}

}  // namespace server
