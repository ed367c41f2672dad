/*
 * Runs the operator account commands from the command line, straight on the store's database and
 * without the console. RunOperatorCommand parses the arguments, checks the name and the store,
 * then lets Run do the work through OperatorStore. Changes are written to the audit log after they
 * succeed. The exit status is 0 when done, 2 for unusable arguments or password, and 1 for other
 * failures.
 */
#include "server/console/OperatorCommands.h"

#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/OpenStore.h"
#include "backend/SqliteStore.h"
#include "server/SharedService.h"
#include "server/console/OperatorStore.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace server {

namespace {

constexpr size_t kMinPasswordLength = 12;

struct OperatorCommand {
    std::string command;
    std::string name;  // empty for list-operators
    // Without --store the command uses the same default as Composition.
    std::string store = Composition{}.store;
};

int Fail(const std::string& message, int status = 1) {
    std::cerr << "pawstreet-server: " << message << "\n";
    return status;
}

// False (and a message on stderr) when the arguments are not the command's.
bool Parse(int argc, char** argv, OperatorCommand& parsed) {
    // Needs argc of at least 2.
    parsed.command = argv[1];
    int i = 2;
    if (parsed.command != "list-operators") {
        if (argc < 3) return false;
        parsed.name = argv[i++];
    }
    // Options are read in pairs, and a repeated --store keeps the last value. For "add-operator
    // NAME --store X" argc is 5 and i goes from 3 to 5, which succeeds; without X argc is 4, i
    // stays at 3 and the final comparison fails.
    for (; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) != "--store") return false;
        parsed.store = argv[i + 1];
    }
    return i == argc;
}

bool ReadPassword(std::string& password) {
    // Reading from standard input keeps the password out of the process's argument list. At end of
    // input the string is empty and fails the length check.
    std::getline(std::cin, password);
    return password.size() >= kMinPasswordLength;
}

int Run(const OperatorCommand& c, const std::string& database) {
    OperatorStore operators(database);
    if (c.command == "list-operators") {
        for (const auto& account : operators.Operators()) {
            std::cout << account.name << "\t" << backend::FormatUtcTime(account.createdAt) << "\n";
        }
        // Listing concerns no single operator, so "-" stands where the others record a name.
        operators.Audit("-", "list_operators", "from the command line");
        return 0;
    }
    if (c.command == "add-operator" || c.command == "set-operator-password") {
        std::string password;
        // Checked before the store is changed, so a short password leaves the account as it was.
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
        std::cout << "password of " << c.name << " changed; their sessions are ended\n";
        return 0;
    }
    // remove-operator: the sessions end even when the name is gone already.
    if (!operators.RemoveOperator(c.name)) return Fail("no operator named " + c.name + " (any session of that name is ended)");
    operators.Audit(c.name, "operator_removed", "from the command line");
    std::cout << "operator " << c.name << " removed; their sessions are ended\n";
    return 0;
}

}  // namespace

// Expects a non-null string, so argc must be checked before argv[1] is passed in.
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
    const auto database = StoreDatabase(parsed.store);
    // An in-memory store is refused because it would vanish with this process, taking the change
    // along.
    if (!database || *database == backend::SqliteStore::kInMemory) return Fail("--store must be sqlite:PATH or postgresql://…", 2);
    // The first operator may come before the first start; any other command on a store that is
    // not there is a mistaken --store, which would only make an empty one.
    if (parsed.command != "add-operator" && !backend::IsPostgresLocation(*database) && !std::filesystem::exists(*database)) {
        return Fail("no store at " + *database + ": give the nodes' --store");
    }
    // Opening the store happens inside Run, so a failure to open it is also reported here as
    // status 1.
    try {
        return Run(parsed, *database);
    } catch (const std::exception& failure) {
        // A store's message names the store by its kind, never by a URI that may hold a password.
        return Fail(failure.what());
    }
}

}  // namespace server
