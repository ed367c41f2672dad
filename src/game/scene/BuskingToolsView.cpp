// The busking tools' panel (three tabs, a list of 31 items each) and the tools the band uses,
// drawn on the street.
#include <functional>
#include <string>
#include <vector>

#include "game/economy/UpgradeManager.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ScrollRect.h"

using namespace scenekit;

namespace {

constexpr int kToolItems = 31;  // items per busking tool kind

// One list of busking-tool items: level, content, the price button (its price text's first child is
// the coin icon), the lock cover and the "in use" button.
struct ToolList {
    const char* name;
    const char* sheet;
    std::vector<engine::Text*>& level;
    std::vector<engine::Text*>& content;
    std::vector<engine::Text*>& price;
    std::vector<engine::Image*>& priceButton;
    std::vector<engine::GameObject*>& lock;
    std::vector<engine::Image*>& inUse;
    std::function<void(int)> upgrade;
    std::function<void(int)> choose;
};

engine::GameObject& BuildToolList(engine::GameObject& content, const ToolList& list) {
    // The list hangs from the top of the view, its rows from the top of the list: the tool rules
    // move its bottom edge as items open and keep its top where it is.
    engine::GameObject& items = Place(content.CreateChild(list.name), Anchor::Top, {0, 0}, {1000, kToolItems * 92.0f});
    for (int i = 0; i < kToolItems; ++i) {
        // Hidden until the tool rules show it: every open item, and the first locked ones after.
        engine::GameObject& item =
            Hidden(Picture(items, "Item" + std::to_string(i), {0, 0}, {1000, 88}, theme::kListCell).gameObject());
        Place(item, Anchor::Top, Grid::Column({0, -2}, 92).At(i), {1000, 88});
        Picture(item, "Icon", {-440, 0}, {80, 80}, Sprite(list.sheet, i));
        // The level over what the item gives, both from the left, beside the icon.
        engine::Text& level = Label(item, "Level", {-250, 20}, {280, 40}, "미획득", theme::kSmallFont + 2);
        level.alignment = engine::TextAnchor::MiddleLeft;
        level.color = theme::kInk;
        list.level.push_back(&level);
        engine::Text& gives = Label(item, "Content", {-250, -22}, {280, 40}, "-", theme::kSmallFont - 4);
        gives.alignment = engine::TextAnchor::MiddleLeft;
        list.content.push_back(&gives);
        engine::Button& upgrade =
            Control(item, "UpgradeButton", {340, 0}, {260, 76}, theme::kButton, [fn = list.upgrade, i] { fn(i); });
        list.priceButton.push_back(upgrade.gameObject().GetComponent<engine::Image>());
        // The coin stands at the button's left end, the price in the rest of it (the rules centre
        // "MAX" on the whole button once the coin goes).
        engine::Text& price = Label(upgrade.gameObject(), "Price", {28, 0}, {188, 60}, "", 30);
        price.color = theme::kInk;
        Picture(price.gameObject(), "Coin", {-126, 0}, {40, 40}, theme::kGoldIcon).raycastTarget = false;
        list.price.push_back(&price);
        engine::Button& use = TextButton(item, "UseButton", {120, 0}, {150, 76}, "사용", [fn = list.choose, i] { fn(i); });
        // Room for "사용 중" too, which the tool rules show on the item in use.
        CaptionOf(use).fontSize = theme::kSmallFont - 2;
        list.inUse.push_back(use.gameObject().GetComponent<engine::Image>());
        // A locked row is a cover of its own that hides the row beneath: it shows the item's
        // shadow and says only what opens it.
        engine::Image& cover = Picture(item, "Lock", {0, 0}, {1000, 88}, theme::kListCell);
        cover.color = theme::kLockedCell;
        engine::GameObject& lock = cover.gameObject();
        engine::Image& plate = Picture(lock, "Plate", {50, 0}, {760, 66}, theme::kPanel);
        plate.color = theme::kLockPlate;
        Label(plate.gameObject(), "Caption", {30, 0}, {660, 56}, "새 지역을 열면 쓸 수 있어요", theme::kSmallFont).color =
            engine::Color::White();
        Picture(plate.gameObject(), "Padlock", {-340, 0}, {52, 52}, theme::kPadlock);
        Picture(lock, "Shadow", {-440, 0}, {80, 80}, Sprite(list.sheet, i)).color = theme::kLockedShadow;
        list.lock.push_back(&lock);
    }
    return items;
}

}  // namespace

void BuildBuskingTools(const MainSceneRoots& roots, const GameManagers& m) {
    UpgradeManager& tools = *m.upgradeManager;
    engine::GameObject& panel = roots.buskingToolPanel;
    // The tabs along the panel's top, the list under them down to its foot.
    const float top = panel.transform.sizeDelta.y / 2;
    engine::GameObject& tabs = Rect(panel, "Tabs", {0, top - 80}, {1080, 120});
    // Two tab images per kind (1 microphones, 2 stages, 3 donation boxes), lit together: the tab
    // with its caption, and the kind's picture over its left end.
    constexpr const char* kCaptions[] = {"마이크", "무대", "후원함"};
    constexpr const char* kIcons[] = {"micIcon", "stage", "donationBox"};
    for (int i = 0; i < 6; ++i) {
        const int kind = i / 2 + 1;
        // The row leaves the panel's top-right corner to the menu's close button.
        const float x = -370.0f + 320 * (kind - 1);
        const bool face = i % 2 == 0;
        engine::Button& tab = Control(tabs, "Tab" + std::to_string(i), face ? engine::Vector2{x, 0} : engine::Vector2{x - 100, 0},
                                      face ? engine::Vector2{300, 110} : engine::Vector2{90, 90},
                                      face ? theme::kLitTab : Sprite(kIcons[kind - 1], 0),
                                      [&tools, kind] { tools.OnBuskingToolButton(kind); });
        if (face) Caption(tab.gameObject(), kCaptions[kind - 1], {45, 0});
        if (kind != 1) tab.gameObject().GetComponent<engine::Image>()->color = theme::kTabOff;  // microphones first
        tools.buskingToolButton.push_back(tab.gameObject().GetComponent<engine::Image>());
    }

    const float listHeight = 2 * top - 180;
    engine::GameObject& view = Rect(panel, "ScrollView", {0, top - 160 - listHeight / 2}, {1040, listHeight});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.viewport = &view;
    tools.buskingToolScrollRect = &scroll;
    const auto upgrade = [&tools](auto fn) { return [&tools, fn](int i) { (tools.*fn)(i); }; };
    tools.buskingToolLayouts = {
        &BuildToolList(view, {"Microphones", "mic", tools.mikeLevelText, tools.mikeContentText, tools.mikeNeedGoldText,
                              tools.mikeNeedGoldButton, tools.mikeLock, tools.micButtonImage,
                              upgrade(&UpgradeManager::ClickUpgradePerClick), upgrade(&UpgradeManager::ChangeMic)}),
        &BuildToolList(view, {"Stages", "stage", tools.stageLevelText, tools.stageContentText, tools.stageNeedGoldText,
                              tools.stageNeedGoldButton, tools.stageLock, tools.stageButtonImage,
                              upgrade(&UpgradeManager::ClickUpgradeStage), upgrade(&UpgradeManager::ChangeStage)}),
        &BuildToolList(view, {"DonationBoxes", "donationBox", tools.donationBoxLevelText, tools.donationBoxContentText,
                              tools.donationBoxNeedGoldText, tools.donationBoxNeedGoldButton, tools.donationBoxLock,
                              tools.donationBoxButtonImage, upgrade(&UpgradeManager::ClickUpgradeSpectatorGold),
                              upgrade(&UpgradeManager::ChangeDonationBox)}),
    };
    // The tutorial leads the player to the first microphone's upgrade and scrolls this list.
    m.tutorial->mikeUpgrade = tools.mikeNeedGoldButton[0]->gameObject().GetComponent<engine::Button>();
    m.typeEffect->buskingToolScrollRect = &scroll;
    scroll.content = tools.buskingToolLayouts[0];
    tools.buskingToolLayouts[1]->SetActive(false);
    tools.buskingToolLayouts[2]->SetActive(false);

    for (int i = 0; i < kToolItems; ++i) {
        tools.catMics.push_back(Sprite("mic", i));
        tools.catStages.push_back(Sprite("stage", i));
        tools.donationBoxs.push_back(Sprite("donationBox", i));
        tools.micIcons.push_back(Sprite("micIcon", i));
    }
    // What the band uses, drawn on the street.
    engine::GameObject& band = roots.band;
    // The stage stretches under the whole row of cats, who stand on its top, and ends inside the
    // street's view: a picture cut at the view's edge would be scaled anew in every redrawn part.
    tools.catStage = &Figure(band, "Stage", {0.19f, -1.75f, 0}, Sprite("stage", 0), "Default");
    tools.catStage->gameObject().transform.localScale = {2.75f, 1.0f, 1};
    tools.catStage->sortingOrder = 1;  // over the street's picture, under the spectators walking by
    tools.catMic = &Figure(band, "Mic", {0.448f, 1.285f, 0}, Sprite("mic", 0), "BackCat0");
    // The box stands at the front of the stage, under the row of cats, by the lead cat's feet:
    // the tool rules place and scale it within its spot. Taps there go through it.
    engine::GameObject& boxSpot = Rect(roots.main, "DonationBoxSpot", {-30, -240}, {100, 100});
    // A picture of the street: drawn with it, over the stage and under the band and the interface.
    engine::Canvas& boxLayer = boxSpot.AddComponent<engine::Canvas>();
    boxLayer.overrideSorting = true;
    boxLayer.sortingLayerName = "Default";
    boxLayer.sortingOrder = 2;
    tools.donationBox = &Picture(boxSpot, "DonationBox", {-43.8f, -25}, {60, 60}, Sprite("donationBox", 0));
    tools.donationBox->raycastTarget = false;
    auto& particle = band.CreateChild("ChangeToolParticle").AddComponent<engine::ParticleSystem>();
    particle.playOnAwake = false;
    tools.ChangeToolParticle = &particle;
}
