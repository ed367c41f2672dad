/*
 * Checks what a share does under each kind of sink: a JSON line on a stream, or a copy to the
 * clipboard. The sink is state shared by the whole process, so each test installs its own through
 * a scope object that puts the earlier one back. Share then reports an outcome that depends on the
 * sink in place at the call.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/share/ShareSheet.h"

namespace {

using platform::ShareSheet;

// Puts a sink in place for one test and restores the previous one.
struct SinkScope {
    explicit SinkScope(ShareSheet::Sink sink) : previous(ShareSheet::SetSink(std::move(sink))) {}
    ~SinkScope() { ShareSheet::SetSink(std::move(previous)); }
    ShareSheet::Sink previous;
};

TEST(ShareSheet, HeadlessPrintsOneJsonLinePerShare) {
    std::ostringstream out;
    SinkScope scope(ShareSheet::JsonLineSink(out));
    const std::string text = "포근한 냥이 밴드 \"같이 해요\"\nhttps://example.org/pawstreet";
    ShareSheet::Share(text);
    ShareSheet::Share("again");

    std::istringstream lines(out.str());
    std::string first, second, rest;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, rest));
    // Compared as parsed JSON, so the check does not hang on how Korean letters are written. The
    // newline in the text must be escaped, or the first line would not be a complete object.
    EXPECT_EQ(nlohmann::json::parse(first), (nlohmann::json{{"share", {{"text", text}}}}));
    EXPECT_EQ(second, R"({"share":{"text":"again"}})");
}

TEST(ShareSheet, TextThatIsNotUtf8IsStillPrinted) {
    std::ostringstream out;
    SinkScope scope(ShareSheet::JsonLineSink(out));
    ShareSheet::Share("cat\xff");
    // The byte 0xFF occurs nowhere in UTF-8; the printed text has the replacement character U+FFFD
    // (EF BF BD) in its place.
    EXPECT_EQ(nlohmann::json::parse(out.str())["share"]["text"], "cat\xEF\xBF\xBD");
}

// The clipboard gets the text, and the sharer learns whether it took it.
TEST(ShareSheet, TheClipboardGetsTheTextAndTheSharerTheOutcome) {
    for (const bool clipboardTakesIt : {true, false}) {
        std::vector<std::string> copied;
        SinkScope scope(ShareSheet::ClipboardSink([&](const std::string& text) {
            copied.push_back(text);
            return clipboardTakesIt;
        }));
        EXPECT_EQ(ShareSheet::Share("https://example.org/pawstreet"),
                  clipboardTakesIt ? ShareSheet::Outcome::Copied : ShareSheet::Outcome::NotCopied);
        EXPECT_EQ(copied, std::vector<std::string>{"https://example.org/pawstreet"});
    }
    std::ostringstream out;
    SinkScope printed(ShareSheet::JsonLineSink(out));
    EXPECT_EQ(ShareSheet::Share("x"), ShareSheet::Outcome::Printed);
}

}  // namespace
