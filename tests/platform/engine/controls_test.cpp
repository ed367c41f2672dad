/*
 * Drives the UI controls from code and checks their values, the events they fire and the objects
 * they move or show. The Controls fixture supplies one bare object, and each test adds the
 * component it needs and wires up its parts. Most effects are checked straight after the call,
 * without running a frame. Two tests stand apart from the fixture: one for events changed while
 * they run, one for the layout group.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/Button.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/SceneFixture.h"

namespace {

using enginetest::TestEngine;

struct Controls : testing::Test {
    engine::GameObject* obj = nullptr;
    // Runs while the fixture is being constructed, so obj has to be declared above it or its null
    // initialiser would come afterwards.
    TestEngine run{[this](engine::Scene& s) { obj = &s.CreateObject("Control"); }};
};

// A gauge that climbs a level when full: from inside its own change handler it raises the
// maximum and drops the value to 0.3, which fires the handler again before the outer call ends.
TEST_F(Controls, SliderChangeReenteredFromItsOwnHandler) {
    auto& slider = obj->AddComponent<engine::Slider>();
    // Set before the listener is added, so it leaves no entry in seen.
    slider.SetMaxValue(45);
    int level = 1;
    std::vector<std::pair<float, int>> seen;  // value read from the slider, level at that time
    slider.onValueChanged.AddListener([&](float) {
        // Reads the slider instead of the argument, to show that the new value is already stored
        // when the handler runs.
        seen.emplace_back(slider.value(), level);
        if (slider.value() == slider.maxValue() && level == 1) {
            // Raised before the nested SetValue, so the nested entry is recorded with level 2.
            level = 2;
            slider.SetMaxValue(50);
            slider.SetValue(0.3f);
            seen.emplace_back(-1, level);  // the outer call goes on after the nested one
        }
    });
    slider.SetValue(44);
    slider.SetValue(44);  // same value: nothing fires
    slider.SetValue(99);  // clamped to the maximum
    // 44 is recorded once, and 99 arrives as 45. That meets the maximum, so the nested call
    // records 0.3 at level 2 before the outer handler adds its -1.
    EXPECT_EQ(seen, (std::vector<std::pair<float, int>>{{44, 1}, {45, 1}, {0.3f, 2}, {-1, 2}}));
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    EXPECT_EQ(slider.maxValue(), 50);
}

TEST_F(Controls, SliderBoundsClampAndMoveTheFill) {
    auto& fill = obj->CreateChild("Fill");
    auto& slider = obj->AddComponent<engine::Slider>();
    slider.fillRect = &fill;
    slider.SetMaxValue(10);
    int fired = 0;
    slider.onValueChanged.AddListener([&](float) { ++fired; });
    slider.SetValue(8);
    // The fill's right anchor is the value's share of the range: 8 / 10 = 0.8.
    EXPECT_FLOAT_EQ(fill.transform.anchorMax.x, 0.8f);
    slider.SetMaxValue(4);  // the value follows the new maximum and says so
    EXPECT_EQ(slider.value(), 4);
    // One call for 8 and one for the drop to 4 forced by the smaller maximum.
    EXPECT_EQ(fired, 2);
    slider.SetValueWithoutNotify(1);
    EXPECT_EQ(fired, 2);
    // Below the range, so it is clamped to the lower bound of 0.
    slider.SetValue(-5);
    EXPECT_EQ(slider.value(), 0);
}

// A knob on a 400-wide track rides to the value's share of it, keeping its own offset.
TEST_F(Controls, SliderHandleFollowsTheValueAlongTheTrack) {
    obj->AddComponent<engine::Canvas>();
    auto& track = obj->CreateChild("Track");
    track.transform.sizeDelta = {400, 40};
    auto& knob = track.CreateChild("Handle");
    knob.transform.sizeDelta = {40, 40};
    // Both x anchors start together at the left end, so the handle keeps its own width as it moves
    // along.
    knob.transform.anchorMin.x = knob.transform.anchorMax.x = 0;
    knob.SetAnchoredPosition({0, 5});
    auto& slider = track.AddComponent<engine::Slider>();
    slider.handleRect = &knob;
    slider.SetMaxValue(10);
    // Positions are measured from the track's centre, so 8 of 10 gives 0.8 * 400 - 200 = 120, and
    // the ends lie at 200 and -200. Zero comes last, which makes it a real change from 10.
    for (const auto& [value, x] : {std::pair{8.0f, 120.0f}, std::pair{10.0f, 200.0f}, std::pair{0.0f, -200.0f}}) {
        slider.SetValue(value);
        EXPECT_FLOAT_EQ(knob.transform.localPosition.x, x) << value;
        EXPECT_FLOAT_EQ(knob.AnchoredPosition().y, 5) << value;
    }
}

TEST_F(Controls, ToggleFiresOnChangesAndShowsItsMark) {
    auto& mark = obj->CreateChild("Checkmark");
    mark.SetActive(false);
    auto& toggle = obj->AddComponent<engine::Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.Click());
    // The click has already turned it on, so this changes nothing and adds no entry to seen.
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.activeSelf());
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    // interactable blocks clicks but not changes made from code, so this still fires and hides the
    // mark.
    toggle.SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mark.activeSelf());
}

TEST_F(Controls, ButtonClicksOnlyWhenActiveAndInteractable) {
    auto& button = obj->AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Click reports whether the press got through, and the count at the end confirms that the two
    // refused presses did not reach the listener.
    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    obj->SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, InputFieldCutsToCharactersNotBytes) {
    auto& label = obj->CreateChild("Text").AddComponent<engine::Text>();
    auto& placeholder = obj->CreateChild("Placeholder");
    auto& field = obj->AddComponent<engine::InputField>();
    field.textComponent = &label;
    field.placeholder = &placeholder;
    // Each of these Hangul syllables takes three bytes in UTF-8, so a limit counted in bytes would
    // cut inside the second one. Counted in characters it keeps four of the six typed, 12 bytes in
    // all.
    field.characterLimit = 4;
    std::vector<std::string> events;
    field.onSelect.AddListener([&](const std::string& t) { events.push_back("select:" + t); });
    field.onValueChanged.AddListener([&](const std::string& t) { events.push_back("change:" + t); });
    field.onEndEdit.AddListener([&](const std::string& t) { events.push_back("end:" + t); });

    // One call to Type goes through a whole edit: the field is selected, the text changes once,
    // already cut to the limit, and the edit ends.
    EXPECT_TRUE(field.Type("고양이밴드짱"));
    EXPECT_EQ(field.text(), "고양이밴");
    EXPECT_EQ(label.text, "고양이밴");
    EXPECT_FALSE(placeholder.activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"select:", "change:고양이밴", "end:고양이밴"}));
    field.SetText("");
    EXPECT_TRUE(placeholder.activeSelf());
}

TEST(EventReentry, ListenersAddedOrRemovedWhileRunning) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Invoke(0) reaches this listener first, which adds a third one and then calls the event again
    // with 1. That nested call runs all three to the end before the outer call moves on to its
    // second listener.
    event.AddListener([&](int depth) {
        calls.push_back("first:" + std::to_string(depth));
        if (depth == 0) {
            event.AddListener([&](int d) { calls.push_back("late:" + std::to_string(d)); });
            event.Invoke(1);
        }
    });
    event.AddListener([&](int depth) {
        calls.push_back("second:" + std::to_string(depth));
        // Clears the list while the outer call is still going through it; the later Invoke(2) then
        // finds nobody to call.
        if (depth == 0) event.RemoveAllListeners();
    });
    event.Invoke(0);
    // The nested call saw the listener added before it; the outer one did not.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:0", "first:1", "second:1", "late:1", "second:0"}));
    EXPECT_EQ(event.listenerCount(), 0u);
    event.Invoke(2);
    EXPECT_EQ(calls.size(), 5u);
}

TEST(LayoutGroup, StacksActiveChildrenFromTheTop) {
    std::vector<engine::GameObject*> lines;
    engine::VerticalLayoutGroup* group = nullptr;
    TestEngine run([&](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& box = canvas.CreateChild("Lines");
        box.transform.sizeDelta = {600, 1000};
        group = &box.AddComponent<engine::VerticalLayoutGroup>();
        group->padding.top = 10;
        group->spacing = 5;
        for (int i = 0; i < 3; ++i) {
            auto& line = box.CreateChild("Line" + std::to_string(i));
            line.transform.sizeDelta = {200, 100};
            lines.push_back(&line);
        }
    });
    // No frame runs between hiding the line and the checks, so the positions must be up to date as
    // soon as the calls return.
    lines[1]->SetActive(false);
    group->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Centres across; the hidden line takes no room. Anchored from the box's top left corner.
    EXPECT_EQ(lines[0]->AnchoredPosition(), (engine::Vector2{300, -60}));
    EXPECT_EQ(lines[2]->AnchoredPosition(), (engine::Vector2{300, -165}));
}

}  // namespace
