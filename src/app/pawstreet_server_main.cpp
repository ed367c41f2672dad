// pawstreet-server: the game-backend service for many players over HTTP and WebSocket.
#include "datacheck/DesignDataCheck.h"
#include "server/DescriptorLimit.h"
#include "server/HttpServer.h"
#include "server/ServerLog.h"
#include "server/SharedService.h"
#include "server/console/Console.h"
#include "server/console/OperatorCommands.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: pawstreet-server [--listen HOST:PORT] [--config DIR] [--charts DIR]\n"
    "                        [--store sqlite:PATH|postgresql://...] [--rankings redis://HOST:PORT] [--chat-bus redis://HOST:PORT]\n"
    "                        [--io-threads N] [--work-threads N] [--commit-window-ms N] [--request-timeout-ms N]\n"
    "                        [--idle-timeout-ms N]\n"
    "                        [--source-rate PER_SECOND] [--account-rate PER_SECOND] [--connections-per-source N]\n"
    "                        [--console HOST:PORT] [--console-secure-cookies]\n"
    "       pawstreet-server add-operator NAME [--store ...]   (the password is read from stdin)\n"
    "       pawstreet-server set-operator-password NAME [--store ...]   (from stdin)\n"
    "       pawstreet-server remove-operator NAME [--store ...]\n"
    "       pawstreet-server list-operators [--store ...]\n";

// Holds what Parse gathers from the arguments; an option that is not given leaves its member's
// default in place.
struct CommandLine {
    server::Composition composition;
    server::ServerOptions options;
    bool console = false;  // the operators' console listens only when asked to
    // Filled in two steps: Parse sets the address, the port and the cookie flag, then main adds
    // the store database, config and charts before Console::Open gets it.
    server::ConsoleSetup consoleSetup;
};

// Splits at the last colon, so a host with colons of its own stays whole: "[::1]:80" gives host
// "[::1]" and port 80. The two outputs are written only on success.
bool ParseHostPort(const std::string& value, std::string& host, uint16_t& portOut) {
    const auto colon = value.rfind(':');
    int port = -1;
    try {
        size_t used = 0;
        // stoi throws on empty, non-numeric or out-of-range text, which leaves port at -1 for the
        // check below. Without a colon, npos + 1 wraps to 0 and the whole value is parsed, but
        // that case is refused below as well.
        port = std::stoi(value.substr(colon + 1), &used);
        // used counts the characters read: for "host:80x" it is 2 where 8 - 4 - 1 = 3 follow the
        // colon, so trailing text is refused.
        if (used != value.size() - colon - 1) port = -1;
    } catch (const std::exception&) {
    }
    if (colon == std::string::npos || colon == 0 || port < 0 || port > 65535) return false;
    host = value.substr(0, colon);
    portOut = static_cast<uint16_t>(port);
    return true;
}

// Accepts a whole number from 1 to max with nothing after it. The output may be overwritten even
// when the answer is false, so callers must give up on false and not use it.
bool ParseCount(const std::string& text, int& out, int max = 256) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size() && out >= 1 && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the options from left to right, so a repeated option keeps its last value. The first fault
// ends the parse: it is printed with the usage text and the result is empty.
std::optional<CommandLine> Parse(int argc, char** argv) {
    CommandLine line;
    auto fail = [](const std::string& message) -> std::optional<CommandLine> {
        std::cerr << "pawstreet-server: " << message << "\n" << kUsage;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        // This flag takes no value, so it must be handled before the next argument is consumed as
        // one.
        if (arg == "--console-secure-cookies") {
            line.consoleSetup.secureCookies = true;
            continue;
        }
        if (i + 1 >= argc) return fail(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--listen") {
            if (!ParseHostPort(value, line.options.address, line.options.port))
                return fail("--listen needs HOST:PORT, got " + value);
        } else if (arg == "--console") {
            if (!ParseHostPort(value, line.consoleSetup.address, line.consoleSetup.port))
                return fail("--console needs HOST:PORT, got " + value);
            line.console = true;
        } else if (arg == "--config") {
            line.composition.config = value;
        } else if (arg == "--charts") {
            line.composition.charts = value;
        } else if (arg == "--store") {
            line.composition.store = value;
        } else if (arg == "--rankings") {
            line.composition.rankings = value;
        } else if (arg == "--chat-bus") {
            line.composition.chatBus = value;
        } else if (arg == "--io-threads") {
            if (!ParseCount(value, line.options.ioThreads)) return fail("--io-threads needs 1 to 256");
        } else if (arg == "--work-threads") {
            if (!ParseCount(value, line.options.workThreads)) return fail("--work-threads needs 1 to 256");
        } else if (arg == "--commit-window-ms") {
            int millis = 0;
            // ParseCount refuses 0, so a plain "0" is let through before it and leaves millis at
            // 0.
            if (value != "0" && !ParseCount(value, millis, 100)) return fail("--commit-window-ms needs 0 to 100");
            line.composition.commitWindow = std::chrono::milliseconds(millis);
        } else if (arg == "--request-timeout-ms" || arg == "--idle-timeout-ms") {
            int millis = 0;
            if (!ParseCount(value, millis, 3600000)) return fail(arg + " needs 1 to 3600000");
            // Both timeouts share one check, at most 3600000 ms or one hour, and the reference
            // picks which limit is set.
            auto& limit = arg == "--request-timeout-ms" ? line.options.limits.requestTimeout : line.options.limits.idleTimeout;
            limit = std::chrono::milliseconds(millis);
        } else if (arg == "--source-rate" || arg == "--account-rate") {
            int rate = 0;
            if (!ParseCount(value, rate, 1000000)) return fail(arg + " needs 1 to 1000000");
            auto& limits = line.options.limits;
            if (arg == "--source-rate") {
                limits.requestsPerSecondPerSource = rate;
                // The burst follows the rate: 50 per second gives a source a burst of 100, and an
                // account, below, one of 150.
                limits.requestBurstPerSource = 2.0 * rate;
            } else {
                limits.requestsPerSecondPerAccount = rate;
                limits.requestBurstPerAccount = 3.0 * rate;
            }
        } else if (arg == "--connections-per-source") {
            if (!ParseCount(value, line.options.limits.maxConnectionsPerSource, 1000000))
                return fail("--connections-per-source needs 1 to 1000000");
        } else {
            return fail("unknown option " + arg);
        }
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    // Operator commands are recognised only as the first argument and take the whole command line,
    // so Parse does not see them.
    if (argc >= 2 && server::IsOperatorCommand(argv[1])) return server::RunOperatorCommand(argc, argv);
    auto line = Parse(argc, argv);
    // Exit code 2 means a bad command line; start-up failures further down return 1.
    if (!line) return 2;
    std::signal(SIGPIPE, SIG_IGN);  // a client gone mid-answer is a failed write, not the end
    server::RaiseDescriptorLimit();
    std::vector<std::string> errors;
    auto service = server::OpenSharedService(line->composition, datacheck::ChartFaultLines, errors);
    // A null service means that opening failed, and the reasons are in errors, printed one to a
    // line.
    if (!service) {
        for (const auto& error : errors) std::cerr << "pawstreet-server: " << error << "\n";
        return 1;
    }
    server::HttpServer http(service, line->options);
    std::string error;
    if (!http.Listen(error)) {
        std::cerr << "pawstreet-server: " << error << "\n";
        return 1;
    }
    // SIGTERM and SIGINT drain: answers in flight are written before the process ends.
    boost::asio::io_context signals;
    // The signals are caught from here on, but the handler runs only once the watcher thread runs
    // this context; a signal that comes during start-up waits until then.
    boost::asio::signal_set stop(signals, SIGTERM, SIGINT);
    stop.async_wait([&](const boost::system::error_code& code, int) {
        // The wait is armed once, so only the first signal calls Shutdown. The set stays
        // registered afterwards, so a second Ctrl-C does not kill the process while it drains.
        if (!code) http.Shutdown();
    });
    std::unique_ptr<server::Console> console;
    if (line->console) {
        auto& setup = line->consoleSetup;
        // The console reads the players' store through a connection of its own.
        setup.storeDatabase = *server::StoreDatabase(line->composition.store);  // the service opened it
        // An in-memory SQLite database belongs to the connection that opened it, so the console's
        // own connection would not see the players.
        if (setup.storeDatabase == ":memory:") {
            std::cerr << "pawstreet-server: the console needs a store in a file or in PostgreSQL\n";
            return 1;
        }
        setup.config = line->composition.config;
        setup.charts = line->composition.charts;
        // The console is declared after the service and the HTTP server, so it is destroyed before
        // both.
        console = server::Console::Open(setup, *service, datacheck::ChartFaultLines, error);
        if (!console) {
            std::cerr << "pawstreet-server: console: " << error << "\n";
            return 1;
        }
    }
    // Started only after the last early return: destroying a thread that was not joined would
    // terminate the program.
    std::thread watcher([&] { signals.run(); });
    // The port is asked of the server and not taken from the options, since ParseHostPort also
    // accepts port 0.
    server::LogLine("listening", {{"address", line->options.address}, {"port", http.Port()}});
    if (console) server::LogLine("console_listening", {{"address", line->consoleSetup.address}, {"port", console->Port()}});
    // The main thread stays here while Shutdown is called from the watcher thread.
    http.Run();
    if (console) console->Stop();
    // If Run came back without a signal, the pending wait would keep signals.run() going and the
    // join below would never finish.
    signals.stop();
    watcher.join();
    return 0;
}
