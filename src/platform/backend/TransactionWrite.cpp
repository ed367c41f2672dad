/*
 * Builds the writes of a transaction and turns a list of them into a JSON array, in the order
 * given, or into that array's text.
 */
#include "platform/backend/BackendClient.h"

namespace platform {

TransactionWrite TransactionWrite::Insert(std::string table, nlohmann::json values) {
    return {true, std::move(table), "", std::move(values)};
}

TransactionWrite TransactionWrite::Update(std::string table, std::string inDate, nlohmann::json values) {
    return {false, std::move(table), std::move(inDate), std::move(values)};
}

nlohmann::json TransactionJson(const std::vector<TransactionWrite>& writes) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& write : writes) {
        nlohmann::json entry = {{"action", write.isInsert ? "insert" : "update"}, {"table", write.table}};
        // An insert carries no inDate member at all, not an empty one.
        if (!write.isInsert) entry["inDate"] = write.inDate;
        entry["values"] = write.values;
        list.push_back(std::move(entry));
    }
    return list;
}

std::string TransactionText(const std::vector<TransactionWrite>& writes) {
    // Bytes that are not valid UTF-8 become replacement characters here, where a plain dump()
    // would throw.
    return TransactionJson(writes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
