#include "platform/engine/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

#ifndef PAWSTREET_VERSION
#error "the build defines PAWSTREET_VERSION"
#endif

namespace engine {

namespace {
std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}
bool& Launches() {
    static bool launches = false;
    return launches;
}

bool HasAllowedScheme(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

// The opener's full path, looked up before forking so the child only has to exec.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// An opener still running, and what to do if it gives up. Without an opener at all, `pid` is 0.
struct Opener {
    pid_t pid = 0;
    std::function<void()> failed;
};
std::vector<Opener>& Openers() {
    static std::vector<Opener> openers;
    return openers;
}

void Launch(const std::string& url, std::function<void()> failed) {
    const std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) {
        Debug::LogWarning("cannot open " + url + ": xdg-open is not installed");
        Openers().push_back({0, std::move(failed)});
        return;
    }
    const char* argv[] = {opener.c_str(), url.c_str(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Debug::LogWarning("cannot open " + url + ": fork failed");
        Openers().push_back({0, std::move(failed)});
        return;
    }
    if (child == 0) {
        execv(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    // Waited for without blocking, frame by frame: the opener may take its time (or stay while
    // the program it started runs), and its exit status says whether anything could open it.
    Openers().push_back({child, std::move(failed)});
}
}  // namespace

std::string Application::version() { return PAWSTREET_VERSION; }

bool Application::OpenURL(const std::string& url, std::function<void()> failed) {
    if (!HasAllowedScheme(url) || url.find_first_of("\n\r") != std::string::npos) {
        Debug::LogWarning("refused to open an address that is not http, https or mailto");
        return false;
    }
    Opened().push_back(url);
    if (Launches()) Launch(url, std::move(failed));
    return true;
}

void Application::CollectOpeners() {
    std::vector<std::function<void()>> gaveUp;
    std::erase_if(Openers(), [&gaveUp](Opener& opener) {
        int status = 0;
        if (opener.pid != 0 && waitpid(opener.pid, &status, WNOHANG) == 0) return false;  // still running
        if (opener.pid == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) gaveUp.push_back(std::move(opener.failed));
        return true;
    });
    for (auto& failed : gaveUp)
        if (failed) failed();
}

const std::vector<std::string>& Application::openedUrls() { return Opened(); }

void Application::SetLaunchesUrls(bool launches) { Launches() = launches; }

void Application::Quit() { Engine::Current().RequestQuit(); }

void Application::ResetRun() {
    Opened().clear();
    targetFrameRate_ = -1;
    runInBackground_ = false;
    sleepTimeout_ = kSystemSetting;
}

}  // namespace engine
