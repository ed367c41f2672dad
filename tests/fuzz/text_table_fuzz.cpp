// The game's reader of its packaged text tables.
#include "game/startup/CSVReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSVReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
