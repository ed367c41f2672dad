#pragma once
#include <string>

#include <nlohmann/json.hpp>

class Server;

// The shipped design-data charts in the shape the service sends them ({"rows":[{col:{"S":..}}]}),
// for tests of a manager's rules that should not wait for the whole start-up, and for benches.
// Charts that do not read stop the program with the fault.
nlohmann::json ShippedChart(const std::string& name);
// Puts all twelve charts into the Server's chart fields, as the loader would.
void LoadShippedCharts(Server& server);
