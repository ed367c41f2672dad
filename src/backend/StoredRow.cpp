/*
 * Parses a stored row's JSON text without exceptions, so that malformed text and valid JSON of
 * another kind, such as [1], meet the same refusal.
 */
#include "backend/StoredRow.h"

#include "backend/Reply.h"

namespace backend {

nlohmann::json StoredValues(const RowRecord& row) {
    nlohmann::json values = nlohmann::json::parse(row.data, nullptr, /*allow_exceptions=*/false);
    if (!values.is_object())
        throw RequestError(kDamagedRowStatus, "the stored \"" + row.table + "\" row " + row.inDate +
                                                  " is damaged and cannot be read");
    return values;
}

}  // namespace backend
