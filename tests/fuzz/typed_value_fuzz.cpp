// The game's reader of the service's typed values ("N", "S", "L", "M", "BOOL"): a reply body of
// any shape is read without a crash.
#include "game/startup/RowValue.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto body = nlohmann::json::parse(data, data + size, nullptr, false);
    if (body.is_discarded()) return 0;
    if (const nlohmann::json* row = rowvalue::FirstRow(body)) {
        for (const char* column : {"fish", "goldStorageArray", "catMap", "inDate", "time"}) {
            rowvalue::Has(*row, column);
            rowvalue::Text(*row, column);
            rowvalue::Int(*row, column);
            rowvalue::Float(*row, column);
            rowvalue::IntList(*row, column);
            rowvalue::FloatList(*row, column);
            rowvalue::Map(*row, column);
        }
    }
    rowvalue::Plain(body);
    return 0;
}
