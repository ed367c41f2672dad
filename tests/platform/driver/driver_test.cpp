/*
 * Runs text scripts against a headless game and checks what the driver prints, what it refuses and
 * what happens in the scene. RunScript hands a script to the driver and splits the output into
 * JSON objects, with the error text kept apart. A refused line ends the script with status 1 and
 * its number in the error. All but one test use the demo scene; the other builds an input field, a
 * back-key counter and buttons that cannot be tapped. Time, taps and clicks are also driven
 * through the harness directly.
 */
#include "platform/driver/Driver.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "support/DemoScene.h"
#include "platform/driver/SceneDump.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "support/GameHarness.h"

namespace {

using nlohmann::json;

// Status is 0 when the whole script ran and 1 when a line was refused. Output printed before the
// refused line is kept, so a test can check both.
struct ScriptRun {
    int status = 0;
    std::vector<json> lines;
    std::string errors;
};

ScriptRun RunScript(GameHarness& game, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRun run;
    run.status = game.driver().RunScript(in, out, err);
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) run.lines.push_back(json::parse(line));  // throws if not JSON
    run.errors = err.str();
    return run;
}

TEST(DemoScript, PrintsOneJsonObjectPerLineKeyedByItsCommand) {
    GameHarness game({BuildDemoScene});
    const ScriptRun run = RunScript(game, R"(# the demo, driven by paths and by wired fields
tap Canvas/TapButton
tap @DemoCounter.tapButton
slide @DemoCounter.volumeSlider 8
invoke DemoCounter.Add 5
tap Canvas/NoticeButton
texts
wait 3
state DemoCounter
dump @DemoCounter.countText
state
)");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Ten commands give four lines, because tap, slide, invoke and wait print nothing when they
    // succeed.
    ASSERT_EQ(run.lines.size(), 4u);
    const char* keys[] = {"texts", "state", "dump", "state"};
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        ASSERT_TRUE(run.lines[i].is_object());
        ASSERT_EQ(run.lines[i].size(), 1u);
        EXPECT_TRUE(run.lines[i].contains(keys[i])) << run.lines[i];
    }
    const json& texts = run.lines[0]["texts"];
    // The texts are read before the wait of 3 seconds, while the notice is still showing. By the
    // end of the script it is hidden, though shownCount keeps the 1.
    EXPECT_NE(std::find(texts.begin(), texts.end(), json{{"path", "Canvas/Notice/Text"}, {"text", "고양이들이 인사해요!"}}),
              texts.end());
    // Two taps by path and by wired field plus Add 5 make 7, the slider at 8 gives a volume of
    // 0.8, and wait 3 gives the seconds.
    EXPECT_EQ(run.lines[1], json::parse(R"({"state":{"DemoCounter":{"count":7,"secondsPlayed":3,"volume":0.8}}})"));
    EXPECT_EQ(run.lines[2]["dump"]["text"], "탭: 7");
    EXPECT_EQ(run.lines[3]["state"]["DemoNotice"]["shownCount"], 1);
    EXPECT_FALSE(game.TextAt("Canvas/Notice/Text"));  // faded out and hidden by its routine
}

struct BadLine {
    const char* name;
    std::string line;
    std::string error;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class RefusedLine : public testing::TestWithParam<BadLine> {};

TEST_P(RefusedLine, ReportsItsNumberAndStopsWithAnError) {
    GameHarness game({BuildDemoScene});
    const ScriptRun run = RunScript(game, "tap Canvas/TapButton\n\n" + GetParam().line + "\ntap Canvas/TapButton\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "script line 3: " + GetParam().error + "\n");
    EXPECT_EQ(game.State("DemoCounter")["count"], 1) << "the line after the refused one must not run";
}

// Messages are compared in full, so a changed limit or wording has to be changed here too.
// 31622400 s is 366 days of 86400 s. -2147483648 still fits a 32-bit int, so it is the limit of
// 10000000 that refuses it, not the type. rows and ads are known names without a handler in this
// harness; AddCommand can supply one, as a test below does.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedLine,
    testing::Values(BadLine{"unknown_command", "jump 3", "unknown command jump"},
                    BadLine{"wait_not_a_number", "wait soon", "the wait must be a number, got \"soon\""},
                    BadLine{"wait_negative", "wait -1", "cannot wait a negative time"},
                    BadLine{"wait_past_a_year", "wait 1e300", "a wait is at most a year (31622400.000000 s)"},
                    BadLine{"frames_not_whole", "frames 2.5", "frames needs a whole number of frames up to 10000000, got \"2.5\""},
                    BadLine{"frames_without_end", "frames 2000000000", "frames needs a whole number of frames up to 10000000, got \"2000000000\""},
                    BadLine{"no_such_object", "tap Canvas/Nothing", "no object at Canvas/Nothing"},
                    BadLine{"inactive_target", "tap Canvas/Notice", "Canvas/Notice is not active"},
                    BadLine{"not_a_control", "tap Canvas/Title", "Canvas/Title has no button or toggle"},
                    BadLine{"slide_a_button", "slide Canvas/TapButton 3", "Canvas/TapButton has no slider"},
                    BadLine{"unwired_field", "tap @DemoCounter.nope", "DemoCounter has no wired object nope"},
                    BadLine{"unknown_manager", "invoke Server.ReLoadScene", "no manager Server in this scene"},
                    BadLine{"wrong_argument", "invoke DemoCounter.Add many", "Add: argument 1 \"many\" has the wrong type"},
                    BadLine{"argument_far_out", "invoke DemoCounter.Add -2147483648",
                            "Add: argument 1 \"-2147483648\" is out of range (at most 10000000 either way)"},
                    BadLine{"unknown_key", "key home", "unknown key home (the game has a back key only)"},
                    BadLine{"resume_unpaused", "resume", "not paused"},
                    BadLine{"state_of_nobody", "state Nobody", "no manager Nobody in this scene"},
                    BadLine{"unclosed_quote", "tap \"Canvas/TapButton", "unclosed quote"},
                    BadLine{"rows_before_backend", "rows", "rows is not available yet: it comes with the embedded backend"},
                    BadLine{"ads_before_ads", "ads loaded", "ads is not available yet: it comes with the rewarded-video service"}),
    [](const testing::TestParamInfo<BadLine>& p) { return std::string(p.param.name); });

// Headless there is no sound device: `audio` says so, beside how many sounds the scene asked for,
// so a tester can tell the game is silent on purpose and its sounds are still asked for.
TEST(DriverCommands, AudioTellsWhereSoundGoesAndHowManySoundsWereAsked) {
    GameHarness game({BuildDemoScene});
    // Recorded by hand, so that the asked count is 1 without any play in the scene.
    game.scene().audio().Record({.source = "Canvas/Source", .clip = "coin"});
    const ScriptRun run = RunScript(game, "audio\naudio now\n");
    // audio takes no argument, so the second line is refused while the output of the first one
    // stays.
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], json::parse(R"({"audio":{"open":false,"device":"no audio device: headless","asked":1}})"));
}

TEST(DriverCommands, LaterLayersPlugTheirCommandsIn) {
    GameHarness game({BuildDemoScene});
    // What the handler returns is printed under the command's own name, and a ScriptError it
    // throws becomes the error text after the line number.
    game.driver().AddCommand("rows", [](const driver::ScriptLine& line) {
        if (!line.words.empty()) throw driver::ScriptError("rows takes no arguments");
        return nlohmann::ordered_json{{"item", {{"fish", 0}}}};
    });
    const ScriptRun run = RunScript(game, "rows\nrows now\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], json::parse(R"({"rows":{"item":{"fish":0}}})"));
    EXPECT_EQ(run.errors, "script line 2: rows takes no arguments\n");
}

TEST(DriverCommands, WaitsAddUpWithoutDrift) {
    GameHarness game({BuildDemoScene});  // 1/60 s steps of 16667 us
    for (int i = 0; i < 600; ++i) game.Advance(0.1);
    // 0.1 s is not a whole number of 16667 us steps, so the end may lie past 60 s, but by less
    // than one step. For example, 3600 steps come to 60001200 us.
    EXPECT_GE(engine::Time::timeMicros(), 60'000'000);
    EXPECT_LT(engine::Time::timeMicros(), 60'000'000 + 16'667);
    EXPECT_EQ(game.State("DemoCounter")["secondsPlayed"], 60);
}

TEST(DriverCommands, PausedAppRunsNoFramesButTheDeviceClockMoves) {
    GameHarness game({BuildDemoScene});
    game.Advance(1);
    const auto frames = engine::Time::frameCount();
    const auto clock = engine::DeviceClock::Now();
    const ScriptRun run = RunScript(game, "pause\nwait 3600\nresume\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The paused hour adds no frames; the 60 come from the wait of 1 second after resume.
    EXPECT_EQ(engine::Time::frameCount(), frames + 60);
    // The clock gains the full 3600 s of the pause plus 60 steps of 16667 us, which is 1000020 us
    // rather than an even second.
    EXPECT_EQ(engine::DeviceClock::Now(), clock + 3'600'000'000 + 60 * 16'667);
    // One second before the pause and one after it: the hour in between does not count as played.
    EXPECT_EQ(game.State("DemoCounter")["secondsPlayed"], 2);
    EXPECT_EQ(game.TapError("Canvas/TapButton"), "");
    EXPECT_EQ(RunScript(game, "pause\ntap Canvas/TapButton\n").errors, "script line 2: the app is paused: resume first\n");
}

TEST(DriverCommands, QuitRunsTheExitPathAndEndsTheScene) {
    GameHarness game({BuildDemoScene});
    const ScriptRun run = RunScript(game, "wait 0.5\nquit\nwait 1\n");
    // quit itself succeeds. The status is 1 because of the wait after it, which the ended app
    // refuses.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "script line 3: the app has quit\n");
    EXPECT_TRUE(game.engine().hasQuit());
}

// A scene with what the demo lacks: a name field, a key listener, and controls a player cannot
// use right now.
struct Keys : engine::Behaviour {
    int backPresses = 0;
    std::string nickname;
    void Update() override {
        // The key counts as down for a single frame, so one press followed by three frames still
        // adds 1.
        if (engine::Input::BackKeyDown()) ++backPresses;
    }
    // The names given here are the ones a script uses and sees: `state Keys` finds the manager and
    // prints these fields.
    void Register(engine::Registry& registry) override {
        auto& m = registry.Manager("Keys", *this);
        m.Field("backPresses", backPresses);
        m.Field("nickname", nickname);
    }
};

// The three buttons each refuse a tap for a different reason: Locked is not interactable, the
// image of Covered ignores raycasts, and Under sits on a canvas whose raycaster is off.
void BuildControls(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& keys = canvas.AddComponent<Keys>();
    // The blank in this name forces a script to put the path in quotes.
    auto& name = canvas.CreateChild("[Popup] Name");
    auto& field = name.CreateChild("Input Field").AddComponent<engine::InputField>();
    // The limit counts characters, not bytes: of the typed name, three syllables, the blank and
    // two more syllables are kept, and the third word is cut off.
    field.characterLimit = 6;
    // The listener holds a reference to the Keys component, which therefore has to live as long as
    // the field. Both belong to the Canvas tree.
    field.onEndEdit.AddListener([&keys](const std::string& text) { keys.nickname = text; });
    auto& locked = canvas.CreateChild("Locked").AddComponent<engine::Button>();
    locked.interactable = false;
    auto& covered = canvas.CreateChild("Covered");
    covered.AddComponent<engine::Image>().raycastTarget = false;
    covered.AddComponent<engine::Button>();

    auto& overlay = scene.CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>();
    overlay.AddComponent<engine::GraphicRaycaster>().SetEnabled(false);
    auto& hidden = overlay.CreateChild("Under");
    hidden.transform.sizeDelta = {200, 100};
    hidden.AddComponent<engine::Button>();
}

TEST(DriverCommands, TypeKeyAndControlsAPlayerCannotUse) {
    GameHarness game({BuildControls});
    const ScriptRun run = RunScript(game, R"(type "Canvas/[Popup] Name/Input Field" 고양이 밴드 만세
key back
frames 3
state Keys
)");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.lines[0], json::parse(R"({"state":{"Keys":{"backPresses":1,"nickname":"고양이 밴드"}}})"));
    // TapError gives the reason a tap was refused, or an empty string when the tap went through.
    EXPECT_EQ(game.TapError("Canvas/Locked"), "Canvas/Locked is not interactable");
    EXPECT_EQ(game.TapError("Canvas/Covered"), "Canvas/Covered does not take taps");
    EXPECT_EQ(game.TapError("Overlay/Under"), "Overlay/Under is on a canvas that takes no taps now");
    const std::string tree = driver::SceneTreeText(game.scene());
    EXPECT_NE(tree.find("      Input Field  [InputField]  (type)\n"), std::string::npos) << tree;
}

TEST(DriverCommands, TapPutsTheTouchOnTheControl) {
    GameHarness game({BuildDemoScene});
    game.Tap("Canvas/TapButton");
    // The button is 420 x 160 at (0, 250) from the centre of the 1080 x 1920 canvas.
    EXPECT_EQ(engine::Input::touchPosition(), (engine::Vector2{540, 1210}));
}

}  // namespace

// `click` presses where the player's pointer would, through the window's hit-testing: a control
// that something else is drawn over cannot be clicked, though `tap` still reaches it by path.
TEST(DriverCommands, ClickPressesOnlyAControlThatIsOnTopAtItsCentre) {
    GameHarness game({BuildDemoScene});
    const auto taps = [&game] { return game.State("DemoCounter")["count"].get<int>(); };
    game.Click("Canvas/TapButton");
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(engine::Input::touchPosition(), (engine::Vector2{540, 1210}));

    // A picture over the button: one that takes taps swallows the press, one that lets taps
    // through does not.
    struct Cover {
        const char* name;
        bool takesTaps;
    };
    const Cover covers[] = {{"Picture", true}, {"PictureLettingTapsThrough", false}};
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        engine::GameObject& over = game.Find("Canvas")->CreateChild(cover.name);
        over.transform.sizeDelta = {600, 300};
        // Centred on the button and larger than its 420 x 160, so the press at the button's centre
        // falls on the picture.
        over.SetAnchoredPosition({0, 250});
        over.AddComponent<engine::Image>().raycastTarget = cover.takesTaps;
        // The count carries over from the earlier presses, so each pass compares with its own
        // starting value.
        const int before = taps();
        const std::string error = game.ClickError("Canvas/TapButton");
        if (!cover.takesTaps) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(taps(), before + 1);
        } else {
            // The picture stops the press but has no button of its own, so nothing receives it.
            EXPECT_EQ(error, "Canvas/TapButton is not where a press at (540, 1210) lands: nothing takes it there");
            EXPECT_EQ(taps(), before);
            game.Tap("Canvas/TapButton");  // by path, as a script that needs no pointer
            EXPECT_EQ(taps(), before + 1);
        }
        // If the first picture stayed active, it would still swallow the press in the second pass.
        over.SetActive(false);
    }
    game.Find("Canvas/TapButton")->SetActive(false);
    // An inactive target is reported as such, not with the message about where the press lands.
    EXPECT_EQ(game.ClickError("Canvas/TapButton"), "Canvas/TapButton is not active");
}
