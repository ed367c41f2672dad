#pragma once
#include <string>

namespace engine {

// What the game knows of the machine it runs on.
class Device {
public:
    // The maker and model, as far as the machine tells ("LENOVO 20XW..."), else "Linux PC".
    static std::string model();
    // Names a model in place of the machine's own (the window and tests use it to run as a phone).
    static void SetModel(std::string model);
    static std::string operatingSystem();
    // Whether typing brings up a keyboard over the screen (a phone's), as the game assumes until
    // told otherwise; a desktop window has a keyboard of its own and says so.
    static bool hasOnScreenKeyboard();
    static void SetOnScreenKeyboard(bool shown);
    // 32 hex digits, made once per data dir and kept in <data dir>/device-id (readable by the
    // owner only: the backend's device-bound account signs in with it).
    static std::string uniqueIdentifier();
};

}  // namespace engine
