#pragma once
#include "backend/Store.h"

#include <memory>
#include <string>

namespace backend {

// The store a location names: a postgresql:// (or postgres://) URI opens a PostgresStore, any
// other text is the path of a SQLite file (or ":memory:"). Throws StoreError.
std::unique_ptr<Store> OpenStore(const std::string& location);

bool IsPostgresLocation(const std::string& location);

}  // namespace backend
