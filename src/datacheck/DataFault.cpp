/*
 * Builds the one-line form of a fault, such as "charts/Cat_Data.csv:3:Cat_type: reason".
 */
#include "datacheck/DataFault.h"

namespace datacheck {

std::string DataFault::ToString() const {
    return file + ":" + std::to_string(row) + ":" + column + ": " + reason;
}

}  // namespace datacheck
