#pragma once
#include "backend/ServiceConfig.h"
#include "server/console/ConsoleData.h"
#include "server/console/OperatorStore.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace server {

// The console's pages as HTML, every outside text escaped. Labels are Korean with English beside.
// `csrf` goes into each form as the hidden field "csrf".
namespace pages {

std::string Login(const std::string& error, const std::string& loginToken);
// `title` is markup of ours (outside text in it escaped by the caller).
std::string Layout(const std::string& title, const std::string& operatorName, const std::string& csrf,
                   const std::string& body);
// A notice above a page's body: success when `faults` is empty and `done` is not.
std::string Notice(const std::string& done, const std::vector<std::string>& faults);

std::string Players(const std::string& query, const std::vector<PlayerSummary>& players);
std::string Player(const PlayerSummary& player, const std::vector<PlayerRow>& rows, bool locked, const std::string& csrf);
std::string Logs(const std::map<std::string, std::string>& query, const std::vector<GameLogEntry>& entries);
std::string Coupons(const std::vector<backend::CouponConfig>& coupons, const std::map<std::string, int64_t>& uses,
                    const std::string& csrf);
std::string Version(const backend::PublishedVersion& version, const std::string& csrf);
std::string Charts(const std::vector<std::string>& names, const std::string& csrf);
std::string Chart(const std::string& name, const std::string& csv);
std::string Rankings(const std::vector<std::pair<backend::RankingConfig, std::vector<RankLine>>>& rankings);
std::string Chat(const backend::ChatConfig& chat, const nlohmann::json& snapshot);
std::string Audit(const std::vector<AuditEntry>& entries);

}  // namespace pages

}  // namespace server
