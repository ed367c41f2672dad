#include "platform/sdl/WindowApp.h"

#include "platform/engine/Behaviour.h"
#include "platform/sdl/ShowcaseScene.h"
#include "SdlTestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Under X11, SDL connects to D-Bus (input methods, the screensaver) and by design never shuts
// the library down, which keeps one buffer of libdbus alive at exit. That is the system
// library's and not ours: the leak checker is told to pass over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace sdl {
namespace {

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// An X server of our own on a free display, for the length of the test.
class Xvfb {
public:
    explicit Xvfb(const std::string& program) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // The server writes its display number once it accepts connections.
        char buffer[32] = {};
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer - 1);
        close(pipeFds[0]);
        if (got > 0) display_ = ":" + std::string(buffer, static_cast<std::size_t>(got - (buffer[got - 1] == '\n')));
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool gQuitPathRan = false;

class QuitWatch : public engine::Behaviour {
protected:
    void OnApplicationQuit() override { gQuitPathRan = true; }
};

TEST(XvfbSmokeTest, TheWindowOpensPlaysAndClosesThroughTheQuitPath) {
    const std::string program = FindProgram("Xvfb");
    if (program.empty()) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server(program);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    UseHeadlessSdl();  // dummy audio, software drawing

    engine::Engine engine;
    engine.RegisterScene(0, "Showcase", [](engine::Scene& scene) {
        BuildShowcaseScene(scene);
        scene.CreateObject("QuitWatch").AddComponent<QuitWatch>();
    });
    ASSERT_TRUE(engine.LoadSceneNow(0));
    {
        WindowApp app(engine, WindowApp::Options{});
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app.Frame());
        EXPECT_GT(app.renderer().targets().size(), 4u);
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(app.window().window());
        SDL_PushEvent(&close);
        EXPECT_FALSE(app.Frame());
    }
    EXPECT_TRUE(gQuitPathRan);
    EXPECT_TRUE(engine.hasQuit());
}

}  // namespace
}  // namespace sdl
