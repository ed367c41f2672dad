/*
 * Points the engine's paths at an empty directory for the life of one test, then restores the
 * defaults and deletes it.
 */
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Paths.h"

namespace enginetest {

// A fresh --data-dir for one test, removed afterwards.
struct TempRoot {
    TempRoot() {
        // Null outside a running test, so a TempRoot has to be made in a test body or fixture.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::path(testing::TempDir()) /
               ("pawstreet-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        engine::Paths::UseRoot(path);
    }
    ~TempRoot() {
        engine::Paths::UseDefaults();
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

}  // namespace enginetest
