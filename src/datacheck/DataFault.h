#pragma once
#include <string>

namespace datacheck {

// One problem found in the design data. `row` is the 1-based line of the file (the header is
// line 1, so a chart's data row r is line r + 2 when the file has no blank lines); 0 when the
// fault concerns the whole file. `column` is "-" when no single column is at fault.
struct DataFault {
    std::string file;  // relative to the data directory: "charts/Cat_Data.csv", "text/CatData.csv"
    int row = 0;
    std::string column;
    std::string reason;

    // "file:row:column: reason"
    std::string ToString() const;

    friend bool operator==(const DataFault&, const DataFault&) = default;
};

}  // namespace datacheck
