#pragma once
#include "backend/Store.h"

#include <nlohmann/json.hpp>

namespace backend {

// The status of a stored row that cannot be read: the file passes SQLite's checks but the row's
// text is damaged. Sending the request again cannot help, so callers stop and say so.
inline constexpr const char* kDamagedRowStatus = "422";

// A stored row's columns. A row whose text is not a JSON object is refused with
// kDamagedRowStatus, naming its table, instead of failing as an internal error.
nlohmann::json StoredValues(const RowRecord& row);

}  // namespace backend
