// The donation gauge over the street, its level effects, the coin piles and the band's notes.
#include <string>

#include "game/cats/UIManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Slider.h"

using namespace scenekit;

void BuildGauge(const MainSceneRoots& roots, const GameManagers& m) {
    GoldManager& gold = *m.goldManager;
    GaugeManager& gauge = *m.gaugeManager;
    // Across the street between the skills on the left and the window buttons on the right.
    constexpr engine::Vector2 kSize{620, 48};
    engine::Slider& slider = Bar(roots.main, "Gauge", {20, 560}, kSize, theme::kFill);
    slider.SetMaxValue(45);
    slider.onValueChanged.AddListener([&gold](float) { gold.CheckSliderIsMax(); });
    gold.donationBoxSlider = &slider;
    engine::GameObject& bar = slider.gameObject();
    gold.donationBoxSliderFill2 = bar.Find("Background")->GetComponent<engine::Image>();
    gold.donationBoxSliderFill = bar.Find("Fill")->GetComponent<engine::Image>();
    // The top-reached mark on the track's right end; the multiplier under the track, clear of the
    // incomes above it.
    gold.donationBoxSliderCoin =
        &Hidden(Picture(bar, "Coin", {kSize.x / 2, 0}, {80, 80}, theme::kGoldIcon).gameObject());
    gauge.bonusGold = &Label(bar, "BonusText", {0, -56}, {300, 60});
    gauge.bonusGold->color = engine::Color::White();
    Hidden(gauge.bonusGold->gameObject());
    gauge.normalGauge = theme::kFill;
    gauge.rainbowGauge = Sprite("ui", 5);

    engine::GameObject& effects = Rect(roots.main, "GaugeEffects", {0, 560}, {1080, 200});
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& effect = Hidden(
            Picture(effects, "Effect" + std::to_string(i), {0, 0}, {1080, 200}, Sprite("effect", i)).gameObject());
        gauge.gaugeEffect.push_back(&effect);
        gauge.gaugeEffectAnim.push_back(&effect.AddComponent<engine::Animator>());
    }

    engine::GameObject& moneys = roots.street.CreateChild("Moneys");
    const Grid pileRow = Grid::Row({-1.5f, -1.2f}, 1.5f);
    for (int i = 0; i < 3; ++i)
        m.uIManager->moneys.push_back(&Hidden(
            Figure(moneys, "Pile" + std::to_string(i), {pileRow.At(i).x, pileRow.At(i).y, 0}, Sprite("coins", i)).gameObject()));

    // Notes rise from the lead cat (0) and from each stage slot (1..6).
    engine::GameObject& notes = roots.band.CreateChild("MusicNotes");
    for (int i = 0; i < 7; ++i) {
        auto& particles = notes.CreateChild("Note" + std::to_string(i)).AddComponent<engine::ParticleSystem>();
        particles.playOnAwake = false;
        particles.sprite = Sprite("effect", 10);
        gauge.musicNotes.push_back(&particles);
    }
}
