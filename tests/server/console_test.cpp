// The operators' console over HTTP on loopback, against a real server process: who may come in,
// what a form needs, and what each page changes or only shows.
#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/DeviceToken.h"
#include "support/ServerProcess.h"
#include "support/TestPostgres.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Long enough for the server to accept, and its spaces make the form encoding matter.
constexpr const char* kPassword = "correct horse battery";

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Binary() { return std::string(PAWSTREET_BINARY_DIR) + "/src/app/pawstreet-server"; }

// An operator command (`arguments` after the program's name) with `input` on its stdin: its
// exit status.
int OperatorCommand(const std::string& arguments, const std::string& input = "") {
    // popen runs this through a shell, which splits the arguments at spaces. Both output streams
    // are dropped, so the exit status is the one thing a caller learns.
    const std::string command = Binary() + " " + arguments + " >/dev/null 2>&1";
    FILE* pipe = ::popen(command.c_str(), "w");
    if (!pipe) return -1;
    std::fputs(input.c_str(), pipe);
    const int status = ::pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, as does one that could not be
    // started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a command writes on stdout.
std::string CommandOutput(const std::string& arguments) {
    // Errors are dropped, so a command that fails before writing gives an empty string.
    FILE* pipe = ::popen((Binary() + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
    return out;
}

int AddOperator(const std::string& store, const std::string& name, const std::string& password) {
    // The password goes in as a line on stdin, which keeps it out of the command line.
    return OperatorCommand("add-operator " + name + " --store " + store, password + "\n");
}

// Percent-encodes each byte that is not a letter or digit: "a b" becomes "a%20b", and a Korean
// letter becomes three such groups, one for each of its UTF-8 bytes.
std::string Encode(const std::string& text) {
    std::string out;
    // Read as unsigned char because isalnum is undefined for negative values, which bytes above
    // 127 would be where char is signed.
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Joins the pairs as name=value with an ampersand between them. Values are encoded and names are
// not, so names must be plain words.
std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + name + "=" + Encode(value);
    return body;
}

// The value of cookie `name` among a response's Set-Cookie headers, with its attributes.
std::string SetCookie(const httplib::Result& result, const std::string& name) {
    for (const auto& [key, value] : result->headers) {
        // rfind from position 0 matches at the start alone, so the name has to be the complete
        // cookie name up to its equals sign.
        if (key == "Set-Cookie" && value.rfind(name + "=", 0) == 0) return value;
    }
    return {};
}

// Drops the attributes, leaving the name=value that a Cookie header takes. Without a semicolon the
// text is returned as it is, so an empty string stays empty.
std::string CookiePair(const std::string& setCookie) { return setCookie.substr(0, setCookie.find(';')); }

// The token in the page's hidden field, or an empty string if the page has none.
std::string HiddenCsrf(const std::string& page) {
    std::smatch match;
    static const std::regex field(R"re(name="csrf" value="([0-9a-f]+)")re");
    return std::regex_search(page, match, field) ? match[1].str() : "";
}

// A server whose set-up and charts are copies of the shipped ones (the console writes the
// charts), with its console on an ephemeral port and one operator, "ops", in its store (a SQLite
// file of its own unless `store` names another). A second node `beside` another has a directory,
// set-up and charts of its own but the other's store, and so its operators.
class ConsoleServer {
public:
    // Lays out the directory, settles the store, adds the operator and then starts the server, in
    // that order: the operator is in the store before the server first opens it.
    explicit ConsoleServer(std::vector<std::string> extraArgs = {}, const ConsoleServer* beside = nullptr,
                           std::string store = "")
        : extraArgs_(std::move(extraArgs)) {
        // The process id keeps test processes running side by side apart, and the serial keeps
        // apart the servers within one process. Leftovers of an earlier process with the same id
        // are cleared next.
        dir_ = fs::path(testing::TempDir()) / ("pawstreet-console-" + std::to_string(::getpid()) + "-" + std::to_string(serial_++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(fs::path(PAWSTREET_SOURCE_DATA_DIR) / "backend", dir_ / "backend");
        fs::copy(fs::path(PAWSTREET_SOURCE_DATA_DIR) / "charts", dir_ / "charts");
        // The neighbour's store comes first, then a store named by the caller, and otherwise a
        // SQLite file in this server's own directory.
        store_ = beside ? beside->store_ : !store.empty() ? store : "sqlite:" + (dir_ / "server.db").string();
        // A node beside another finds "ops" already in the shared store, where adding the name
        // again would be refused with status 1.
        if (!beside) {
            EXPECT_EQ(AddOperator(store_, "ops", kPassword), 0);
        }
        Start();
    }
    ~ConsoleServer() {
        // The process has to be gone before its directory, which holds its set-up, log and perhaps
        // its database, is deleted.
        server_.reset();
        fs::remove_all(dir_);
    }

    // The same database, set-up and charts; the old log goes, so its port is not taken for the new one.
    void Restart() {
        // The old process is stopped first, so two servers never run on one directory. Both ports
        // may differ afterwards, so callers must ask for them again.
        server_.reset();
        fs::remove(dir_ / "server-0.log");
        Start();
    }

    const fs::path& dir() const { return dir_; }
    const std::string& store() const { return store_; }
    uint16_t gamePort() const { return server_->port(); }
    uint16_t consolePort() const { return consolePort_; }

private:
    // Starts the process and learns the console's port from its log, since port 0 in the arguments
    // lets the system choose one. This is a void method of its own because ASSERT macros cannot be
    // used in a constructor.
    void Start() {
        std::vector<std::string> args{"--config", (dir_ / "backend").string(), "--charts", (dir_ / "charts").string(),
                                      "--console", "127.0.0.1:0", "--store", store_};
        args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
        server_ = std::make_unique<ServerProcess>(dir_, args);
        // Cleared so that a restart waits for the new port instead of keeping the last one.
        consolePort_ = 0;
        // Up to 500 looks with 10 ms between them, so about five seconds. The entire log is read
        // again each time, which does no harm because the wanted line stays in it.
        for (int attempt = 0; attempt < 500 && consolePort_ == 0; ++attempt) {
            std::istringstream log(server_->Log());
            std::string line;
            while (std::getline(log, line)) {
                // Parsing without exceptions lets other output, or a line still being written,
                // pass as no object; a half-written line is complete at a later look.
                auto entry = json::parse(line, nullptr, false);
                if (entry.is_object() && entry.value("event", "") == "console_listening") consolePort_ = entry.value("port", 0);
            }
            if (consolePort_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_NE(consolePort_, 0) << server_->Log();
    }

    // Shared by all servers of this test process and counted up by each constructor.
    static inline int serial_ = 0;
    // Kept so that a restart runs with the same options.
    std::vector<std::string> extraArgs_;
    fs::path dir_;
    std::string store_;  // --store, shared with the nodes beside this one
    std::unique_ptr<ServerProcess> server_;
    uint16_t consolePort_ = 0;
};

// A browser's worth of state: the cookies it was given and the CSRF token of the last page.
class Operator {
public:
    // `cookiePrefix`: "__Host-" where the console is reached over TLS.
    explicit Operator(uint16_t port, std::string cookiePrefix = "") : http_("127.0.0.1", port), prefix_(std::move(cookiePrefix)) {}

    // The same browser, with its session, on another node's console.
    Operator At(uint16_t port) const {
        // The copy has a connection of its own and carries the session cookie and token, but not
        // the Set-Cookie text. Logging in or out through one does not alter what the other holds.
        Operator moved(port, prefix_);
        moved.session_ = session_;
        moved.csrf_ = csrf_;
        return moved;
    }

    // The login's status: 303 when it let the operator in.
    int LogIn(const std::string& name, const std::string& password) {
        // The login form has its own cookie and hidden token, made before any session exists, and
        // the post must bring back both. That is why the form is fetched for each attempt.
        auto form = http_.Get("/login");
        const std::string loginCookie = CookiePair(SetCookie(form, prefix_ + "console_login"));
        auto result = http_.Post("/login", {{"Cookie", loginCookie}},
                                 Form({{"csrf", HiddenCsrf(form->body)}, {"name", name}, {"password", password}}),
                                 "application/x-www-form-urlencoded");
        // A refused login sets no session cookie, so both strings become empty and any session
        // this browser held is forgotten here.
        sessionSetCookie_ = SetCookie(result, prefix_ + "console_session");
        session_ = CookiePair(sessionSetCookie_);
        // The session's token differs in use from the login form's, so it is taken from a page
        // shown after the login. The client does not follow redirects by itself, which is why the
        // 303 is visible here.
        if (result->status == 303) csrf_ = HiddenCsrf(Get("/players")->body);
        return result->status;
    }

    // The cookie is sent by hand, whatever its attributes: this client does not apply a browser's
    // rules about them.
    httplib::Result Get(const std::string& path) { return http_.Get(path.c_str(), {{"Cookie", session_}}); }

    // A form post carrying the session's CSRF token.
    httplib::Result Post(const std::string& path, std::vector<std::pair<std::string, std::string>> fields) {
        fields.emplace_back("csrf", csrf_);
        return PostRaw(path, Form(fields));
    }
    // Sends the session cookie but adds no token, for tests that leave the token out or send a
    // wrong one.
    httplib::Result PostRaw(const std::string& path, const std::string& body) {
        return http_.Post(path.c_str(), {{"Cookie", session_}}, body, "application/x-www-form-urlencoded");
    }

    const std::string& sessionSetCookie() const { return sessionSetCookie_; }
    const std::string& csrf() const { return csrf_; }

private:
    httplib::Client http_;
    std::string prefix_;
    std::string session_;
    std::string sessionSetCookie_;
    std::string csrf_;
};

// A player of the game's own port.
class Player {
public:
    // Signs in at once. The access token is still empty during that call, so the request goes out
    // without an Authorization header.
    Player(uint16_t port, const std::string& device) : port_(port), device_(device) {
        json signIn = SignIn();
        accessToken_ = signIn["body"].value("access_token", "");
        handle = signIn["body"].value("gamerInDate", "");
    }

    // The token is derived from the device name, so two Player objects with one name are the same
    // player to the server. The clock's microseconds are turned into seconds for it.
    json SignIn() {
        const auto token = backend::SignDeviceToken(backend::DigestHex(device_), device_, "pawstreet",
                                                    backend::SystemClockMicros() / 1000000);
        return Call("FederationSignIn", {{"provider", "google"}, {"idToken", token}});
    }

    json Call(const std::string& operation, const json& request) {
        httplib::Headers headers;
        if (!accessToken_.empty()) headers.emplace("Authorization", "Bearer " + accessToken_);
        // A new connection for each call, so changing the port is all that moving to a restarted
        // server takes.
        httplib::Client http("127.0.0.1", port_);
        auto result = http.Post(("/v1/" + operation).c_str(), headers, request.dump(), "application/json");
        // No answer at all gives a null value, which matches none of the expected statuses.
        return result ? json::parse(result->body, nullptr, false) : json();
    }

    // The same player, tokens and all, at a server that started again on another port.
    void Reconnect(uint16_t port) { port_ = port; }

    // How the console names this player in its addresses and forms.
    std::string handle;

private:
    uint16_t port_;
    std::string device_;
    std::string accessToken_;
};

TEST(Console, OnlyAnOperatorWithTheRightPasswordAndTheLoginFormGetsIn) {
    ConsoleServer server;
    // Each refusal with a password gives the same 401, so the answer does not tell an unknown name
    // from a wrong password.
    struct Case {
        const char* what;
        std::string name, password;
        int status;
    } cases[] = {
        {"a wrong password", "ops", "wrong password here", 401},
        {"an unknown operator", "nobody", kPassword, 401},
        {"a name that is not a plain name", "ops' OR 1=1 --", kPassword, 401},
        {"the right password", "ops", kPassword, 303},
    };
    for (const auto& c : cases) {
        // A fresh browser for each case, so no cookie of one attempt can help the next.
        Operator op(server.consolePort());
        EXPECT_EQ(op.LogIn(c.name, c.password), c.status) << c.what;
        EXPECT_EQ(op.sessionSetCookie().empty(), c.status != 303) << c.what;
    }
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    EXPECT_NE(op.sessionSetCookie().find("HttpOnly"), std::string::npos);
    EXPECT_NE(op.sessionSetCookie().find("SameSite=Strict"), std::string::npos);
    EXPECT_EQ(op.sessionSetCookie().find("Secure"), std::string::npos) << "a browser on plain HTTP would drop it";
    auto page = op.Get("/players");
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("script-src 'self'"), std::string::npos);

    // A login post without the form's own token is refused before the password is looked at.
    httplib::Client bare("127.0.0.1", server.consolePort());
    auto forged = bare.Post("/login", Form({{"name", "ops"}, {"password", kPassword}}), "application/x-www-form-urlencoded");
    // The password sent here is the right one, so the 403 can come from nothing but the missing
    // token.
    EXPECT_EQ(forged->status, 403);

    // The audit log names each try, never the password.
    const std::string audit = op.Get("/audit")->body;
    EXPECT_NE(audit.find("login_failed"), std::string::npos);
    EXPECT_NE(audit.find("login"), std::string::npos);
    EXPECT_EQ(audit.find(kPassword), std::string::npos);
}

TEST(Console, BehindTlsTheCookiesAreSecureAndBoundToTheConsolesOwnOrigin) {
    ConsoleServer server({"--console-secure-cookies"});
    // This browser looks for the cookie without its prefix, finds none and posts the form without
    // it. The answer is 403, not the 401 of a wrong password.
    Operator plain(server.consolePort());
    EXPECT_EQ(plain.LogIn("ops", kPassword), 403) << "the login form's cookie has the secure name only";
    Operator op(server.consolePort(), "__Host-");
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    for (const char* attribute : {"; Path=/", "; Secure", "; HttpOnly", "; SameSite=Strict"}) {
        EXPECT_NE(op.sessionSetCookie().find(attribute), std::string::npos) << attribute << " in " << op.sessionSetCookie();
    }
    // Browsers accept a cookie with the __Host- prefix only if it is Secure, has the path / and
    // names no Domain.
    EXPECT_EQ(op.sessionSetCookie().find("Domain"), std::string::npos);
    EXPECT_EQ(op.Get("/players")->status, 200);
}

TEST(Console, SessionsOutlastARestartAndReachEveryNodeOfTheStore) {
    ConsoleServer first;
    Operator op(first.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    first.Restart();
    // The restarted console listens on a new port, so the session has to be carried over to it.
    Operator again = op.At(first.consolePort());
    EXPECT_EQ(again.Get("/players")->status, 200);

    // A second node on the same store knows the session and its CSRF token.
    ConsoleServer second({}, &first);
    Operator there = op.At(second.consolePort());
    EXPECT_EQ(there.Get("/players")->status, 200);
    EXPECT_EQ(there.Post("/version", {{"version", "0.5"}})->status, 200);
    // Sixty-four zeros look like a token but are not this session's, so the node compares the
    // value and not just its form.
    EXPECT_EQ(there.PostRaw("/version", Form({{"version", "0.6"}, {"csrf", std::string(64, '0')}}))->status, 403);

    // A logout on one node ends the session on both.
    EXPECT_EQ(there.Post("/logout", {})->status, 303);
    // Without a session a page redirects to the login with 303, while a post is refused outright
    // with 401.
    EXPECT_EQ(again.Get("/players")->status, 303);
    EXPECT_EQ(again.Post("/version", {{"version", "0.7"}})->status, 401);
}

// Two nodes of one store are one console: the operator added once logs in on either, and what
// is published on one — a coupon, its deletion, a version — is what the other's players get at
// their next call, with the audit log of both on each.
void ExpectOneConsole(ConsoleServer& a, ConsoleServer& b) {
    // A separate login on each node, so neither result leans on a session made at the other. The
    // player belongs to node B, and nearly all the publishing is done on A.
    Operator atA(a.consolePort()), atB(b.consolePort());
    ASSERT_EQ(atA.LogIn("ops", kPassword), 303);
    ASSERT_EQ(atB.LogIn("ops", kPassword), 303);
    Player player(b.gamePort(), "one-console");

    ASSERT_EQ(atA.Post("/coupons", {{"code", "WINTER2026"}, {"uuid", "752"}})->status, 200);
    EXPECT_EQ(atB.Post("/coupons", {{"code", "WINTER2026"}, {"uuid", "743"}})->status, 400) << "taken on A";
    ASSERT_EQ(atA.Post("/coupons", {{"code", "SPRING2027"}, {"uuid", "743"}})->status, 200);
    ASSERT_EQ(atA.Post("/coupons/delete", {{"code", "SPRING2027"}})->status, 200);
    ASSERT_EQ(atA.Post("/version", {{"version", "0.2"}, {"required", "1"}})->status, 200);

    json used = player.Call("UseCoupon", {{"code", "WINTER2026"}});
    EXPECT_EQ(used["status"], "200");
    EXPECT_EQ(used["body"]["uuid"], "752");
    // The expected notice is read from node B's own set-up, so rewording the shipped text does not
    // break the test.
    const std::string unknownCode = json::parse(ReadFile(b.dir() / "backend/coupons.json"))["messages"]["unknownCode"];
    json deleted = player.Call("UseCoupon", {{"code", "SPRING2027"}});
    EXPECT_EQ(deleted["status"], "404");
    EXPECT_EQ(deleted["message"], unknownCode);
    // A version published with required set to 1 reaches the game as type 2.
    EXPECT_EQ(player.Call("GetLatestVersion", json::object())["body"], (json{{"version", "0.2"}, {"type", "2"}}));

    const std::string coupons = atB.Get("/coupons")->body;
    // Code, reward and a count in neighbouring cells; the count is 1 after the single redemption
    // above.
    EXPECT_NE(coupons.find("<td>WINTER2026</td><td>752</td><td>1</td>"), std::string::npos) << coupons;
    EXPECT_EQ(coupons.find("SPRING2027"), std::string::npos);
    EXPECT_NE(atB.Get("/version")->body.find("0.2"), std::string::npos);
    const std::string audit = atB.Get("/audit")->body;
    // The refusal was made on B, the other console actions on A, and the operator was added by a
    // command before either server ran. All of them must be in the one log.
    for (const char* action : {"<td>create_coupon</td>", "<td>delete_coupon</td>", "<td>publish_version</td>",
                               "<td>create_coupon_refused</td>", "<td>operator_added</td>"}) {
        EXPECT_NE(audit.find(action), std::string::npos) << action;
    }
}

TEST(Console, TwoNodesOnOneSqliteFileAreOneConsole) {
    ConsoleServer a;
    // Declared after its neighbour and so destroyed first: the SQLite file both use lies in the
    // first one's directory, which goes with that server.
    ConsoleServer b({}, &a);
    ExpectOneConsole(a, b);
}

TEST(Console, OnPostgreSqlTwoNodesAreOneConsole) {
    if (testsupport::PostgresUrl().empty()) {
        GTEST_SKIP() << "no PostgreSQL: set PAWSTREET_TEST_POSTGRES (eval \"$(scripts/services.sh start)\")";
    }
    // The process id in the schema's name keeps test processes that share one database apart. The
    // null pointer says that this node stands beside no other.
    ConsoleServer a({}, nullptr, testsupport::FreshPostgresSchema("one_console_" + std::to_string(::getpid())));
    ConsoleServer b({}, &a);
    ExpectOneConsole(a, b);
}

// Nodes sharing PostgreSQL, as in production: a session made on one works on the other, whose
// console reads the same players, and a lock made there reaches the first node's players.
TEST(Console, OnPostgreSqlTwoNodesShareTheSessionsAndThePlayers) {
    if (testsupport::PostgresUrl().empty()) {
        GTEST_SKIP() << "no PostgreSQL: set PAWSTREET_TEST_POSTGRES (eval \"$(scripts/services.sh start)\")";
    }
    ConsoleServer a({}, nullptr, testsupport::FreshPostgresSchema("console_" + std::to_string(::getpid())));
    ConsoleServer b({}, &a);
    // The one login is on node A; what happens on node B rests on the session carried over.
    Operator op(a.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    Player player(a.gamePort(), "postgres-player");
    ASSERT_EQ(player.Call("CreateNickname", {{"nickname", "공유밴드"}})["status"], "200");
    ASSERT_EQ(player.Call("InsertRow", {{"table", "information"}, {"values", json::object()}})["status"], "200");
    ASSERT_EQ(player.Call("InsertLog", {{"type", "Opinion"}, {"fields", {{"text", "pg-opinion"}}}})["status"], "200");

    Operator there = op.At(b.consolePort());
    // Searches for the first half of the nickname, so a part of a name has to be enough.
    EXPECT_NE(there.Get("/players?q=" + Encode("공유"))->body.find(player.handle), std::string::npos);
    EXPECT_NE(there.Get("/player?handle=" + player.handle)->body.find("information"), std::string::npos);
    // A start far in the past, so the log cannot be missed because of a default time range.
    EXPECT_NE(there.Get("/logs?type=Opinion&from=2000-01-01T00:00")->body.find("pg-opinion"), std::string::npos);
    for (const char* page : {"/coupons", "/rankings"}) EXPECT_EQ(there.Get(page)->status, 200) << page;

    // Node A reads the locks again within two seconds; the loop is bounded well past that.
    ASSERT_EQ(there.Post("/lock", {{"handle", player.handle}})->status, 303);
    std::string status;
    // Fifty tries with 100 ms between them give at least about five seconds. The loop ends at the
    // first 403.
    for (int attempt = 0; attempt < 50 && status != "403"; ++attempt) {
        status = player.Call("GetUserInfo", json::object())["status"];
        if (status != "403") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, "403");

    EXPECT_EQ(there.Post("/logout", {})->status, 303);
    // The session was made on A and ended on B, and A must notice.
    EXPECT_EQ(op.Get("/players")->status, 303);
}

TEST(Console, OperatorCommandsChangeWhoMayComeInAndEndTheirSessions) {
    ConsoleServer server;
    const std::string store = " --store " + server.store();
    ASSERT_EQ(AddOperator(server.store(), "kim", kPassword), 0);
    // The list is sorted by name with a tab after each, so kim comes before ops although ops was
    // added first.
    EXPECT_EQ(CommandOutput("list-operators" + store).substr(0, 4), "kim\t");
    EXPECT_NE(CommandOutput("list-operators" + store).find("\nops\t"), std::string::npos);

    // A new password: the old one lets nobody in and the session made with it ends.
    Operator kim(server.consolePort());
    ASSERT_EQ(kim.LogIn("kim", kPassword), 303);
    const std::string newPassword = "another long password";
    // Status 2 is for input that is unacceptable in itself, such as a password that is too short;
    // status 1 is for a name the store does not have.
    EXPECT_EQ(OperatorCommand("set-operator-password kim" + store, "short\n"), 2);
    EXPECT_EQ(OperatorCommand("set-operator-password nobody" + store, newPassword + "\n"), 1);
    EXPECT_EQ(kim.Get("/players")->status, 200) << "a refused change ends nothing";
    EXPECT_EQ(OperatorCommand("set-operator-password kim" + store, newPassword + "\n"), 0);
    // The command runs in a process of its own, so the server must notice the change in the store
    // while it is running.
    EXPECT_EQ(kim.Get("/players")->status, 303);
    // Tried from a new browser, since a failed login would wipe the session that kim holds.
    EXPECT_EQ(Operator(server.consolePort()).LogIn("kim", kPassword), 401);
    ASSERT_EQ(kim.LogIn("kim", newPassword), 303);

    // A removed operator's sessions end and they come in no more; the other operator stays.
    Operator ops(server.consolePort());
    ASSERT_EQ(ops.LogIn("ops", kPassword), 303);
    EXPECT_EQ(OperatorCommand("remove-operator kim" + store), 0);
    // The second removal finds no such operator and says so with 1.
    EXPECT_EQ(OperatorCommand("remove-operator kim" + store), 1);
    EXPECT_EQ(kim.Get("/players")->status, 303);
    EXPECT_EQ(Operator(server.consolePort()).LogIn("kim", newPassword), 401);
    EXPECT_EQ(CommandOutput("list-operators" + store).find("kim"), std::string::npos);
    EXPECT_EQ(ops.Get("/players")->status, 200);

    const std::string audit = ops.Get("/audit")->body;
    // Commands are logged like actions in the console, and even listing the operators leaves an
    // entry.
    for (const char* action : {"operator_password_changed", "operator_removed", "list_operators"}) {
        EXPECT_NE(audit.find(action), std::string::npos) << action;
    }
    EXPECT_EQ(audit.find(newPassword), std::string::npos);
}

TEST(Console, AddOperatorRefusesAShortPasswordAndATakenName) {
    const fs::path dir = fs::path(testing::TempDir()) / ("pawstreet-operators-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string store = "sqlite:" + (dir / "server.db").string();
    EXPECT_EQ(AddOperator(store, "ops", "short"), 2);
    EXPECT_EQ(AddOperator(store, "bad name", kPassword), 2);
    EXPECT_EQ(AddOperator(store, "ops", kPassword), 0);
    // Here the input is acceptable but the name is taken, hence 1 and not 2.
    EXPECT_EQ(AddOperator(store, "ops", kPassword), 1);
    EXPECT_EQ(OperatorCommand("list-operators --store sqlite:" + (dir / "elsewhere.db").string()), 1) << "no store there";
    // A command that only reads must not leave an empty database behind when the path is mistyped.
    EXPECT_FALSE(fs::exists(dir / "elsewhere.db"));
    // SQLite may still hold the latest writes in its write-ahead log, so both files are searched.
    // If there is no such log, it reads as empty.
    const std::string stored = ReadFile(dir / "server.db") + ReadFile(dir / "server.db-wal");
    EXPECT_EQ(stored.find(kPassword), std::string::npos);
    // The prefix of an Argon2id hash in its usual text form shows that the password was stored
    // hashed.
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Console, WithoutTheSessionOrTheCsrfTokenNothingIsDone) {
    ConsoleServer server;
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    httplib::Client stranger("127.0.0.1", server.consolePort());

    auto page = stranger.Get("/players");
    EXPECT_EQ(page->status, 303);
    EXPECT_EQ(page->get_header_value("Location"), "/login");
    // The stranger has a valid token but no session cookie, so the 401 shows that a token alone
    // opens nothing. The two posts after it have the session but no valid token and get 403.
    const std::string coupon = Form({{"code", "STRANGER"}, {"uuid", "743"}, {"csrf", op.csrf()}});
    EXPECT_EQ(stranger.Post("/coupons", coupon, "application/x-www-form-urlencoded")->status, 401);
    EXPECT_EQ(op.PostRaw("/coupons", Form({{"code", "NOTOKEN"}, {"uuid", "743"}}))->status, 403);
    EXPECT_EQ(op.PostRaw("/coupons", Form({{"code", "BADTOKEN"}, {"uuid", "743"}, {"csrf", std::string(64, '0')}}))->status, 403);

    const std::string coupons = op.Get("/coupons")->body;
    // The statuses alone would not prove that nothing was done, so the list is searched for all
    // three codes.
    for (const char* code : {"STRANGER", "NOTOKEN", "BADTOKEN"}) EXPECT_EQ(coupons.find(code), std::string::npos) << code;
    EXPECT_EQ(ReadFile(server.dir() / "backend/coupons.json").find("NOTOKEN"), std::string::npos);

    // After logging out the old cookie is worth nothing.
    EXPECT_EQ(op.Post("/logout", {})->status, 303);
    EXPECT_EQ(op.Get("/players")->status, 303);
}

TEST(Console, AFaultyChartChangesNothingAndAGoodOneIsServedAndKept) {
    ConsoleServer server;
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    Player player(server.gamePort(), "chart-reader");
    // Finds the chart by name in the list the game gets, then fetches its contents by file id and
    // returns the first row. The id is looked up at each call, so nothing depends on it staying
    // the same after an upload. Without such a chart the result is null.
    auto buffRow = [](Player& reader) -> json {
        json list = reader.Call("GetChartList", json::object());
        for (const auto& chart : list["body"]["rows"]) {
            if (chart["chartName"]["S"] == "Buff_Data") {
                return reader.Call("GetChartContents", {{"fileId", chart["selectedChartFileId"]["N"]}})["body"]["rows"][0];
            }
        }
        return {};
    };
    const std::string original = ReadFile(server.dir() / "charts/Buff_Data.csv");
    const json servedBefore = buffRow(player);
    ASSERT_FALSE(servedBefore.is_null());

    std::string faulty = original;
    // Adding 1 steps over the newline, so the first cell of the row is replaced: 20,300 becomes
    // xx,300.
    faulty.replace(faulty.find("\n20,300") + 1, 2, "xx");  // a level that is not a number
    auto refused = op.Post("/charts", {{"name", "Buff_Data"}, {"csv", faulty}});
    EXPECT_EQ(refused->status, 422);
    EXPECT_NE(refused->body.find("Buff_Data.csv:2:Item_Max_Level"), std::string::npos) << refused->body;
    EXPECT_EQ(ReadFile(server.dir() / "charts/Buff_Data.csv"), original);
    // Neither the file nor what players are served may change after a refusal.
    EXPECT_EQ(buffRow(player), servedBefore);

    std::string good = original;
    // Adding 4 steps over the newline, the 20 and the comma, so the second cell changes: 20,300
    // becomes 20,290.
    good.replace(good.find("\n20,300") + 4, 3, "290");
    auto accepted = op.Post("/charts", {{"name", "Buff_Data"}, {"csv", good}});
    EXPECT_EQ(accepted->status, 200) << accepted->body;
    EXPECT_EQ(buffRow(player)["buff_Upgrade_Cool"]["S"], "290");
    // The chart comes back exactly as it was uploaded, not written anew from parsed cells.
    EXPECT_EQ(op.Get("/chart.csv?name=Buff_Data")->body, good);

    // A name that reaches outside the charts folder is no chart name.
    EXPECT_EQ(op.Post("/charts", {{"name", "../backend/version"}, {"csv", good}})->status, 422);
    server.Restart();
    // A new player object, because the game's port changed with the restart.
    Player later(server.gamePort(), "chart-reader");
    EXPECT_EQ(buffRow(later)["buff_Upgrade_Cool"]["S"], "290");
}

TEST(Console, FindsAPlayerAndReadsTheirRowsAndLogs) {
    ConsoleServer server;
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    Player cats(server.gamePort(), "cats"), dogs(server.gamePort(), "dogs");
    // The percent sign in this name is there for the searches below. In SQL's LIKE it matches any
    // text, so an unescaped search for it would find the other band as well.
    cats.Call("CreateNickname", {{"nickname", "야옹 100%"}});
    // The service refuses markup in band names; an ampersand is a name's own and must reach the
    // page escaped all the same.
    ASSERT_EQ(dogs.Call("CreateNickname", {{"nickname", "멍멍&짖음"}})["status"], "200");
    ASSERT_EQ(cats.Call("InsertRow", {{"table", "information"}, {"values", json::object()}})["status"], "200");
    cats.Call("InsertLog", {{"type", "Coupon"}, {"fields", {{"code", "PAWSTREETOPEN"}}}});
    cats.Call("InsertLog", {{"type", "SaveFail"}, {"fields", {{"reason", "DISKFULL"}}}});
    dogs.Call("InsertLog", {{"type", "Coupon"}, {"fields", {{"code", "BUSKINGCATS"}}}});

    // The underscore is in neither name and must find nobody; as a LIKE wildcard it would match
    // any single character and find both.
    struct Search {
        std::string query;
        bool findsCats, findsDogs;
    } searches[] = {
        {"야옹", true, false},
        {cats.handle, true, false},
        {"%", true, false},  // the pattern's own characters are only text
        {"_", false, false},
        {"멍멍", false, true},
    };
    for (const auto& s : searches) {
        const std::string page = op.Get("/players?q=" + Encode(s.query))->body;
        EXPECT_EQ(page.find(cats.handle) != std::string::npos, s.findsCats) << s.query;
        EXPECT_EQ(page.find(dogs.handle) != std::string::npos, s.findsDogs) << s.query;
    }
    const std::string dogsPage = op.Get("/players?q=" + Encode("멍멍"))->body;
    // The raw form must be missing and the escaped one present: either check alone would miss a
    // page that shows the name both ways or not at all.
    EXPECT_EQ(dogsPage.find("멍멍&짖음"), std::string::npos) << "a band name reached the page unescaped";
    EXPECT_NE(dogsPage.find("멍멍&amp;짖음"), std::string::npos);

    const std::string rows = op.Get("/player?handle=" + Encode(cats.handle))->body;
    EXPECT_NE(rows.find("information"), std::string::npos);
    EXPECT_EQ(op.Get("/player?handle=nobody")->status, 404);

    // The player filter takes a handle or a nickname. The two far-future times show which side
    // each bound cuts off: as a start it hides all the logs, as an end it hides none.
    struct Filter {
        std::string query;
        std::vector<std::string> shown, hidden;
    } filters[] = {
        {"type=Coupon", {"PAWSTREETOPEN", "BUSKINGCATS"}, {"DISKFULL"}},
        {"type=Coupon&player=" + Encode(cats.handle), {"PAWSTREETOPEN"}, {"BUSKINGCATS", "DISKFULL"}},
        {"player=" + Encode("야옹 100%"), {"PAWSTREETOPEN", "DISKFULL"}, {"BUSKINGCATS"}},
        {"from=2999-01-01T00:00", {}, {"PAWSTREETOPEN", "BUSKINGCATS", "DISKFULL"}},
        {"to=2999-01-01T00:00", {"PAWSTREETOPEN", "BUSKINGCATS", "DISKFULL"}, {}},
    };
    for (const auto& f : filters) {
        const std::string page = op.Get("/logs?" + f.query)->body;
        for (const auto& text : f.shown) EXPECT_NE(page.find(text), std::string::npos) << f.query << " shows " << text;
        for (const auto& text : f.hidden) EXPECT_EQ(page.find(text), std::string::npos) << f.query << " hides " << text;
    }
    // Reading changed nothing the player owns.
    EXPECT_EQ(cats.Call("DumpMyRows", json::object())["status"], "200");
}

TEST(Console, ALockedPlayerIsRefusedEverywhereAndStaysLockedUntilUnlocked) {
    ConsoleServer server;
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    Player cheat(server.gamePort(), "cheat"), honest(server.gamePort(), "honest");
    ASSERT_EQ(cheat.Call("GetUserInfo", json::object())["status"], "200");  // its token is remembered now

    EXPECT_EQ(op.Post("/lock", {{"handle", cheat.handle}})->status, 303);
    // Locking a handle that nobody has is reported as 404 and not passed over.
    EXPECT_EQ(op.Post("/lock", {{"handle", "nobody"}})->status, 404);
    EXPECT_NE(op.Get("/player?handle=" + cheat.handle)->body.find("id=\"locked\""), std::string::npos);
    // The token from before the lock is refused at the next call, and so is a fresh sign-in. The
    // other player is untouched.
    EXPECT_EQ(cheat.Call("GetUserInfo", json::object())["status"], "403");
    EXPECT_EQ(cheat.SignIn()["status"], "403");
    EXPECT_EQ(honest.Call("GetUserInfo", json::object())["status"], "200");

    server.Restart();
    // The constructor already signs in once; the second SignIn is there to read the status.
    EXPECT_EQ(Player(server.gamePort(), "cheat").SignIn()["status"], "403");
    EXPECT_EQ(Player(server.gamePort(), "honest").SignIn()["status"], "200");

    // Unlocked, the player signs in afresh; what they held while locked stays revoked.
    Operator later(server.consolePort());
    ASSERT_EQ(later.LogIn("ops", kPassword), 303);
    EXPECT_EQ(later.Post("/unlock", {{"handle", cheat.handle}})->status, 303);
    // Unlocking twice is an error, so an operator can tell that nothing was locked.
    EXPECT_EQ(later.Post("/unlock", {{"handle", cheat.handle}})->status, 404) << "no longer locked";
    // The closing quote matters: the page of a locked player has the id "locked", which this text
    // does not match.
    EXPECT_NE(later.Get("/player?handle=" + cheat.handle)->body.find("id=\"lock\""), std::string::npos);
    cheat.Reconnect(server.gamePort());
    // The answer is now 401 instead of 403: the account is open again, but the old token stays
    // dead.
    EXPECT_EQ(cheat.Call("GetUserInfo", json::object())["status"], "401");
    Player back(server.gamePort(), "cheat");
    // The handle is unchanged, so the player has come back to the same account and not to a new
    // one.
    EXPECT_EQ(back.handle, cheat.handle);
    EXPECT_EQ(back.Call("GetUserInfo", json::object())["status"], "200");
    const std::string audit = later.Get("/audit")->body;
    EXPECT_NE(audit.find("<td>unlock_account</td><td>" + cheat.handle), std::string::npos) << audit;
}

TEST(Console, RankingsAreShownInTheOrderTheGameSees) {
    ConsoleServer server;
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    // Taken from the server's own set-up, so the table, column and title follow the shipped
    // ranking.
    const json rankings = json::parse(ReadFile(server.dir() / "backend/rankings.json"))["rankings"];
    const json& cats = rankings[0];  // a ranked column of the "ranking" table
    // The scores neither rise nor fall in this order, so a page that merely listed the bands as
    // they arrived could not pass for a ranking.
    const std::vector<std::pair<std::string, int>> bands = {{"첫째밴드", 3}, {"둘째밴드", 9}, {"셋째밴드", 5}};
    std::vector<std::unique_ptr<Player>> players;
    for (const auto& [name, score] : bands) {
        players.push_back(std::make_unique<Player>(server.gamePort(), name));
        Player& player = *players.back();
        player.Call("CreateNickname", {{"nickname", name}});
        // The row has to exist before its ranked column can be updated, and the update names it by
        // the inDate returned here.
        const json row = player.Call("InsertRow", {{"table", cats["table"]}, {"values", json::object()}});
        ASSERT_EQ(player.Call("UpdateRankedColumn", {{"table", cats["table"]}, {"column", cats["column"]}, {"value", score},
                                                     {"inDate", row["body"]["inDate"]}})["status"], "200");
    }
    const json top = players[0]->Call("GetRankingTop", {{"uuid", cats["uuid"]}})["body"]["rows"];
    ASSERT_EQ(top.size(), 3u);
    const std::string page = op.Get("/rankings")->body;
    // Cut from this ranking's title onwards, so a match in a table further up the page cannot
    // count.
    const std::string table = page.substr(page.find("data-title=\"" + cats["title"].get<std::string>() + "\""));
    size_t at = 0;
    for (const auto& entry : top) {  // the game's order, rank by rank
        const std::string line = "<td>" + entry["rank"]["N"].get<std::string>() + "</td><td>" +
                                 entry["nickname"]["S"].get<std::string>() + "</td>";
        const size_t found = table.find(line);
        ASSERT_NE(found, std::string::npos) << line;
        // Each line must be found further on than the one before it, which proves the order and
        // not just the presence. Rank and nickname stand in neighbouring cells, so a band with the
        // wrong rank is not found at all.
        EXPECT_GT(found, at);
        at = found;
    }
}

TEST(Console, TheChatPageShowsWhoIsInAChannelAndWhatTheySaid) {
    ConsoleServer server;
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    Player talker(server.gamePort(), "talker");
    talker.Call("CreateNickname", {{"nickname", "수다냥"}});
    // The first channel of the set-up is sent unchanged as the join request.
    const json channel = json::parse(ReadFile(server.dir() / "backend/chat.json"))["channels"][0];
    ASSERT_EQ(talker.Call("JoinChatChannel", channel)["status"], "200");
    // Markup in a message is accepted by the service, so it is the page that has to escape it.
    ASSERT_EQ(talker.Call("SendChatMessage", {{"text", "<b>안녕</b>"}})["status"], "200");

    const std::string page = op.Get("/chat")->body;
    EXPECT_NE(page.find("<td>수다냥</td>"), std::string::npos) << page;  // a member
    EXPECT_NE(page.find("&lt;b&gt;안녕&lt;/b&gt;"), std::string::npos);   // the message, as text
    EXPECT_EQ(page.find("<b>안녕"), std::string::npos);
}

TEST(Console, ACreatedCouponRedeemsOnceAndAPublishedVersionHolds) {
    ConsoleServer server;
    Operator op(server.consolePort());
    ASSERT_EQ(op.LogIn("ops", kPassword), 303);
    Player player(server.gamePort(), "redeemer");

    EXPECT_EQ(op.Post("/coupons", {{"code", "WINTER2026"}, {"uuid", "752"}})->status, 200);
    // The same code with another reward is refused, and the redemption below still gives 752, so
    // the first coupon was not overwritten.
    EXPECT_EQ(op.Post("/coupons", {{"code", "WINTER2026"}, {"uuid", "743"}})->status, 400);  // taken
    EXPECT_EQ(op.Post("/coupons", {{"code", "BAD CODE"}, {"uuid", "752"}})->status, 400);
    EXPECT_EQ(op.Post("/coupons", {{"code", "NOREWARD"}, {"uuid", "abc"}})->status, 400);
    json used = player.Call("UseCoupon", {{"code", "WINTER2026"}});
    EXPECT_EQ(used["status"], "200");
    EXPECT_EQ(used["body"]["uuid"], "752");
    // The same player cannot redeem a code twice; 409 tells a used code from the 404 of an unknown
    // one.
    EXPECT_EQ(player.Call("UseCoupon", {{"code", "WINTER2026"}})["status"], "409");
    const std::string coupons = op.Get("/coupons")->body;
    EXPECT_NE(coupons.find("<td>WINTER2026</td><td>752</td><td>1</td>"), std::string::npos) << coupons;

    // A deleted coupon is one the service does not know: the game shows its unknown-code notice.
    const std::string unknownCode = json::parse(ReadFile(server.dir() / "backend/coupons.json"))["messages"]["unknownCode"];
    ASSERT_EQ(op.Post("/coupons", {{"code", "SPRING2027"}, {"uuid", "743"}})->status, 200);
    EXPECT_EQ(op.Post("/coupons/delete", {{"code", "SPRING2027"}})->status, 200);
    // Deleting it again gives 404, as the coupon is already gone.
    EXPECT_EQ(op.Post("/coupons/delete", {{"code", "SPRING2027"}})->status, 404);
    EXPECT_EQ(op.PostRaw("/coupons/delete", Form({{"code", "WINTER2026"}}))->status, 403) << "no CSRF token";
    json deleted = player.Call("UseCoupon", {{"code", "SPRING2027"}});
    EXPECT_EQ(deleted["status"], "404");
    EXPECT_EQ(deleted["message"], unknownCode);
    EXPECT_EQ(ReadFile(server.dir() / "backend/coupons.json").find("SPRING2027"), std::string::npos);
    EXPECT_EQ(op.Get("/coupons")->body.find("SPRING2027"), std::string::npos);

    EXPECT_EQ(op.Post("/version", {{"version", "0.2"}, {"required", "1"}})->status, 200);
    // A quote and markup are not allowed in a version. The check after this still sees 0.2, so the
    // refused value replaced nothing.
    EXPECT_EQ(op.Post("/version", {{"version", "0.3\"<x>"}})->status, 400);
    auto latest = [&] { return player.Call("GetLatestVersion", json::object())["body"]; };
    EXPECT_EQ(latest(), (json{{"version", "0.2"}, {"type", "2"}}));

    // Both are kept for the next start.
    server.Restart();
    // The same device name, so this is the player who redeemed the coupon before the restart.
    Player again(server.gamePort(), "redeemer");
    EXPECT_EQ(again.Call("GetLatestVersion", json::object())["body"], (json{{"version", "0.2"}, {"type", "2"}}));
    // The redemption has outlasted the restart along with the coupon, so the code cannot be used
    // again by this player.
    EXPECT_EQ(again.Call("UseCoupon", {{"code", "WINTER2026"}})["status"], "409");
    EXPECT_EQ(again.Call("UseCoupon", {{"code", "SPRING2027"}})["status"], "404");
    Operator later(server.consolePort());
    ASSERT_EQ(later.LogIn("ops", kPassword), 303);
    const std::string audit = later.Get("/audit")->body;
    EXPECT_NE(audit.find("create_coupon"), std::string::npos);
    EXPECT_NE(audit.find("publish_version"), std::string::npos);
    EXPECT_NE(audit.find("delete_coupon"), std::string::npos);
}

}  // namespace
