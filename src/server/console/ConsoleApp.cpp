/*
 * Routes console requests and builds their responses. Handle serves the assets and the login
 * without a session, then looks up the session cookie and passes a GET to Page, or a POST whose
 * csrf field matches the session to Action. Before login there is no session to hold a token, so
 * LoginPage sends one value both in a cookie and to the form, and Login compares the two. Page and
 * Action work through the service, data, files and operators objects, which are held by reference
 * and must outlive the app. Responses all start in Answer, which sets the shared headers.
 */
#include "server/console/ConsoleApp.h"

#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "server/ServerLog.h"
#include "server/console/ConsoleAssets.h"
#include "server/console/ConsoleForm.h"
#include "server/console/ConsolePages.h"
#include "server/console/ConsolePublishing.h"

#include <ctime>

namespace server {

namespace http = boost::beast::http;

namespace {

constexpr const char* kSessionCookie = "console_session";
constexpr const char* kLoginCookie = "console_login";  // the login form's own CSRF token
// Over TLS the cookies carry Secure and the __Host- prefix: a browser then keeps them for this
// origin only and never sends them over plain HTTP, nor lets a sibling domain set them.
constexpr const char* kSecurePrefix = "__Host-";
// Pages are our own files only: no inline script or style, no framing, forms post back here.
constexpr const char* kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "form-action 'self'; frame-ancestors 'none'; base-uri 'none'";

// The 11 is Beast's way of writing HTTP/1.1. no-store matters because pages carry CSRF tokens and
// player data that should not stay in a browser's cache. HTML is the default type, so a caller
// with any other body must name its own. Content-Length is not set here.
ConsoleResponse Answer(unsigned status, std::string body, const std::string& contentType = "text/html; charset=utf-8") {
    ConsoleResponse response{static_cast<http::status>(status), 11};
    response.set(http::field::server, "pawstreet-console");
    response.set(http::field::content_type, contentType);
    response.set("Content-Security-Policy", kPolicy);
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("X-Frame-Options", "DENY");
    response.set("Referrer-Policy", "no-referrer");
    response.body() = std::move(body);
    return response;
}

// 303 makes the browser fetch the target with GET even after a POST, so reloading the resulting
// page does not send the form again.
ConsoleResponse Redirect(const std::string& to) {
    ConsoleResponse response = Answer(303, "");
    response.set(http::field::location, to);
    return response;
}

// An absent field and an empty one both read as "", so callers cannot tell them apart.
std::string Get(const std::map<std::string, std::string>& form, const std::string& name) {
    auto found = form.find(name);
    return found == form.end() ? "" : found->second;
}

// A datetime-local value ("2026-12-25T17:30", read as UTC) as micros; 0 when empty or malformed.
int64_t UtcMicros(const std::string& text) {
    // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. timegm reads the
    // parts as UTC whatever the server's time zone; 1970-01-01T00:01 gives 60 seconds, returned as
    // 60000000. The 0 for unreadable text is what LogFilter takes as no bound.
    std::tm parts{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d", &year, &month, &day, &hour, &minute) != 5) return 0;
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    return static_cast<int64_t>(::timegm(&parts)) * 1000000;
}

// Both strings are ours (random hex); still compared without an early exit.
bool SameToken(const std::string& a, const std::string& b) {
    // Two empty strings must not match: a login post with neither cookie nor csrf field would
    // otherwise pass, since LoginToken and Get both return "" then.
    if (a.empty() || a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Each differing bit is kept by the OR, so the result is 0 only when all bytes are equal, and
    // the loop runs the full length wherever the first difference lies.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

// The cookie names are settled once because a cookie must be set, read and expired under the same
// name. With secureCookies the session cookie is __Host-console_session, otherwise
// console_session.
ConsoleApp::ConsoleApp(backend::Service& service, backend::ServiceConfig config, OperatorStore& operators,
                       ConsoleData& data, ConsoleFiles& files, bool secureCookies)
    : service_(service),
      config_(std::move(config)),
      operators_(operators),
      data_(data),
      files_(files),
      secureCookies_(secureCookies),
      sessionCookie_(std::string(secureCookies ? kSecurePrefix : "") + kSessionCookie),
      loginCookie_(std::string(secureCookies ? kSecurePrefix : "") + kLoginCookie),
      sessions_(service),
      loginRate_(0.2, 10) {}  // ten tries at once, then one every five seconds per address

// Browsers accept a __Host- cookie only with Secure, with Path=/ and without Domain, so these
// attributes must stay in step with the prefix chosen in the constructor. HttpOnly hides the value
// from page scripts. Without TLS, expiring the login cookie gives "console_login=; Path=/;
// HttpOnly; SameSite=Strict; Max-Age=0", and Max-Age=0 makes the browser drop it.
std::string ConsoleApp::Cookie(const std::string& name, const std::string& value, bool expire) const {
    return name + "=" + value + "; Path=/" + (secureCookies_ ? "; Secure" : "") + "; HttpOnly; SameSite=Strict" +
           (expire ? "; Max-Age=0" : "");
}

std::string ConsoleApp::LoginToken(const ConsoleRequest& request) const {
    std::string token = CookieValue(request[http::field::cookie], loginCookie_);
    // The cookie's value is whatever the browser sent, and LoginPage writes it back into a header
    // and the form, so only 32 lowercase hex digits pass. Anything else counts as no token:
    // LoginPage then makes a new one and Login refuses the post.
    const bool ours = token.size() == 32 && token.find_first_not_of("0123456789abcdef") == std::string::npos;
    return ours ? token : "";
}

ConsoleResponse ConsoleApp::Handle(const ConsoleRequest& request, const std::string& source) {
    const std::string target(request.target());
    const size_t mark = target.find('?');
    // For "/player?handle=ab" the mark is 7, giving the path "/player" and the query "handle=ab".
    // Without a '?' the mark is npos and substr takes the whole target.
    const std::string path = target.substr(0, mark);
    const Form query = mark == std::string::npos ? Form{} : ParseForm(std::string_view(target).substr(mark + 1));
    const bool isGet = request.method() == http::verb::get;
    const bool isPost = request.method() == http::verb::post;

    // The login page needs the script and style too, so they are answered before the session
    // lookup. Their content types must be exact: with nosniff a browser refuses a script or style
    // sheet of another type.
    if (isGet && path == "/console.js") return Answer(200, std::string(kConsoleScript), "text/javascript; charset=utf-8");
    if (isGet && path == "/console.css") return Answer(200, std::string(kConsoleStyle), "text/css; charset=utf-8");
    if (isGet && path == "/favicon.ico") return Answer(404, "", "text/plain; charset=utf-8");
    // A browser that already holds a login token keeps it: a second login page (another tab)
    // must not make the first one's form stale.
    if (isGet && path == "/login") return LoginPage("", LoginToken(request));
    if (isPost && path == "/login") return Login(request, ParseForm(request.body()), source);

    const std::string cookie = CookieValue(request[http::field::cookie], sessionCookie_);
    // From here on a request needs a live session, apart from the 405 for other methods. The
    // cookie's value is kept because Action needs it to close the session at logout.
    const auto session = sessions_.Find(cookie);
    if (isGet) {
        if (!session) return Redirect("/login");
        return Page(request, path, query, *session);
    }
    // This comes before the session check, so a method other than GET or POST gets 405 whether or
    // not the sender is signed in.
    if (!isPost) return Answer(405, "method not allowed", "text/plain; charset=utf-8");
    if (!session) {
        LogLine("refused", {{"reason", "console_session"}, {"status", 401}, {"source", source}});
        return Answer(401, "로그인이 필요합니다. Sign in first.", "text/plain; charset=utf-8");
    }
    const Form form = ParseForm(request.body());
    // The token must come from the form body, not from a cookie, because a browser attaches
    // cookies by itself while another site cannot read the token out of our page. The refusal also
    // goes to the audit log, since here the operator is known; the 401 above has no name to
    // record.
    if (!SameToken(Get(form, "csrf"), session->csrfToken)) {
        operators_.Audit(session->operatorName, "refused", path + ": no valid CSRF token");
        LogLine("refused", {{"reason", "console_csrf"}, {"status", 403}, {"source", source}});
        return Answer(403, "요청을 확인할 수 없습니다. The form's token is missing or wrong.", "text/plain; charset=utf-8");
    }
    return Action(path, form, *session, cookie);
}

ConsoleResponse ConsoleApp::LoginPage(const std::string& error, const std::string& loginToken) {
    // A new token must have the form LoginToken accepts, 32 lowercase hex digits, or the next post
    // would be refused. The same value goes to the page and the cookie, and a kept token is simply
    // set again.
    const std::string token = loginToken.empty() ? backend::RandomHex(16) : loginToken;
    ConsoleResponse response = Answer(error.empty() ? 200 : 401, pages::Login(error, token));
    response.set(http::field::set_cookie, Cookie(loginCookie_, token));
    return response;
}

ConsoleResponse ConsoleApp::Login(const ConsoleRequest& request, const Form& form, const std::string& source) {
    const std::string expected = LoginToken(request);
    // The token is checked before the rate limit, so a post without a valid one spends none of the
    // address's tries.
    if (!SameToken(Get(form, "csrf"), expected)) {
        LogLine("refused", {{"reason", "console_csrf"}, {"status", 403}, {"source", source}});
        return Answer(403, "요청을 확인할 수 없습니다. The form's token is missing or wrong.", "text/plain; charset=utf-8");
    }
    // A try is taken before the password is verified, so right and wrong passwords both count. A
    // positive result is the wait that Retry-After reports, in seconds.
    if (int wait = loginRate_.Take(source); wait > 0) {
        ConsoleResponse refused = Answer(429, "잠시 후 다시 시도해 주세요. Too many tries; wait a little.", "text/plain; charset=utf-8");
        refused.set(http::field::retry_after, std::to_string(wait));
        return refused;
    }
    const std::string name = Get(form, "name");
    // Verify runs only for a well-formed name. A bad name, an unknown one and a wrong password all
    // get the same answer, which does not tell which part was wrong.
    if (!OperatorStore::IsOperatorName(name) || !operators_.Verify(name, Get(form, "password"))) {
        // The name as typed may be anything; the log keeps only a plain one.
        operators_.Audit(OperatorStore::IsOperatorName(name) ? name : "?", "login_failed", "from " + source);
        // The empty token makes LoginPage issue a fresh one, and the non-empty error makes its
        // status 401.
        return LoginPage("이름이나 비밀번호가 맞지 않습니다. Wrong name or password.", "");
    }
    operators_.Audit(name, "login", "from " + source);
    ConsoleResponse response = Redirect("/players");
    // insert adds a header line where set would replace the earlier one; both Set-Cookie lines
    // must reach the browser, one opening the session and one dropping the used login token.
    response.insert(http::field::set_cookie, Cookie(sessionCookie_, sessions_.Open(name)));
    response.insert(http::field::set_cookie, Cookie(loginCookie_, "", true));
    return response;
}

// Serves GET for a signed-in operator. Reads of player data, logs and chart downloads leave an
// audit entry, while the plain lists do not.
ConsoleResponse ConsoleApp::Page(const ConsoleRequest&, const std::string& path, const Form& query,
                                 const ConsoleSession& session) {
    auto page = [&](const std::string& title, const std::string& body, unsigned status = 200) {
        return Answer(status, pages::Layout(title, session.operatorName, session.csrfToken, body));
    };
    if (path == "/") return Redirect("/players");
    if (path == "/players") {
        const std::string text = Get(query, "q");
        // Opening the page without a search term runs no query and leaves no audit entry.
        if (!text.empty()) operators_.Audit(session.operatorName, "search_players", text);
        return page("플레이어 <small>Players</small>", pages::Players(text, text.empty() ? std::vector<PlayerSummary>{} : data_.FindPlayers(text)));
    }
    if (path == "/player") {
        const auto player = data_.PlayerByHandle(Get(query, "handle"));
        if (!player) return page("플레이어 <small>Player</small>", "<p>없는 플레이어입니다. <small>No such player.</small></p>", 404);
        operators_.Audit(session.operatorName, "view_player", player->handle);
        return page("플레이어 <small>Player</small>",
                    pages::Player(*player, data_.RowsOf(player->accountId), service_.IsLocked(player->handle), session.csrfToken));
    }
    if (path == "/logs") {
        // A time that is empty or does not parse becomes 0, no bound, and the limit keeps its
        // default of 200 entries. The audit entry records the times as typed, not the parsed
        // values.
        LogFilter filter{Get(query, "type"), Get(query, "player"), UtcMicros(Get(query, "from")), UtcMicros(Get(query, "to"))};
        operators_.Audit(session.operatorName, "read_logs",
                         "type=" + filter.type + " player=" + filter.player + " from=" + Get(query, "from") + " to=" + Get(query, "to"));
        return page("게임 로그 <small>Game logs</small>", pages::Logs(query, data_.Logs(filter)));
    }
    if (path == "/coupons") return page("쿠폰 <small>Coupons</small>", pages::Coupons(service_.Coupons(), data_.CouponUses(), session.csrfToken));
    if (path == "/version") return page("버전 <small>Version</small>", pages::Version(service_.LatestVersion(), session.csrfToken));
    if (path == "/charts") return page("차트 <small>Charts</small>", pages::Charts(files_.ChartNames(), session.csrfToken));
    if (path == "/chart" || path == "/chart.csv") {
        const std::string name = Get(query, "name");
        std::string csv;
        // ReadChart accepts only names of letters, digits and '_', so past this point the name
        // cannot break the quoted file name in the download header below.
        if (!files_.ReadChart(name, csv)) return page("차트 <small>Chart</small>", "<p>없는 차트입니다. <small>No such chart.</small></p>", 404);
        // Titles are passed as markup, as the <small> tags in the others show, so text that comes
        // from the request goes through Html first.
        if (path == "/chart") return page(Html(name), pages::Chart(name, csv));
        operators_.Audit(session.operatorName, "download_chart", name);
        ConsoleResponse file = Answer(200, std::move(csv), "text/csv; charset=utf-8");
        file.set(http::field::content_disposition, "attachment; filename=\"" + name + ".csv\"");
        return file;
    }
    if (path == "/rankings") {
        std::vector<std::pair<backend::RankingConfig, std::vector<RankLine>>> rankings;
        // Rankings appear in the order of the configuration, each with at most its top 20 lines.
        for (const auto& ranking : config_.rankings) rankings.emplace_back(ranking, data_.TopOf(ranking.uuid, 20));
        return page("랭킹 <small>Rankings</small>", pages::Rankings(rankings));
    }
    if (path == "/chat") return page("채팅 <small>Chat</small>", pages::Chat(config_.chat, service_.ChatSnapshot()));
    if (path == "/audit") return page("감사 기록 <small>Audit log</small>", pages::Audit(operators_.RecentAudit(200)));
    return page("없는 페이지 <small>Not found</small>", "", 404);
}

// Handle calls this only after the session and its CSRF token have been checked, so a new action
// belongs here and not before that check. The changes report failure as text or a list of faults,
// where empty means success; that one value picks the audit action, the notice and the status.
ConsoleResponse ConsoleApp::Action(const std::string& path, const Form& form, const ConsoleSession& session,
                                   const std::string& cookie) {
    auto page = [&](const std::string& title, const std::string& notice, const std::string& body, unsigned status) {
        return Answer(status, pages::Layout(title, session.operatorName, session.csrfToken, notice + body));
    };
    const std::string& who = session.operatorName;
    if (path == "/logout") {
        operators_.Audit(who, "logout", "");
        // Closing the session ends it on the server, so the cookie's value stops working even if a
        // browser keeps it; the expiry below only tidies the browser.
        sessions_.Close(cookie);
        ConsoleResponse response = Redirect("/login");
        response.set(http::field::set_cookie, Cookie(sessionCookie_, "", true));
        return response;
    }
    if (path == "/coupons") {
        const std::string code = Get(form, "code"), uuid = Get(form, "uuid");
        const std::string error = AddCoupon(service_, code, uuid);
        operators_.Audit(who, error.empty() ? "create_coupon" : "create_coupon_refused", code + " -> " + uuid + (error.empty() ? "" : ": " + error));
        // The list is read again after the attempt, so the page shows a coupon just added, or the
        // unchanged list beside the error.
        return page("쿠폰 <small>Coupons</small>",
                    pages::Notice(error.empty() ? "쿠폰을 만들었습니다. Coupon created." : "", error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error}),
                    pages::Coupons(service_.Coupons(), data_.CouponUses(), session.csrfToken), error.empty() ? 200 : 400);
    }
    if (path == "/version") {
        const std::string version = Get(form, "version");
        // Only the value "1" makes the version required; an unticked box is not sent at all and so
        // reads as merely offered.
        const bool required = Get(form, "required") == "1";
        const std::string error = PublishVersion(service_, version, required);
        operators_.Audit(who, error.empty() ? "publish_version" : "publish_version_refused",
                         version + (required ? " (required)" : " (offered)") + (error.empty() ? "" : ": " + error));
        return page("버전 <small>Version</small>",
                    pages::Notice(error.empty() ? "버전을 게시했습니다. Version published." : "", error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error}),
                    pages::Version(service_.LatestVersion(), session.csrfToken), error.empty() ? 200 : 400);
    }
    if (path == "/lock" || path == "/unlock") {
        const std::string handle = Get(form, "handle");
        const bool lock = path == "/lock";
        const bool done = lock ? service_.LockAccount(handle) : service_.UnlockAccount(handle);
        const std::string action = lock ? "lock_account" : "unlock_account";
        operators_.Audit(who, done ? action : action + "_refused", handle);
        if (!done) {
            return page("플레이어 <small>Player</small>", "",
                        lock ? "<p>없는 플레이어입니다. <small>No such player.</small></p>"
                             : "<p>잠기지 않았거나 없는 플레이어입니다. <small>No such player, or not locked.</small></p>",
                        404);
        }
        // The handle is encoded because it becomes part of a query string, where an '&' or a space
        // in it would cut the value short or break the header.
        return Redirect("/player?handle=" + UrlEncode(handle));
    }
    if (path == "/coupons/delete") {
        const std::string code = Get(form, "code");
        const std::string error = RemoveCoupon(service_, code);
        operators_.Audit(who, error.empty() ? "delete_coupon" : "delete_coupon_refused", code + (error.empty() ? "" : ": " + error));
        return page("쿠폰 <small>Coupons</small>",
                    pages::Notice(error.empty() ? "쿠폰을 지웠습니다. Coupon deleted." : "", error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error}),
                    pages::Coupons(service_.Coupons(), data_.CouponUses(), session.csrfToken), error.empty() ? 200 : 404);
    }
    if (path == "/charts") {
        const std::string name = Get(form, "name");
        // The faults are shown in full on the page, but the audit entry keeps only their number,
        // so three faults in a chart are logged as its name followed by ": 3 faults".
        const auto faults = files_.UploadChart(name, Get(form, "csv"));
        operators_.Audit(who, faults.empty() ? "upload_chart" : "upload_chart_refused",
                         name + (faults.empty() ? "" : ": " + std::to_string(faults.size()) + " faults"));
        return page("차트 <small>Charts</small>",
                    pages::Notice(faults.empty() ? "차트를 올렸습니다. 게임은 다음 시작 때 새 차트를 읽습니다. Chart uploaded; games read it at their next start." : "", faults),
                    pages::Charts(files_.ChartNames(), session.csrfToken), faults.empty() ? 200 : 422);
    }
    return page("없는 페이지 <small>Not found</small>", "", "", 404);
}

}  // namespace server
