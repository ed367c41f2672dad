/*
 * Runs a text script against the engine, one command per line. RunLine parses a line, looks its
 * command up in a table of handlers filled by the constructor and AddCommand, and wraps what the
 * handler returns under the command's name; RunScript prints that and stops at the first failure.
 * Handlers reach the app through LiveScene, which refuses once it has quit, and report what cannot
 * be done by throwing ScriptError. Commands on controls go through Resolve and Usable, and presses
 * also through Pressable, before anything is changed. Of the built-in commands, wait, frames and
 * key run frames, and they share target_, the play time that waits count from.
 */
#include "platform/driver/Driver.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "platform/driver/SceneDump.h"
#include "platform/engine/AudioOutput.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Registry.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Time.h"
#include "platform/engine/Toggle.h"

namespace driver {

using nlohmann::ordered_json;

namespace {
// A script line always ends: no wait or frame count runs longer than this much play.
constexpr double kMaxWaitSeconds = 366.0 * 24 * 3600;
// Inclusive, as is the limit on waits: 10000000 frames are run, one more is refused before the
// first frame.
constexpr int kMaxFrames = 10'000'000;

double ParseNumber(const std::string& text, const char* what) {
    double value = 0;
    // Infinity and NaN are refused here because NaN would pass the range checks in Wait, where
    // both comparisons with it are false.
    if (!engine::Registry::Parse(text, value) || !std::isfinite(value))
        throw ScriptError(std::string(what) + " must be a number, got \"" + text + "\"");
    return value;
}

// Both bounds are inclusive and the command's own name is not counted, so "state" has 0 words and
// "state Shop" has 1.
void ExpectWords(const ScriptLine& line, std::size_t min, std::size_t max, const char* usage) {
    if (line.words.size() < min || line.words.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

// "slide PATH VALUE": the value is the last word, the path all before it (it may hold blanks).
std::pair<std::string, std::string> PathAndLastWord(const ScriptLine& line, const char* usage) {
    // "slide Canvas/Music Volume 0.5" splits at the last blank into "Canvas/Music Volume" and
    // "0.5". A line without a blank lacks one of the two and gets the usage.
    const auto blank = line.rest.find_last_of(" \t");
    if (blank == std::string::npos) throw ScriptError(std::string("usage: ") + usage);
    return {Unquote(line.rest.substr(0, blank)), line.rest.substr(blank + 1)};
}

// "type PATH TEXT": the path is the first word, the text the rest of the line.
std::pair<std::string, std::string> FirstWordAndText(const ScriptLine& line, const char* usage) {
    if (line.words.empty()) throw ScriptError(std::string("usage: ") + usage);
    std::string_view rest = line.rest;
    std::size_t end = 0;
    // A quoted path ends at the first quote not preceded by a backslash, and an unclosed one takes
    // the whole line, leaving the text empty. For "A B" hi, with its quotes, the closing quote is
    // at 4, so the text is cut from 5 on. The path itself comes from the parsed words; this scan
    // only finds where the text begins.
    if (rest.front() == '"') {
        end = rest.find('"', 1);
        while (end != std::string_view::npos && rest[end - 1] == '\\') end = rest.find('"', end + 1);
        end = end == std::string_view::npos ? rest.size() : end + 1;
    } else {
        end = rest.find_first_of(" \t");
        if (end == std::string_view::npos) end = rest.size();
    }
    return {line.words.front(), Unquote(rest.substr(end))};
}
}  // namespace

// The handlers capture this, so the driver must stay at one address while they can be called. A
// handler that returns a null ordered_json has nothing to print.
Driver::Driver(engine::Engine& engine, engine::Micros step) : engine_(engine), step_(step) {
    target_ = engine::Time::timeMicros();
    AddCommand("wait", [this](const ScriptLine& l) {
        ExpectWords(l, 1, 1, "wait SECONDS");
        Wait(ParseNumber(l.words[0], "the wait"));
        return ordered_json();
    });
    AddCommand("frames", [this](const ScriptLine& l) {
        ExpectWords(l, 1, 1, "frames N");
        int count = 0;
        if (!engine::Registry::Parse(l.words[0], count) || count < 0 || count > kMaxFrames)
            throw ScriptError("frames needs a whole number of frames up to " + std::to_string(kMaxFrames) + ", got \"" +
                              l.words[0] + "\"");
        Frames(count);
        return ordered_json();
    });
    AddCommand("tap", [this](const ScriptLine& l) {
        if (l.rest.empty()) throw ScriptError("usage: tap PATH");
        Tap(Unquote(l.rest));
        return ordered_json();
    });
    AddCommand("click", [this](const ScriptLine& l) {
        if (l.rest.empty()) throw ScriptError("usage: click PATH");
        Click(Unquote(l.rest));
        return ordered_json();
    });
    AddCommand("type", [this](const ScriptLine& l) {
        const auto [path, text] = FirstWordAndText(l, "type PATH TEXT");
        Type(path, text);
        return ordered_json();
    });
    AddCommand("slide", [this](const ScriptLine& l) {
        const auto [path, value] = PathAndLastWord(l, "slide PATH VALUE");
        Slide(path, static_cast<float>(ParseNumber(value, "the slider value")));
        return ordered_json();
    });
    AddCommand("scroll", [this](const ScriptLine& l) {
        const auto [path, pixels] = PathAndLastWord(l, "scroll PATH PIXELS");
        Scroll(path, static_cast<float>(ParseNumber(pixels, "the scroll distance")));
        return ordered_json();
    });
    AddCommand("audio", [this](const ScriptLine& l) {
        ExpectWords(l, 0, 0, "audio");
        const engine::AudioOutput& output = engine::AudioOutput::Current();
        // The count is read from the scene, so this command fails after a quit although the output
        // device is global.
        return ordered_json{{"open", output.open}, {"device", output.device}, {"asked", LiveScene().audio().total()}};
    });
    AddCommand("invoke", [this](const ScriptLine& l) {
        if (l.words.empty()) throw ScriptError("usage: invoke Manager.Operation [ARGS]");
        // The words after the operation's name are passed on as text, one argument each.
        return Invoke(l.words[0], {l.words.begin() + 1, l.words.end()});
    });
    AddCommand("key", [this](const ScriptLine& l) {
        ExpectWords(l, 1, 1, "key back");
        Key(l.words[0]);
        return ordered_json();
    });
    AddCommand("pause", [this](const ScriptLine& l) {
        ExpectWords(l, 0, 0, "pause");
        Pause();
        return ordered_json();
    });
    AddCommand("resume", [this](const ScriptLine& l) {
        ExpectWords(l, 0, 0, "resume");
        Resume();
        return ordered_json();
    });
    AddCommand("quit", [this](const ScriptLine& l) {
        ExpectWords(l, 0, 0, "quit");
        Quit();
        return ordered_json();
    });
    AddCommand("dump", [this](const ScriptLine& l) {
        return Dump(l.rest.empty() ? std::nullopt : std::optional<std::string_view>(Unquote(l.rest)));
    });
    AddCommand("texts", [this](const ScriptLine& l) {
        ExpectWords(l, 0, 0, "texts");
        return Texts();
    });
    AddCommand("state", [this](const ScriptLine& l) {
        ExpectWords(l, 0, 1, "state [Manager]");
        return State(l.words.empty() ? std::nullopt : std::optional<std::string_view>(l.words[0]));
    });
    // These names are registered only to fail with a reason instead of "unknown command"; a later
    // AddCommand under the same name replaces the entry.
    for (const auto& [name, comesWith] : {std::pair{"rows", "the embedded backend"}, {"backend", "the embedded backend"},
                                          {"clock", "the embedded backend"}, {"ads", "the rewarded-video service"}}) {
        const std::string message = std::string(name) + " is not available yet: it comes with " + comesWith;
        AddCommand(name, [message](const ScriptLine&) -> ordered_json { throw ScriptError(message); });
    }
}

// Assignment rather than insertion, so the last handler given for a name wins, over built-in
// commands too.
void Driver::AddCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

void Driver::UsePointer(ControlAt controlAt) { controlAt_ = std::move(controlAt); }

ordered_json Driver::RunLine(std::string_view text) {
    const ScriptLine line = ScriptLine::Parse(text);
    if (line.empty()) return nullptr;
    const auto command = commands_.find(line.command);
    if (command == commands_.end()) throw ScriptError("unknown command " + line.command);
    ordered_json result = command->second(line);
    // Only null means silence: an empty object or array is still printed. Anything else becomes an
    // object with one member, such as {"state": ...}.
    if (result.is_null()) return nullptr;
    return {{line.command, std::move(result)}};
}

int Driver::RunScript(std::istream& script, std::ostream& out, std::ostream& errors) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        // Counted before the line is run, blank lines included, so the number in an error matches
        // the script as an editor shows it.
        ++number;
        try {
            const ordered_json printed = RunLine(line);
            // Flushed after each result, so what was printed before a failure or a long wait is
            // already out. Invalid UTF-8 in the app's texts is replaced instead of ending the
            // script.
            if (!printed.is_null()) out << printed.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << std::endl;
        } catch (const std::exception& e) {
            errors << "script line " << number << ": " << e.what() << std::endl;
            // The rest of the script is not run, since later lines may build on the one that
            // failed.
            return 1;
        }
    }
    return 0;
}

// --- commands

engine::Scene& Driver::LiveScene() {
    // The scene is asked from the engine on each call and not stored in the driver. Some commands
    // call this for its checks alone and ignore the result.
    if (engine_.hasQuit()) throw ScriptError("the app has quit");
    if (engine_.scene() == nullptr) throw ScriptError("no scene is loaded");
    return *engine_.scene();
}

void Driver::Wait(double seconds) {
    if (seconds < 0) throw ScriptError("cannot wait a negative time");
    // Checked before the conversion to microseconds, which keeps the span and the sum with target_
    // small enough for a 64-bit count.
    if (seconds > kMaxWaitSeconds) throw ScriptError("a wait is at most a year (" + std::to_string(kMaxWaitSeconds) + " s)");
    LiveScene();
    const engine::Micros span = engine::SecondsToMicros(seconds);
    if (engine_.paused()) {
        // In the background no frame runs, but the device's clock goes on.
        engine::DeviceClock::Advance(span);
        return;
    }
    // A wait ends on the first frame at or past its target, and the next one counts from there. If
    // frames advance play by 30 ms, a wait of 0.1 s from 0 has the target 100 and stops at 120; a
    // second one aims for 220 and stops at 240.
    target_ = std::max(target_, engine::Time::timeMicros()) + span;
    while (engine::Time::timeMicros() < target_ && !engine_.hasQuit()) engine_.RunFrame(step_);
}

void Driver::Frames(int count) {
    LiveScene();
    // Unlike Wait, which moves the device clock in the background, a count of frames has no
    // meaning while none run.
    if (engine_.paused()) throw ScriptError("the app is paused: resume first");
    for (int i = 0; i < count && !engine_.hasQuit(); ++i) engine_.RunFrame(step_);
    // Later waits count from where these frames ended.
    target_ = engine::Time::timeMicros();
}

engine::GameObject& Driver::Resolve(std::string_view path) {
    engine::Scene& scene = LiveScene();
    // A leading @ sends the rest of the path to the registry, whose own error text is passed on;
    // any other path is looked up in the scene.
    if (!path.empty() && path.front() == '@') {
        const auto found = scene.registry().Resolve(path.substr(1));
        if (!found.object) throw ScriptError(found.error);
        return *found.object;
    }
    engine::GameObject* obj = scene.Find(path);
    if (obj == nullptr) throw ScriptError("no object at " + std::string(path));
    return *obj;
}

// An object the player could use now: active, on a canvas that takes taps, its picture not
// switched off for taps.
engine::GameObject& Driver::Usable(std::string_view path) {
    // Checked before the path is resolved, so a paused app is reported as such even when the path
    // is wrong too.
    if (engine_.paused()) throw ScriptError("the app is paused: resume first");
    engine::GameObject& obj = Resolve(path);
    const std::string name(path);
    if (!obj.ActiveInHierarchy()) throw ScriptError(name + " is not active");
    // An object without an image passes; only an image that has its raycastTarget off refuses.
    if (const auto* image = obj.GetComponent<engine::Image>(); image && !image->raycastTarget)
        throw ScriptError(name + " does not take taps");
    // Walks up from the object itself to the nearest canvas and judges by that one alone. A canvas
    // without a raycaster passes, and so does an object under no canvas.
    for (const engine::GameObject* at = &obj; at != nullptr; at = at->parent())
        if (at->GetComponent<engine::Canvas>()) {
            if (const auto* raycaster = at->GetComponent<engine::GraphicRaycaster>(); raycaster && !raycaster->enabled())
                throw ScriptError(name + " is on a canvas that takes no taps now");
            break;
        }
    return obj;
}

namespace {

// Where an object is on screen (the canvas equals the screen headless; world objects go
// through the scene's first camera, as the window draws them).
std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& obj) {
    if (engine::RootCanvasOf(obj) != nullptr) return engine::CanvasRect(obj).center();
    const auto cameras = obj.scene().FindObjectsOfType<engine::Camera>();
    // Without a camera a world object has no screen point: Click reports that, while Press goes on
    // and leaves the touch position as it was.
    if (cameras.empty()) return std::nullopt;
    const engine::Vector3 screen = cameras.front()->WorldToScreenPoint(obj.WorldPosition());
    return engine::Vector2{screen.x, screen.y};
}

// Rounded to whole pixels for messages: 12.6 and 40.2 give "(13, 40)".
std::string PointText(engine::Vector2 at) {
    return "(" + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)) + ")";
}

}  // namespace

engine::GameObject& Driver::Pressable(std::string_view path) {
    engine::GameObject& obj = Usable(path);
    auto* button = obj.GetComponent<engine::Button>();
    auto* toggle = obj.GetComponent<engine::Toggle>();
    if (button == nullptr && toggle == nullptr) throw ScriptError(std::string(path) + " has no button or toggle");
    // With both on one object the button alone counts, the same choice Press makes. The toggle is
    // read only when there is no button, and the check above has then made sure that it exists.
    if ((button && !button->interactable) || (!button && !toggle->interactable))
        throw ScriptError(std::string(path) + " is not interactable");
    if ((button && !button->enabled()) || (!button && !toggle->enabled()))
        throw ScriptError(std::string(path) + " is switched off");
    // Done after the checks, so a refused press scrolls nothing, and before the callers ask for
    // the screen point, which has to be the one after scrolling.
    engine::ScrollIntoView(obj);  // a player scrolls to a cell before tapping it
    return obj;
}

// Code that reads the touch position finds it where the press lands.
void Driver::Press(engine::GameObject& obj) {
    if (const auto at = ScreenPointOf(obj)) engine::Input::SetTouchPosition(*at);
    if (auto* button = obj.GetComponent<engine::Button>())
        button->Click();
    else
        obj.GetComponent<engine::Toggle>()->Click();
}

// Presses without asking what lies on top, so a covered control still responds; Click is the
// stricter form.
void Driver::Tap(std::string_view path) { Press(Pressable(path)); }

void Driver::Click(std::string_view path) {
    engine::GameObject& obj = Pressable(path);
    if (!controlAt_) throw ScriptError("click needs the window's hit-testing, which this run has not got");
    const auto at = ScreenPointOf(obj);
    if (!at) throw ScriptError(std::string(path) + " is in a world no camera shows");
    // Asks the window's hit-testing which object takes a press at the control's centre. It must be
    // this very object: a child or an overlay returned instead counts as covering it.
    engine::GameObject* hit = controlAt_(LiveScene(), *at);
    if (hit == nullptr)
        throw ScriptError(std::string(path) + " is not where a press at " + PointText(*at) + " lands: nothing takes it there");
    if (hit != &obj)
        throw ScriptError(std::string(path) + " is covered: a press at " + PointText(*at) + " goes to " + hit->Path());
    Press(obj);
}

void Driver::Type(std::string_view path, const std::string& text) {
    // Usable and not Pressable: a field needs no button or toggle, and it is not scrolled into
    // view first.
    engine::GameObject& obj = Usable(path);
    auto* field = obj.GetComponent<engine::InputField>();
    if (field == nullptr) throw ScriptError(std::string(path) + " has no input field");
    if (!field->interactable || !field->enabled()) throw ScriptError(std::string(path) + " is not interactable");
    field->Type(text);
}

void Driver::Slide(std::string_view path, float value) {
    engine::GameObject& obj = Usable(path);
    auto* slider = obj.GetComponent<engine::Slider>();
    if (slider == nullptr) throw ScriptError(std::string(path) + " has no slider");
    if (!slider->interactable || !slider->enabled()) throw ScriptError(std::string(path) + " is not interactable");
    slider->SetValue(value);
}

void Driver::Scroll(std::string_view path, float pixels) {
    // The path may name an object inside the view, such as one of its cells.
    engine::ScrollRect* scroll = engine::ScrollViewOf(Usable(path));
    if (scroll == nullptr) throw ScriptError(std::string(path) + " is not in a scroll view");
    // A view that scrolls vertically takes the distance on y, even if it can scroll sideways too.
    // Otherwise it goes on x with its sign turned: 100 becomes (0, 100) or (-100, 0).
    scroll->ScrollBy(scroll->vertical ? engine::Vector2{0, pixels} : engine::Vector2{-pixels, 0});
}

ordered_json Driver::Invoke(std::string_view qualifiedOp, const std::vector<std::string>& args) {
    // There is no check for a paused app, so operations can be invoked in the background as well.
    const auto result = LiveScene().registry().Invoke(qualifiedOp, args);
    if (!result.error.empty()) throw ScriptError(result.error);
    if (result.value.is_null()) return nullptr;
    return {{"op", qualifiedOp}, {"result", result.value}};
}

void Driver::Key(std::string_view key) {
    if (key != "back") throw ScriptError("unknown key " + std::string(key) + " (the game has a back key only)");
    if (engine_.paused()) throw ScriptError("the app is paused: resume first");
    LiveScene();
    // The press is set before the frame that is to see it. Without a frame of its own it would
    // wait for the next command that runs one, and two presses in a row could fall into the same
    // frame.
    engine::Input::PressBack();
    engine_.RunFrame(step_);  // the frame in which the key goes down
    target_ = engine::Time::timeMicros();
}

void Driver::Pause() {
    LiveScene();
    // Pausing twice, like resuming an app that is not paused, is an error, so a script that has
    // lost track of the state fails at that line.
    if (engine_.paused()) throw ScriptError("already paused");
    engine_.Pause(true);
}

void Driver::Resume() {
    LiveScene();
    if (!engine_.paused()) throw ScriptError("not paused");
    engine_.Pause(false);
}

void Driver::Quit() {
    LiveScene();
    // This does not end the script: the lines after it still run, and those that need the scene
    // fail in LiveScene, a second quit among them.
    engine_.Quit();
}

ordered_json Driver::Dump(std::optional<std::string_view> path) {
    if (!path) return DumpScene(LiveScene());
    // Resolve and not Usable, so objects that are inactive or take no taps can be inspected too,
    // also while the app is paused.
    return DumpObject(Resolve(*path));
}

ordered_json Driver::Texts() { return TextsShown(LiveScene()); }

ordered_json Driver::State(std::optional<std::string_view> manager) {
    engine::Registry& registry = LiveScene().registry();
    if (!manager) return registry.AllState();
    const auto fields = registry.State(*manager);
    if (!fields) throw ScriptError("no manager " + std::string(*manager) + " in this scene");
    // Keyed by the manager's name, so the printed line reads {"state": {"Shop": {...}}} for "state
    // Shop".
    return {{*manager, *fields}};
}

}  // namespace driver
