// The headless driver's reading of a script line: every input ends, as words or a ScriptError.
#include "platform/driver/ScriptLine.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        driver::ScriptLine::Parse(text);
    } catch (const driver::ScriptError&) {
    }
    try {
        driver::Unquote(text);
    } catch (const driver::ScriptError&) {
    }
    return 0;
}
