#pragma once
#include "backend/ChartImport.h"
#include "backend/Service.h"
#include "server/console/ConsoleApp.h"
#include "server/console/ConsoleData.h"
#include "server/console/ConsoleFiles.h"
#include "server/console/ConsoleServer.h"
#include "server/console/OperatorStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace server {

struct ConsoleSetup {
    std::string address = "127.0.0.1";
    uint16_t port = 8788;                    // 0: any free port (tests)
    // The players' store (a SQLite path or a postgresql:// URI), read through a connection of its
    // own; the operators and the audit log are kept there too, through another.
    std::string storeDatabase;
    std::filesystem::path config;            // the service's set-up folder (rankings, chat channels)
    std::filesystem::path charts;            // the charts folder the server imported
    bool secureCookies = false;              // reached over TLS only: cookies get Secure
};

// The operators' console of one server node, with everything it owns, listening.
class Console {
public:
    // Nothing (and `error` set) when a database cannot be opened or the address cannot be had.
    static std::unique_ptr<Console> Open(const ConsoleSetup& setup, backend::Service& service,
                                         backend::ChartValidator validator, std::string& error);
    uint16_t Port() const { return server_->Port(); }
    void Stop() { server_->Stop(); }

private:
    Console() = default;

    std::unique_ptr<OperatorStore> operators_;
    std::unique_ptr<ConsoleData> data_;
    std::unique_ptr<ConsoleFiles> files_;
    std::unique_ptr<ConsoleApp> app_;
    std::unique_ptr<ConsoleServer> server_;
};

}  // namespace server
