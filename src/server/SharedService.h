#pragma once
#include "backend/ChartImport.h"
#include "backend/Service.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

// How one server node is composed: where the service keeps its state. This is the one place
// that turns the command line's choices into back ends; further stores, rank structures and
// chat fan-outs plug in here.
struct Composition {
    // sqlite:PATH (sqlite::memory: for tests), or postgresql://… for nodes sharing one database
    std::string store = "sqlite:pawstreet-server.db";
    std::string rankings;  // empty: ranks in this process (one node); redis://host:port shared
    std::string chatBus;   // empty: chat within this node; redis://host:port across nodes
    std::filesystem::path config = "data/backend";
    std::filesystem::path charts = "data/charts";
    // How long a unit of writes gathers calls before its commit (see ServiceSetup): a few
    // milliseconds of each write's answer buy one sync to disk for many players' saves.
    std::chrono::milliseconds commitWindow{4};
};

// The database a --store value names (a SQLite path or a PostgreSQL URI); nothing when it is
// neither sqlite:PATH nor postgresql://….
std::optional<std::string> StoreDatabase(const std::string& store);

// The service the server runs, with the charts of `composition.charts` imported; nothing (and
// `errors` filled, each line naming what failed) when the set-up, the store or a chart is faulty.
std::shared_ptr<backend::Service> OpenSharedService(const Composition& composition,
                                                    const backend::ChartValidator& validator,
                                                    std::vector<std::string>& errors);

}  // namespace server
