#pragma once
#include "backend/Service.h"
#include "backend/ServiceConfig.h"
#include "server/RateLimiter.h"
#include "server/console/ConsoleData.h"
#include "server/console/ConsoleFiles.h"
#include "server/console/ConsoleSessions.h"
#include "server/console/OperatorStore.h"

#include <boost/beast/http.hpp>

#include <map>
#include <string>

namespace server {

using ConsoleRequest = boost::beast::http::request<boost::beast::http::string_body>;
using ConsoleResponse = boost::beast::http::response<boost::beast::http::string_body>;

// The operators' console behind its login: each request becomes one answer. A page needs a
// session (or it sends the browser to the login); a post needs the session and its CSRF token
// (or it is refused with 401 or 403). Every action an operator takes goes to the audit log.
class ConsoleApp {
public:
    ConsoleApp(backend::Service& service, backend::ServiceConfig config, OperatorStore& operators, ConsoleData& data,
               ConsoleFiles& files, bool secureCookies);

    ConsoleResponse Handle(const ConsoleRequest& request, const std::string& source);

private:
    using Form = std::map<std::string, std::string>;

    std::string Cookie(const std::string& name, const std::string& value, bool expire = false) const;
    // The login form's token the browser holds, when it is one of ours in form.
    std::string LoginToken(const ConsoleRequest& request) const;
    ConsoleResponse LoginPage(const std::string& error, const std::string& loginToken);
    ConsoleResponse Login(const ConsoleRequest& request, const Form& form, const std::string& source);
    ConsoleResponse Page(const ConsoleRequest& request, const std::string& path, const Form& query,
                         const ConsoleSession& session);
    ConsoleResponse Action(const std::string& path, const Form& form, const ConsoleSession& session,
                           const std::string& cookie);

    backend::Service& service_;
    const backend::ServiceConfig config_;
    OperatorStore& operators_;
    ConsoleData& data_;
    ConsoleFiles& files_;
    const bool secureCookies_;  // the console is reached over TLS only (through the proxy)
    const std::string sessionCookie_;
    const std::string loginCookie_;
    ConsoleSessions sessions_;
    RateLimiter loginRate_;
};

}  // namespace server
