#include "backend/JsonChecks.h"
#include "backend/Service.h"
#include "backend/TypedValue.h"

namespace backend {

Reply Service::GetChartList(const Caller&, const nlohmann::json&) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& chart : store_->ListCharts()) {
        rows.push_back(ToTypedMembers({{"chartName", chart.name}, {"selectedChartFileId", chart.fileId}}));
    }
    return Reply::Ok({{"rows", std::move(rows)}});
}

Reply Service::GetChartContents(const Caller&, const nlohmann::json& request) {
    // The game keeps file ids as text; a number is taken as well.
    const nlohmann::json& id = RequireMember(request, "fileId");
    std::optional<int64_t> fileId;
    if (id.is_string()) {
        const auto& text = id.get_ref<const std::string&>();
        if (!text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos) {
            fileId = std::stoll(text);
        }
    } else {
        fileId = AsInteger(id);
    }
    if (!fileId) throw RequestError("400", "\"fileId\" must be a chart file id");
    // The text is read every time: another node sharing the store may have imported an upload
    // since, under the same file id. A chart asked for again with the same text is answered from
    // its parsed copy; the first time it is parsed straight into the answer, since a one-player
    // game asks for each chart once per start and a copy of the tree costs half a parse.
    auto contents = store_->ChartContents(*fileId);
    if (!contents) throw RequestError("404", "no chart file " + std::to_string(*fileId));
    auto cached = chartCache_.find(*fileId);
    if (cached != chartCache_.end() && cached->second.text == *contents) {
        if (!cached->second.parsed.is_null()) return Reply::Ok(cached->second.parsed);
        cached->second.parsed = nlohmann::json::parse(*contents);  // asked for twice: worth keeping
        return Reply::Ok(cached->second.parsed);
    }
    nlohmann::json parsed = nlohmann::json::parse(*contents);
    chartCache_.insert_or_assign(*fileId, ParsedChart{std::move(*contents), nullptr});
    return Reply::Ok(std::move(parsed));
}

}  // namespace backend
