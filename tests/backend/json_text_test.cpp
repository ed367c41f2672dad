// The text a save writes for its columns is compared with the stored row's text byte for byte
// (the row text cache writes on the condition that the row still holds it), so it must be
// exactly what nlohmann's dump() writes, whatever the value holds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

#include "backend/JsonText.h"

namespace {

using nlohmann::json;

TEST(JsonText, IsWhatDumpWrites) {
    const json values[] = {
        0,
        -1,
        std::numeric_limits<int64_t>::min(),
        std::numeric_limits<int64_t>::max(),
        std::numeric_limits<uint64_t>::max(),
        2.5,
        1.0,
        -0.0,
        1e300,
        std::numeric_limits<double>::quiet_NaN(),
        true,
        false,
        nullptr,
        "",
        "plain",
        "반짝이는 마이크",
        "quote \" and backslash \\",
        "controls \b\f\n\r\t \x01 \x1f and \x7f",
        "\xf0\x9f\x90\xb1",
        json::array(),
        json::object(),
        {3021, 8812, 5, 7},
        {{"c0", {{"level", 1}, {"progress", 0.5}}}, {"키", "값"}, {"a\"b", {nullptr, true, "x"}}},
        {{"z", 1}, {"a", 2}, {"m", json::array({json::object(), json::array()})}},
    };
    for (const json& value : values) {
        EXPECT_EQ(backend::JsonText(value), value.dump()) << value.dump();
    }
}

TEST(JsonText, RefusesTextThatIsNotUtf8AsDumpDoes) {
    for (const json& value : {json("\xff"), json({{"k", "\xc3"}}), json({{"\xe0\x80", 1}})}) {
        EXPECT_THROW(backend::JsonText(value), json::type_error);
    }
}

TEST(JsonText, AppendsToWhatIsThere) {
    std::string text = "{\"fish\":";
    backend::AppendJsonText(json(12), text);
    EXPECT_EQ(text, "{\"fish\":12");
}

}  // namespace
