// The main street's readings: the stage's tap area, the balances, the three incomes, the gold
// that floats up from a tap, and the coins that fly to the balance.
#include <string>

#include "game/economy/CoinMove.h"
#include "game/economy/CoinMoveManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;

namespace {

// A balance on the main screen: a pill with the currency's icon at its left end and the amount.
engine::Text& BalancePill(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                          engine::SpriteId icon, std::string amountText) {
    engine::Image& pill = Picture(parent, std::move(name), position, size, theme::kPanel);
    pill.color = theme::kHudBacking;
    pill.raycastTarget = false;
    const float side = size.y - 12;
    Picture(pill.gameObject(), "Icon", {-size.x / 2 + side / 2 + 6, 0}, {side, side}, std::move(icon)).raycastTarget =
        false;
    engine::Text& amount = Label(pill.gameObject(), "Amount", {side / 2, 0}, {size.x - side - 30, size.y - 10},
                                  std::move(amountText));
    amount.color = engine::Color::White();
    return amount;
}

// A floating text fades out by itself each time it is shown; the gold rules wait for the fade.
void FadeOnShow(engine::Text& text) {
    auto& animator = text.gameObject().AddComponent<engine::Animator>();
    animator.AddState({.name = "Fade",
                       .length = 0.8f,
                       .curves = {{engine::AnimatedProperty::Alpha, {{0, 1}, {0.8f, 0}}}}});
}

}  // namespace

void BuildHud(const MainSceneRoots& roots, const GameManagers& m) {
    GoldManager& gold = *m.goldManager;
    // The street itself is the button a player taps most; it appears once the gold is loaded.
    engine::GameObject& stageTap = Hidden(Stretch(roots.main, "StageTap"));
    stageTap.AddComponent<engine::Image>().color = engine::Color::Clear();
    stageTap.AddComponent<engine::Button>().onClick.AddListener([&gold] { gold.ClickAddGoldPerClick(); });
    gold.backGroundGoldClick = &stageTap;

    engine::GameObject& balances = Rect(roots.main, "Balances", {-265, 850}, {520, 190});
    gold.goldText = &BalancePill(balances, "Gold", {0, 48}, {500, 84}, theme::kGoldIcon, "0원");
    m.fishManager->fishText = &BalancePill(balances, "Fish", {0, -48}, {500, 84}, theme::kFishIcon, "0");

    // The three incomes, each with what it is per: a tap, a second, a spectator.
    engine::GameObject& rates = Picture(roots.main, "Rates", {-300, 672}, {440, 156}, theme::kPanel).gameObject();
    rates.GetComponent<engine::Image>()->color = theme::kHudBacking;
    rates.GetComponent<engine::Image>()->raycastTarget = false;
    const auto rate = [&rates](const char* name, float y, const char* per) {
        engine::Text& value = Label(rates, name, {70, y}, {280, 50}, "", theme::kSmallFont);
        value.alignment = engine::TextAnchor::MiddleLeft;
        value.color = engine::Color::White();
        engine::Text& caption = Label(value.gameObject(), "Caption", {-220, 0}, {150, 50}, per, theme::kSmallFont);
        caption.alignment = engine::TextAnchor::MiddleRight;
        caption.color = theme::kHudCaption;
        return &value;
    };
    gold.goldAmountPerClick_Text = rate("PerClick", 48, "터치당");
    gold.goldAmountPerSecond_Text = rate("PerSecond", 0, "초당");
    gold.goldAmountSpectator_Text = rate("Spectator", -48, "관객당");

    engine::GameObject& floating = Rect(roots.main, "FloatingGold", {0, 0}, {1080, 800});
    for (int i = 0; i < 5; ++i) {
        engine::Text& tap = Label(floating, "Tap" + std::to_string(i), {2, 240}, {500, 80});
        tap.color = engine::Color::White();
        FadeOnShow(tap);
        Hidden(tap.gameObject());
        gold.goldAmountPerClick_Fade.push_back(&tap);
    }
    gold.goldAmountPerSecond_Fade_Text = &Label(floating, "PerSecond", {0, 320}, {500, 80});
    FadeOnShow(*gold.goldAmountPerSecond_Fade_Text);
    Hidden(gold.goldAmountPerSecond_Fade_Text->gameObject());
}

void BuildFlyingCoins(const MainSceneRoots& roots, const GameManagers& m) {
    engine::GameObject& coins = roots.street.CreateChild("Coins");
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& coin =
            Hidden(Figure(coins, "Coin" + std::to_string(i), {0, 0, 0}, theme::kGoldIcon, "UI").gameObject());
        coin.AddComponent<CoinMove>();
        m.coinMoveManager->coins.push_back(&coin);
    }
}
