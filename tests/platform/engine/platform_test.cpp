/*
 * Checks the process-wide helpers for paths, device id, opening URLs, clock and camera
 * conversions. Most of them are reached through static calls, so a setting made in one test
 * outlives it. The tests therefore change the environment through scoped EnvVar objects and switch
 * the path root, log sink and clock back before they end. Camera needs a live scene, which
 * TestEngine builds by running the setup lambda it is given.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Paths.h"
#include "platform/engine/SceneFixture.h"
#include "platform/engine/TempRoot.h"

namespace {

using engine::Paths;

// Sets an environment variable for one scope.
struct EnvVar {
    // The old value is copied into a string before the variable changes, since the pointer from
    // getenv may not survive a setenv. A null value removes the variable for the scope.
    EnvVar(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Locals are destroyed in reverse order, so when scopes nest on the same name, each one puts
    // back what the enclosing scope had set.
    ~EnvVar() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    // Only the pointer is kept and the destructor uses it again, so the name has to outlive the
    // object; the string literals passed here do.
    const char* name;
    // Empty means the variable did not exist before, which differs from one set to an empty
    // string.
    std::optional<std::string> previous;
};

TEST(Paths, FollowXdgThenHomeThenTheDataDirOption) {
    EnvVar home("HOME", "/home/cat");
    {
        EnvVar data("XDG_DATA_HOME", nullptr);
        // A relative path is passed over, so ConfigDir falls back to HOME just as DataDir does
        // with its variable unset.
        EnvVar config("XDG_CONFIG_HOME", "relative/is/ignored");
        EXPECT_EQ(Paths::DataDir(), "/home/cat/.local/share/pawstreet");
        EXPECT_EQ(Paths::ConfigDir(), "/home/cat/.config/pawstreet");
    }
    EnvVar data("XDG_DATA_HOME", "/xdg/data");
    EnvVar config("XDG_CONFIG_HOME", "/xdg/config");
    EXPECT_EQ(Paths::DataDir(), "/xdg/data/pawstreet");
    EXPECT_EQ(Paths::ConfigDir(), "/xdg/config/pawstreet");
    // An explicit root beats the XDG variables, which are still set here, and its subdirectories
    // carry no application name.
    Paths::UseRoot("/tmp/run1");
    EXPECT_EQ(Paths::DataDir(), "/tmp/run1/data");
    EXPECT_EQ(Paths::ConfigDir(), "/tmp/run1/config");
    // Without this, later tests in the same process would go on resolving paths under /tmp/run1.
    Paths::UseDefaults();
    EXPECT_EQ(Paths::DataDir(), "/xdg/data/pawstreet");
}

TEST(Device, UniqueIdIsMadeOnceAndKeptPrivately) {
    enginetest::TempRoot root;
    const std::string id = engine::Device::uniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    const auto file = Paths::DataDir() / "device-id";
    struct stat info{};
    // An ASSERT, because the mode checked next means nothing if stat failed.
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Another data dir gets another id; coming back finds the first one on disk.
    Paths::UseRoot(root.path / "other");
    EXPECT_NE(engine::Device::uniqueIdentifier(), id);
    Paths::UseRoot(root.path);
    EXPECT_EQ(engine::Device::uniqueIdentifier(), id);

    // A damaged file is replaced by a fresh id.
    std::ofstream(file) << "not-an-id";
    // Going to another root and back makes the damaged file be read, so the result does not depend
    // on an id still held in memory.
    Paths::UseRoot(root.path / "other");
    engine::Device::uniqueIdentifier();
    Paths::UseRoot(root.path);
    EXPECT_NE(engine::Device::uniqueIdentifier(), id);

    EXPECT_FALSE(engine::Device::operatingSystem().empty());
    engine::Device::SetModel("samsung SM-G965N");
    EXPECT_EQ(engine::Device::model(), "samsung SM-G965N");
}

TEST(Application, OpenUrlRecordsAllowedAddressesAndRefusesOthers) {
    engine::Engine engine;  // a fresh run: nothing recorded yet
    auto previous = engine::Debug::SetSink([](engine::Debug::Level, std::string_view) {});
    EXPECT_TRUE(engine::Application::OpenURL("https://example.org/pawstreet"));
    EXPECT_TRUE(engine::Application::OpenURL("mailto:help@example.org?subject=%ED%8C%A8"));
    EXPECT_FALSE(engine::Application::OpenURL("--help"));  // would be an option to the opener
    EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(engine::Application::OpenURL("https://a\nb"));
    engine::Debug::SetSink(std::move(previous));
    // The two accepted addresses are kept in call order, with the percent escapes untouched.
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://example.org/pawstreet", "mailto:help@example.org?subject=%ED%8C%A8"}));
    EXPECT_FALSE(engine::Application::version().empty());
}

TEST(DeviceClock, VirtualClockMovesOnlyWithFrames) {
    {
        enginetest::TestEngine run;
        engine::DeviceClock::UseVirtual(1'700'000'000'000'000);
        // Three frames of 250'000 us add 750'000 and Advance adds 10'000'000, so the clock ends
        // exactly 10'750'000 past its start.
        run.Frames(3, 250'000);
        engine::DeviceClock::Advance(10'000'000);
        EXPECT_EQ(engine::DeviceClock::Now(), 1'700'000'010'750'000);
    }
    // The clock mode outlives the TestEngine above, so it is set back by hand.
    engine::DeviceClock::UseReal();
    EXPECT_GT(engine::DeviceClock::Now(), 1'700'000'000'000'000);
}

TEST(Camera, ViewportAndWorldConvertBothWays) {
    engine::Camera* cam = nullptr;
    enginetest::TestEngine run([&](engine::Scene& s) {
        auto& obj = s.CreateObject("Main Camera");
        obj.transform.localPosition = {1, 2, -10};
        cam = &obj.AddComponent<engine::Camera>();
        cam->orthographicSize = 9.6f;
    });
    engine::Application::SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    // Half the view is 9.6 high and 9.6 * 0.5625 = 5.4 wide. Viewport x of -0.2 lies 0.7 of the
    // full width left of the centre, so x is 1 - 0.7 * 10.8 = -6.56. The depth of 10 is added to
    // the camera's z of -10, giving 0.
    const engine::Vector3 left = cam->ViewportToWorldPoint({-0.2f, 0.5f, 10});
    EXPECT_FLOAT_EQ(left.x, 1 - 0.7f * 2 * 5.4f);
    EXPECT_FLOAT_EQ(left.y, 2);
    EXPECT_FLOAT_EQ(left.z, 0);
    const engine::Vector3 back = cam->WorldToViewportPoint(left);
    EXPECT_NEAR(back.x, -0.2f, 1e-6);
    EXPECT_NEAR(back.y, 0.5f, 1e-6);
    // A shortened viewport (letterboxing) changes the aspect and where screen points land.
    cam->rect = {0, 0.025f, 1, 0.95f};
    // The rect ends at 0.025 + 0.95 = 0.975 of the screen height, so this point is the top edge of
    // the viewport, one orthographicSize above the camera's y of 2.
    const engine::Vector3 top = cam->ScreenToWorldPoint({540, 1920 * 0.975f, 10});
    EXPECT_NEAR(top.y, 2 + 9.6f, 1e-4);
}

}  // namespace
