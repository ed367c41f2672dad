#include "platform/sdl/VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sdl {

namespace {

std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Whether an X server answers on the socket: the connection set-up of the X protocol (little
// endian, version 11.0, no authorisation) is accepted with a first reply byte of 1.
bool Answers(const sockaddr_un& address) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    bool accepted = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        unsigned char reply = 0;
        accepted = write(fd, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup) && read(fd, &reply, 1) == 1 && reply == 1;
    }
    close(fd);
    return accepted;
}

// The display number can come a moment before the server takes clients: wait until it does.
bool WaitForServer(const std::string& number) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (Answers(address)) return true;
        usleep(20'000);
    }
    return false;
}

}  // namespace

bool VirtualDisplay::Installed() { return !FindXvfb().empty(); }

VirtualDisplay::VirtualDisplay() {
    const std::string program = FindXvfb();
    if (program.empty()) return;
    // Several servers starting at once (tests run in parallel) can race for a display number;
    // one that loses exits, so a start that did not come up is tried again.
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) {
        Stop();
        Start(program);
    }
}

void VirtualDisplay::Start(const std::string& program) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        return;
    }
    // The server writes its display number, then a newline, once it has chosen one. A signal may
    // interrupt the wait; that is no answer yet.
    std::string number;
    char byte = 0;
    for (;;) {
        const ssize_t got = read(pipeFds[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == '\n') break;
        number += byte;
    }
    close(pipeFds[0]);
    if (!number.empty() && WaitForServer(number)) display_ = ":" + number;
}

void VirtualDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

VirtualDisplay::~VirtualDisplay() { Stop(); }

double VirtualDisplay::CpuSeconds() const {
    if (pid_ <= 0) return 0;
    // /proc/PID/stat: fields 14 and 15 are user and system time in clock ticks; the command
    // name (field 2) is in parentheses and may hold spaces, so count from its closing one.
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string skip;
    for (int field = 3; field < 14; ++field) fields >> skip;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace sdl
