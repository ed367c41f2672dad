/*
 * Writes whole and damaged token files, opens a TokenStore on each and checks that the tokens are
 * read as a pair: if one is missing, null or not a string, both come back empty.
 */
#include "platform/backend/TokenStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

TEST(TokenStore, ADamagedFileMeansSigningInAgain) {
    // The process id keeps test processes that run side by side off each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("pawstreet-tokens-" + std::to_string(::getpid()) + ".json");
    struct Case {
        std::string text;
        std::string access, refresh;
    };
    const std::vector<Case> cases = {
        {R"({"access_token":"a1","refresh_token":"r1"})", "a1", "r1"},
        {R"({"access_token":5,"refresh_token":"r1"})", "", ""},
        {R"({"access_token":"a1","refresh_token":null})", "", ""},
        {R"({"access_token":"a1"})", "", ""},
        {R"(["a1","r1"])", "", ""},
        {"{\"access_token\":\"a1\",", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the store reads it.
        std::ofstream(file, std::ios::trunc) << c.text;
        platform::TokenStore store(file);
        EXPECT_EQ(store.AccessToken(), c.access) << c.text;
        EXPECT_EQ(store.RefreshToken(), c.refresh) << c.text;
    }
    std::filesystem::remove(file);
}

}  // namespace
