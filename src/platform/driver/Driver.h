#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driver/ScriptLine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace driver {

// Plays a script against the running scene on a simulated clock (see docs/engine.md for the
// commands). Every command is also a C++ call, which is what GameHarness uses. Refusals throw
// ScriptError; RunScript turns them into "line N: ..." on the error stream and stops.
class Driver {
public:
    // A command's handler gets the parsed line; what it returns (unless null) is printed as
    // {"<command>": value}. It refuses by throwing ScriptError.
    using Handler = std::function<nlohmann::ordered_json(const ScriptLine&)>;
    // The control a pointer pressed at a point of the screen (canvas space, y up) would press, as
    // the window decides it from what is drawn on top there; nullptr when nothing takes the
    // press there.
    using ControlAt = std::function<engine::GameObject*(engine::Scene&, engine::Vector2)>;

    Driver(engine::Engine& engine, engine::Micros step);

    // Adds a command, or replaces one (the backend and ads layers fill in rows, backend, clock
    // and ads, which until then answer that they are not available yet).
    void AddCommand(const std::string& name, Handler handler);
    // Gives `click` the window's hit-testing; without it `click` refuses.
    void UsePointer(ControlAt controlAt);

    // Runs the script; returns the exit status (0, or 1 after the first refused line).
    int RunScript(std::istream& script, std::ostream& out, std::ostream& errors);
    // One script line; returns what it prints (null: nothing).
    nlohmann::ordered_json RunLine(std::string_view line);

    // --- the commands as calls
    void Wait(double seconds);
    void Frames(int count);
    void Tap(std::string_view path);
    // Presses the control at PATH the way a pointer does: at the centre of where it is drawn,
    // through the window's hit-testing. Refuses when something else (or nothing) takes the press
    // there, so a control that another covers cannot be used.
    void Click(std::string_view path);
    void Type(std::string_view path, const std::string& text);
    void Slide(std::string_view path, float value);
    // Scrolls the view at or around `path` on by `pixels` (what lies further down or right comes
    // into view; negative goes back), as a finger dragging the list the other way does.
    void Scroll(std::string_view path, float pixels);
    nlohmann::ordered_json Invoke(std::string_view qualifiedOp, const std::vector<std::string>& args);
    void Key(std::string_view key);
    void Pause();
    void Resume();
    void Quit();
    nlohmann::ordered_json Dump(std::optional<std::string_view> path);
    nlohmann::ordered_json Texts();
    nlohmann::ordered_json State(std::optional<std::string_view> manager);
    // A scene path ("Canvas/Main/StageTap") or a wired field ("@Server.nicknameInputField",
    // "@Mission.missionButton[3]").
    engine::GameObject& Resolve(std::string_view path);

    engine::Micros step() const { return step_; }

private:
    engine::Scene& LiveScene();
    engine::GameObject& Usable(std::string_view path);
    // A control that Usable finds and that a tap would press now; refuses like `tap`.
    engine::GameObject& Pressable(std::string_view path);
    void Press(engine::GameObject& obj);

    engine::Engine& engine_;
    engine::Micros step_;
    engine::Micros target_ = 0;  // where the script's waits have brought simulated time
    std::map<std::string, Handler, std::less<>> commands_;
    ControlAt controlAt_;
};

}  // namespace driver
