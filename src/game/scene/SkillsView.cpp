// The two skills on the main street (their icons, timers and cooldown marks) and the skill
// popup that starts one or resets its cooldown.
#include <functional>
#include <string>

#include "game/economy/CatManager.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/ParticleSystem.h"

using namespace scenekit;

// Builds the two icons first and the popup after them, leaving pointers to the parts in
// CatManager's fields. The button actions hold `skills` by reference, so the CatManager has to
// outlive these buttons.
void BuildSkills(const MainSceneRoots& roots, const GameManagers& m) {
    CatManager& skills = *m.catManager;
    engine::GameObject& row = Rect(roots.main, "Skills", {-400, 420}, {240, 360});
    // Fever stands at y 90 and takes skill sprite 0; AutoClick at -90 takes sprite 2. The child
    // names given here are the ones the Find calls below look up, so a rename has to be made in
    // both places.
    const auto icon = [&](const char* name, float y, std::function<void()> open) -> engine::GameObject& {
        engine::Button& button =
            Control(row, name, {0, y}, {160, 160}, Sprite("skill", y > 0 ? 0 : 2), std::move(open));
        engine::GameObject& obj = button.gameObject();
        Picture(obj, "TimeImage", {0, 0}, {160, 160}, Sprite("ui", 6));
        // The time left, on a dark pill over the icon's foot: readable in any of the rules'
        // colours, and inside the icon's own place, clear of the next icon.
        engine::Text& time = Label(obj, "TimeText", {0, -56}, {136, 44}, "", theme::kSmallFont);
        // The pill shares the label's object, so switching that one object shows or hides words
        // and pill together. At y -56 and 44 tall it spans -78 to -34, within the icon's 80 either
        // way.
        engine::Image& pill = time.gameObject().AddComponent<engine::Image>();
        pill.sprite = theme::kNoticeBar;
        pill.raycastTarget = false;
        Hidden(time.gameObject());
        // This mark and the time label are already switched off when Find fetches them below, so
        // the lookup has to reach inactive children.
        Hidden(Picture(obj, "Cooltime", {60, 60}, {50, 50}, Sprite("icon", 2)).gameObject());
        return obj;
    };
    engine::GameObject& fever = icon("Fever", 90, [&skills] { skills.AcitveFeverPopup(); });
    skills.feverIcon = fever.GetComponent<engine::Image>();
    skills.feverTimeImage = fever.Find("TimeImage")->GetComponent<engine::Image>();
    skills.feverTimeText = fever.Find("TimeText")->GetComponent<engine::Text>();
    // Fever's mark goes in first and AutoClick's second, so index 0 is fever and 1 is auto click.
    skills.cooltimeIcon.push_back(fever.Find("Cooltime"));
    auto& feverParticle = fever.CreateChild("Particle").AddComponent<engine::ParticleSystem>();
    // Stays still until something plays it, then repeats until stopped.
    feverParticle.playOnAwake = false;
    feverParticle.loop = true;
    skills.feverTimeParticle = &feverParticle;

    engine::GameObject& autoClick = icon("AutoClick", -90, [&skills] { skills.AcitveAutoClickPopup(); });
    skills.autoclickIcon = autoClick.GetComponent<engine::Image>();
    skills.AutoClickTimeImage = autoClick.Find("TimeImage")->GetComponent<engine::Image>();
    skills.AutoClickTimeText = autoClick.Find("TimeText")->GetComponent<engine::Text>();
    skills.cooltimeIcon.push_back(autoClick.Find("Cooltime"));
    // Hangs from the main screen rather than the icon row, so its position counts from the
    // screen's centre.
    skills.AutoClickCatFoot = &Picture(roots.main, "AutoClickCatFoot", {0, -100}, {300, 300}, Sprite("icon", 3));
    Hidden(skills.AutoClickCatFoot->gameObject());

    // The skill popup: the start button's rule lives with the skills.
    engine::GameObject& popup = Popup(roots.popups, "RemainingTimePopup", {860, 900});
    skills.RemainingTimePopup = &popup;
    skills.skillExplainText = &Label(popup, "Explain", {0, 140}, {760, 160});
    skills.popupRemainingTime = &Label(popup, "RemainingTime", {0, -10}, {500, 80});
    // The pictures land at x -120 and 120; being 180 wide, they leave 60 between them.
    for (int i = 0; i < 2; ++i)
        skills.popupSkillImage.push_back(
            &Picture(popup, "SkillImage" + std::to_string(i), Grid::Row({-120, 330}, 240).At(i), {180, 180}));
    for (int i = 0; i < 4; ++i) skills.popupSkillSprite.push_back(Sprite("skill", i));
    // Made as a picture with a button added, because the field keeps the Image; the reset button
    // below gets its Image back from Control's object instead.
    skills.skillAdButton = &Picture(popup, "StartButton", {-180, -300}, {300, 120}, theme::kButton);
    skills.skillAdButton->gameObject().AddComponent<engine::Button>().onClick.AddListener(
        [&skills] { skills.StartSelectedSkill(); });
    Picture(skills.skillAdButton->gameObject(), "Icon", {-90, 0}, {80, 80}, theme::kVideoIcon);
    Caption(skills.skillAdButton->gameObject(), "시작", {40, 0});
    skills.InitializeButton = Control(popup, "ResetButton", {180, -300}, {300, 120}, theme::kButton,
                                      [&skills] { skills.InitializeTimeRemaining(false); })
                                  .gameObject()
                                  .GetComponent<engine::Image>();
    Picture(skills.InitializeButton->gameObject(), "Icon", {-90, 0}, {80, 80}, theme::kFishIcon);
    Caption(skills.InitializeButton->gameObject(), "초기화", {40, 0});
    // Closing goes through CatManager instead of switching the popup off here.
    CloseButton(popup, [&skills] { skills.InactiveRemainingTimePopup(); });
}
