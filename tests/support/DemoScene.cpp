/*
 * Builds a small demo screen with a tap counter, a volume slider, a play-time label and a notice
 * that fades away. BuildDemoScene creates the visible objects first and then hands pointers to
 * them to two behaviours, DemoCounter and DemoNotice. Their Awake methods use those pointers to
 * attach listeners, so the wiring has to be finished before Awake runs. After that, taps and
 * slider moves change the behaviours' fields and labels, and Register offers the same fields,
 * objects and operations by name through the engine's registry.
 */
#include "support/DemoScene.h"

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace {

using engine::Routine;

// Counts taps and seconds played; the slider sets the effects volume, kept on the device.
class DemoCounter : public engine::Behaviour {
public:
    int count = 0;
    int secondsPlayed = 0;
    // A tenth of the slider's value, so the slider's 0 to 10 becomes 0 to 1.
    float volume = 0.5f;
    // This and the pointers below belong to the scene. BuildDemoScene sets them, and Awake uses
    // them without checking for null.
    engine::Text* countText = nullptr;
    engine::Text* volumeText = nullptr;
    engine::Text* playTimeText = nullptr;
    engine::Button* tapButton = nullptr;
    engine::Slider* volumeSlider = nullptr;

    // Taps and the registered "Add" operation both come through here, which keeps the number and
    // its label in step.
    void Add(int amount) {
        count += amount;
        countText->text = "탭: " + std::to_string(count);
    }

    // Reads the slider instead of taking the new value as an argument: at 7 the volume becomes
    // 0.7, the label shows 7 and 0.7 is stored.
    void ChangeVolume() {
        volume = volumeSlider->value() * 0.1f;
        ShowVolume();
        engine::LocalSettings::SetFloat("SfxVolume", volume);
    }

    void ShowVolume() { volumeText->text = "볼륨: " + std::to_string(static_cast<int>(volumeSlider->value())); }

protected:
    void Awake() override {
        tapButton->onClick.AddListener([this] { Add(1); });
        // On a device with nothing stored the volume is 0.5, which puts the slider at 5.
        volume = engine::LocalSettings::GetFloat("SfxVolume", 0.5f);
        // Set without notifying, and before the listener below is added, so that loading the saved
        // volume does not save it again. The label is therefore refreshed by hand on the next
        // line.
        volumeSlider->SetValueWithoutNotify(volume * 10);
        ShowVolume();
        volumeSlider->onValueChanged.AddListener([this](float) { ChangeVolume(); });
        InvokeRepeating("CountSecond", 1, 1, [this] {
            ++secondsPlayed;
            playTimeText->text = std::to_string(secondsPlayed) + "초";
        });
    }

    // The strings are the names by which the registry's users reach these members, so renaming one
    // changes what they must ask for.
    void Register(engine::Registry& registry) override {
        auto& m = registry.Manager("DemoCounter", *this);
        m.Op("Add", [this](int amount) { Add(amount); });
        m.Field("count", count);
        m.Field("secondsPlayed", secondsPlayed);
        m.Field("volume", volume);
        m.Object("tapButton", tapButton);
        m.Object("volumeSlider", volumeSlider);
        m.Object("countText", countText);
    }
};

// Shows a short notice that fades out by its animation and hides itself once invisible.
class DemoNotice : public engine::Behaviour {
public:
    int shownCount = 0;
    engine::GameObject* notice = nullptr;
    engine::Text* noticeText = nullptr;
    engine::Button* noticeButton = nullptr;

    // Can be called while an earlier notice is still fading: the text is replaced, the fade starts
    // over and the count goes up again.
    void Show(const std::string& text) {
        ++shownCount;
        noticeText->text = text;
        notice->SetActive(false);  // a new notice restarts the fade from fully visible
        notice->SetActive(true);
        // Ends the watcher of the previous notice, so that one watcher at most is waiting to hide
        // the panel.
        StopRoutine("HideWhenFaded");
        StartRoutine("HideWhenFaded", HideWhenFaded(notice));
    }

protected:
    void Awake() override {
        noticeButton->onClick.AddListener([this] { Show("고양이들이 인사해요!"); });
    }

    void Register(engine::Registry& registry) override {
        auto& m = registry.Manager("DemoNotice", *this);
        m.Op("Show", [this](std::string text) { Show(text); });
        m.Field("shownCount", shownCount);
        m.Object("notice", notice);
        m.Object("noticeButton", noticeButton);
    }

private:
    // Static and given the panel by value, so the suspended routine keeps its own copy of the
    // pointer and needs nothing from the behaviour.
    static Routine HideWhenFaded(engine::GameObject* panel) {
        // Gives the restarted animation time to set alpha again. A value near 0 left over from the
        // last fade could otherwise end the wait below at once and hide the new notice.
        co_await engine::Wait(0.1f);
        // Compares with a small threshold, as an animated float need not land exactly on 0.
        co_await engine::WaitUntil([panel] { return panel->GetComponent<engine::Image>()->color.a <= 0.01f; });
        panel->SetActive(false);
    }
};

// Returns the text component so that the caller can recolour it or wire it to a behaviour; the
// object itself stays with its parent.
engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                       engine::Vector2 at) {
    auto& obj = parent.CreateChild(name);
    obj.transform.sizeDelta = {800, 100};
    obj.SetAnchoredPosition(at);
    auto& label = obj.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = 56;
    return label;
}

// The caption is a child at offset 0, 0, so it moves together with the button.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          engine::Vector2 at) {
    auto& obj = parent.CreateChild(name);
    obj.transform.sizeDelta = {420, 160};
    obj.SetAnchoredPosition(at);
    obj.AddComponent<engine::Image>().sprite = {"ui", 0};
    auto& button = obj.AddComponent<engine::Button>();
    AddLabel(obj, "Label", label, {0, 0}).color = engine::Color::White();
    return button;
}

}  // namespace

// Keeps references to objects and components while adding more of them, so it relies on the engine
// not moving existing ones. The managers come last because they need the addresses of what was
// built before.
void BuildDemoScene(engine::Scene& scene) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform.localPosition = {0, 0, -10};
    cameraObject.AddComponent<engine::Camera>().orthographicSize = 9.6f;

    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>().sortingLayerName = "UI";
    canvasObject.AddComponent<engine::GraphicRaycaster>();

    AddLabel(canvasObject, "Title", "Pawstreet 엔진 데모", {0, 700});
    // The starting text has to match the format that Add writes, since nothing refreshes this
    // label before the first tap.
    auto& countText = AddLabel(canvasObject, "CountText", "탭: 0", {0, 450});
    auto& tapButton = AddButton(canvasObject, "TapButton", "탭!", {0, 250});

    auto& sliderObject = canvasObject.CreateChild("VolumeSlider");
    sliderObject.transform.sizeDelta = {800, 60};
    sliderObject.SetAnchoredPosition({0, 0});
    auto& fill = sliderObject.CreateChild("Fill");
    // Both horizontal anchors are 0 and the size is 0, so the bar starts with no width, while the
    // vertical anchors 0 and 1 stretch it over the slider's full height.
    fill.transform.anchorMin = {0, 0};
    fill.transform.anchorMax = {0, 1};
    fill.transform.sizeDelta = {0, 0};
    fill.AddComponent<engine::Image>().color = {1, 0.36f, 0.145f, 1};
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    // The limit fits the factor of ten in DemoCounter: a stored volume of 1.0 is shown as 10. With
    // whole numbers, the volume moves in steps of 0.1.
    slider.SetMaxValue(10);
    slider.wholeNumbers = true;
    slider.fillRect = &fill;
    // Left empty because DemoCounter fills it in during Awake, once the stored volume is known.
    auto& volumeText = AddLabel(canvasObject, "VolumeText", "", {0, -120});

    auto& noticeButton = AddButton(canvasObject, "NoticeButton", "알림", {0, -350});
    auto& playTime = AddLabel(canvasObject, "PlayTime", "0초", {0, -800});

    auto& notice = canvasObject.CreateChild("Notice");
    notice.transform.sizeDelta = {900, 200};
    notice.SetAnchoredPosition({0, -600});
    notice.AddComponent<engine::Image>().color = {0, 0, 0, 1};
    auto& fade = notice.AddComponent<engine::Animator>();
    // The keys hold alpha at 1 for the first half second and bring it to 0 at 1.5 seconds. Ending
    // near 0 is required, as HideWhenFaded waits for that value.
    fade.AddState({"Fade", 1.5f, false, {{engine::AnimatedProperty::Alpha, {{0, 1}, {0.5f, 1}, {1.5f, 0}}}}});
    auto& noticeText = AddLabel(notice, "Text", "", {0, 0});
    noticeText.color = engine::Color::White();
    // Hidden until Show activates it.
    notice.SetActive(false);

    auto& managers = scene.CreateObject("Managers");
    auto& counter = managers.CreateChild("DemoCounter").AddComponent<DemoCounter>();
    counter.countText = &countText;
    counter.volumeText = &volumeText;
    counter.playTimeText = &playTime;
    counter.tapButton = &tapButton;
    counter.volumeSlider = &slider;

    // Placed under Managers and not on the notice, which is inactive from the start and is
    // switched off again after each fade.
    auto& noticeManager = managers.CreateChild("DemoNotice").AddComponent<DemoNotice>();
    noticeManager.notice = &notice;
    noticeManager.noticeText = &noticeText;
    noticeManager.noticeButton = &noticeButton;
}
