#include "server/console/OperatorCommands.h"

#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/OpenStore.h"
#include "server/SharedService.h"
#include "server/console/OperatorStore.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace server {

namespace {

constexpr size_t kMinPasswordLength = 12;

struct OperatorCommand {
    std::string command;
    std::string name;  // empty for list-operators
    std::string consoleDatabase = kDefaultConsoleDatabase;
    std::string store = Composition{}.store;
};

int Fail(const std::string& message, int status = 1) {
    std::cerr << "pawstreet-server: " << message << "\n";
    return status;
}

// False (and a message on stderr) when the arguments are not the command's.
bool Parse(int argc, char** argv, OperatorCommand& parsed) {
    parsed.command = argv[1];
    const bool takesName = parsed.command != "list-operators";
    const bool takesStore = parsed.command == "remove-operator" || parsed.command == "set-operator-password";
    int i = 2;
    if (takesName) {
        if (argc < 3) return false;
        parsed.name = argv[i++];
    }
    for (; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--console-db") {
            parsed.consoleDatabase = argv[i + 1];
        } else if (option == "--store" && takesStore) {
            parsed.store = argv[i + 1];
        } else {
            return false;
        }
    }
    return i == argc;
}

bool ReadPassword(std::string& password) {
    std::getline(std::cin, password);
    return password.size() >= kMinPasswordLength;
}

// Ends every console session of `name` in the store that the nodes share.
int EndSessions(const std::string& store, const std::string& name) {
    const auto database = StoreDatabase(store);
    if (!database) return Fail("--store must be sqlite:PATH or postgresql://…");
    // A store that is not there has no sessions; opening it would only make an empty one.
    if (!backend::IsPostgresLocation(*database) && !std::filesystem::exists(*database)) {
        return Fail("no store at " + *database + ": give the nodes' --store to end " + name + "'s sessions");
    }
    auto opened = backend::OpenStore(*database);
    backend::StoreTransaction transaction(*opened);
    opened->DeleteConsoleSessionsOf(name);
    transaction.Commit();
    return 0;
}

int Run(const OperatorCommand& c) {
    OperatorStore operators(c.consoleDatabase);
    if (c.command == "list-operators") {
        for (const auto& account : operators.Operators()) {
            std::cout << account.name << "\t" << backend::FormatUtcTime(account.createdAt) << "\n";
        }
        operators.Audit("-", "list_operators", "from the command line");
        return 0;
    }
    if (c.command == "add-operator" || c.command == "set-operator-password") {
        std::string password;
        if (!ReadPassword(password)) {
            return Fail("the password must be at least " + std::to_string(kMinPasswordLength) + " characters", 2);
        }
        backend::InitialiseCrypto();
        if (c.command == "add-operator") {
            if (!operators.AddOperator(c.name, password, backend::PasswordCost{})) return Fail("an operator named " + c.name + " exists");
            operators.Audit(c.name, "operator_added", "from the command line");
            std::cout << "operator " << c.name << " added\n";
            return 0;
        }
        if (!operators.SetPassword(c.name, password, backend::PasswordCost{})) return Fail("no operator named " + c.name);
        operators.Audit(c.name, "operator_password_changed", "from the command line");
        if (int failed = EndSessions(c.store, c.name)) return failed;
        std::cout << "password of " << c.name << " changed; their sessions are ended\n";
        return 0;
    }
    // remove-operator: the sessions end even when the name is gone already, so running it again
    // finishes a removal whose store could not be reached the first time.
    const bool removed = operators.RemoveOperator(c.name);
    if (removed) operators.Audit(c.name, "operator_removed", "from the command line");
    if (int failed = EndSessions(c.store, c.name)) return failed;
    if (!removed) return Fail("no operator named " + c.name + " (any session of that name is ended)");
    std::cout << "operator " << c.name << " removed; their sessions are ended\n";
    return 0;
}

}  // namespace

bool IsOperatorCommand(const char* command) {
    const std::string text = command;
    return text == "add-operator" || text == "set-operator-password" || text == "remove-operator" ||
           text == "list-operators";
}

int RunOperatorCommand(int argc, char** argv) {
    OperatorCommand parsed;
    if (!Parse(argc, argv, parsed)) return Fail("usage: see pawstreet-server --help", 2);
    if (!parsed.name.empty() && !OperatorStore::IsOperatorName(parsed.name)) {
        return Fail("an operator's name is 1 to 64 letters, digits, '-', '_' or '.'", 2);
    }
    try {
        return Run(parsed);
    } catch (const std::exception& failure) {
        // A store's message names the store by its kind, never by a URI that may hold a password.
        return Fail(failure.what());
    }
}

}  // namespace server
