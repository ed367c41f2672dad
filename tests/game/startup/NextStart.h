#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "support/GameHarness.h"

// A data directory of its own for a test that restarts the game.
inline std::filesystem::path FreshDataDir(const std::string& name) {
    auto dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// The next start of the game on the same data, `clockMove` seconds later, as far as the end of
// its loading.
struct NextStart {
    explicit NextStart(const std::filesystem::path& dir, long long clockMove = 0) : game({.dataDir = dir}) {
        if (clockMove > 0) game.driver().RunLine("clock +" + std::to_string(clockMove));
        EXPECT_TRUE(game.FinishStartUp(10));
    }
    template <class T>
    T& Manager(const std::string& name) {
        return *game.Find("Managers/" + name)->GetComponent<T>();
    }
    nlohmann::json Rows() { return game.host()->backend().DumpMyRows(); }

    GameHarness game;
};
