/*
 * Lists the configured rankings, answers their top entries and the caller's own rank, and writes a
 * score into the caller's row. Rank requests name a ranking by uuid, which is looked up in config_
 * before ranks are fetched through RankedTop or RankedPlayerOf. A score write goes to the row
 * first and then through KeepRankingsInStep, which carries it to the ranking entries.
 */
#include "backend/JsonChecks.h"
#include "backend/Service.h"
#include "backend/StoredRow.h"
#include "backend/TypedValue.h"

namespace backend {

namespace {

constexpr int kDefaultTopEntries = 10;
constexpr int kMaxTopEntries = 100;

nlohmann::json TypedEntry(const RankedPlayer& player) {
    return ToTypedMembers({{"rank", player.rank},
                           {"nickname", player.nickname},
                           {"score", player.score},
                           {"gamerInDate", player.gamerInDate}});
}

}  // namespace

// The reference points into config_, so it stays good as long as config_.rankings is not changed.
const RankingConfig& Service::RankingWithUuid(const std::string& uuid) const {
    for (const auto& ranking : config_.rankings) {
        if (ranking.uuid == uuid) return ranking;
    }
    throw RequestError("404", "no ranking \"" + uuid + "\"");
}

Reply Service::GetRankingList(const Caller&, const nlohmann::json&) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& ranking : config_.rankings) {
        rows.push_back(ToTypedMembers(
            {{"title", ranking.title}, {"uuid", ranking.uuid}, {"table", ranking.table}, {"column", ranking.column}}));
    }
    return Reply::Ok({{"rows", std::move(rows)}});
}

Reply Service::GetRankingTop(const Caller&, const nlohmann::json& request) {
    const RankingConfig& ranking = RankingWithUuid(RequireString(request, "uuid", 128));
    int64_t limit = OptionalInteger(request, "limit").value_or(kDefaultTopEntries);
    // Checked while still 64 bits wide, so the cast to int below cannot cut a huge value down into
    // range. 0 and 101 are refused; a missing limit gives 10.
    if (limit < 1 || limit > kMaxTopEntries) throw RequestError("400", "\"limit\" must be from 1 to 100");
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& player : RankedTop(ranking.uuid, static_cast<int>(limit))) {
        rows.push_back(TypedEntry(player));
    }
    return Reply::Ok({{"rows", std::move(rows)}});
}

Reply Service::GetMyRank(const Caller& caller, const nlohmann::json& request) {
    const RankingConfig& ranking = RankingWithUuid(RequireString(request, "uuid", 128));
    auto player = RankedPlayerOf(ranking.uuid, caller.accountId);
    if (!player) throw RequestError("404", "you are not in this ranking yet");
    return Reply::Ok({{"rows", nlohmann::json::array({TypedEntry(*player)})}});
}

Reply Service::UpdateRankedColumn(const Caller& caller, const nlohmann::json& request) {
    std::string tableName = RequireString(request, "table", 128);
    std::string column = RequireString(request, "column", 128);
    std::string inDate = RequireString(request, "inDate", 128);
    const nlohmann::json& value = RequireMember(request, "value");
    bool ranked = false;
    for (const auto& ranking : config_.rankings) ranked = ranked || (ranking.table == tableName && ranking.column == column);
    if (!ranked) throw RequestError("400", "\"" + tableName + "." + column + "\" feeds no ranking");
    const TableConfig& table = TableNamed(tableName);
    nlohmann::json score = table.columns.at(column).Conform(value, "\"value\"");

    RowRecord row = OwnRow(caller, table, inDate);
    nlohmann::json data = StoredValues(row);
    // The comparison uses the conformed value, so it is like against like with what is stored.
    // Sending 120 over a stored 120 is refused with 428; a column the row does not hold yet goes
    // through.
    if (data.contains(column) && data[column] == score) throw RequestError("428", "the ranking did not change");
    data[column] = score;
    store_->UpdateRow(row.inDate, data.dump(), Now());
    // Just the one column is passed, so rankings fed by the row's other columns are left alone.
    KeepRankingsInStep(caller, table, {{column, score}});
    return Reply::Ok();
}

}  // namespace backend
