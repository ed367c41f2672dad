/*
 * Builds the console from the bottom up and returns it already listening, or null with `error`
 * set. Open loads the configuration, opens the operator store and the console data, then passes
 * them with the files to the app, and the app to the server. Listen must succeed before Start is
 * called.
 */
#include "server/console/Console.h"

#include "backend/ServiceConfig.h"

namespace server {

std::unique_ptr<Console> Console::Open(const ConsoleSetup& setup, backend::Service& service,
                                       backend::ChartValidator validator, std::string& error) {
    auto config = backend::LoadServiceConfig(setup.config);
    if (!config.errors.empty()) {
        error = config.errors.front();
        return nullptr;
    }
    // make_unique cannot reach the private constructor.
    std::unique_ptr<Console> console(new Console());
    // Failures to open arrive here as exceptions; the caller gets them as error text.
    try {
        console->operators_ = std::make_unique<OperatorStore>(setup.storeDatabase);
        console->data_ = OpenConsoleData(setup.storeDatabase);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    console->files_ = std::make_unique<ConsoleFiles>(service, std::move(validator), setup.charts);
    console->app_ = std::make_unique<ConsoleApp>(service, std::move(config.config), *console->operators_,
                                                 *console->data_, *console->files_, setup.secureCookies);
    console->server_ = std::make_unique<ConsoleServer>(*console->app_, setup.address, setup.port);
    if (!console->server_->Listen(error)) return nullptr;
    console->server_->Start();
    return console;
}

}  // namespace server
