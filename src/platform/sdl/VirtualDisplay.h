#pragma once
#include <string>
#include <sys/types.h>

namespace sdl {

// An X server of our own (Xvfb) on a free display, for as long as the object lives: the window
// can then be opened, played and measured on a machine without a screen (the smoke test, the
// window benchmark). The server runs as a child process and is stopped on destruction.
class VirtualDisplay {
public:
    // Starts Xvfb found on PATH; available() tells whether it came up.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether Xvfb is installed at all (no display is started when it is not).
    static bool Installed();

    bool available() const { return !display_.empty(); }
    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // CPU seconds the server has spent so far (user + system), for measuring what drawing costs it.
    double CpuSeconds() const;

private:
    void Start(const std::string& program);
    void Stop();

    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace sdl
