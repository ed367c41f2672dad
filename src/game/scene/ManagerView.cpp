// The manager's panel in the bottom menu: the two skills' upgrades, bought with fish.
#include <functional>
#include <string>

#include "game/economy/CatManager.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"

using namespace scenekit;

namespace {

// The texts of a card, all from the left of its column beside the skill's picture.
engine::Text& CardLine(engine::GameObject& card, std::string name, engine::Vector2 position, float width, int fontSize,
                       engine::Color color) {
    engine::Text& text = Label(card, std::move(name), position, {width, fontSize + 16.0f}, "", fontSize);
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.color = color;
    return text;
}

// One skill's card: its picture and name, its level, what it does now and what the next level
// gives; the upgrade button at the foot of the card, with its price in fish. The rules fill the
// level, the lines and the price.
struct SkillCard {
    engine::GameObject& card;
    engine::Text& level;
    engine::Image& button;
    engine::Text& price;
};

SkillCard BuildSkillCard(engine::GameObject& panel, const char* name, float y, const char* skillName,
                         engine::SpriteId picture, std::function<void()> upgrade) {
    engine::Image& cell = Picture(panel, name, {0, y}, {1000, 360}, theme::kListCell);
    cell.raycastTarget = false;
    engine::GameObject& card = cell.gameObject();
    engine::Text& level = CardLine(card, "Level", {135, 120}, 210, 44, theme::kInk);
    engine::Button& button = Control(card, "UpgradeButton", {330, -100}, {280, 120}, theme::kButton, std::move(upgrade));
    engine::Text& price = Label(button.gameObject(), "NeedFish", {35, 0}, {160, 70}, "", 44);
    price.color = theme::kInk;
    Picture(button.gameObject(), "Icon", {-85, 0}, {70, 70}, theme::kFishIcon).raycastTarget = false;
    Picture(card, "Icon", {-370, 20}, {220, 220}, std::move(picture)).raycastTarget = false;
    CardLine(card, "Name", {-110, 120}, 260, 52, theme::kInk).text = skillName;
    return {card, level, *button.gameObject().GetComponent<engine::Image>(), price};
}

}  // namespace

void BuildManagerPanel(const MainSceneRoots& roots, const GameManagers& m) {
    CatManager& skills = *m.catManager;
    engine::GameObject& panel = roots.managerPanel;

    SkillCard fever = BuildSkillCard(panel, "Fever", 330, "열창타임", Sprite("skill", 0),
                                     [&skills] { skills.UpgradeFeverTime(); });
    skills.FeverLevel = &fever.level;
    skills.upgradeNextLevelContent = &CardLine(fever.card, "NextLevel", {120, -10}, 720, 34, theme::kWarningInk);
    skills.feverUpgradeButton = &fever.button;
    skills.FeverUpgradeNeedFish = &fever.price;
    CardLine(fever.card, "Summary", {120, 45}, 720, 34, theme::kMutedInk).text = "30초 동안 터치 골드가 늘어나요";

    SkillCard autoClick = BuildSkillCard(panel, "AutoClick", -50, "냥냥모드", Sprite("skill", 2),
                                         [&skills] { skills.UpgradeAutoClick(); });
    skills.autoClickLevelText = &autoClick.level;
    skills.upgradeAutoClcikText = &CardLine(autoClick.card, "Duration", {120, 45}, 720, 34, theme::kMutedInk);
    skills.autoClickNextText = &CardLine(autoClick.card, "NextLevel", {120, -10}, 720, 34, theme::kWarningInk);
    skills.autoClickUpgradeButton = &autoClick.button;
    skills.autoClickUpgradeNeedFish = &autoClick.price;

    // The manager itself, at the panel's foot, with how the skills are used.
    Title(panel, "매니저");
    Label(panel, "Hint", {0, 560}, {960, 50}, "생선으로 밴드의 스킬을 키워 줘요", 34).color = theme::kMutedInk;
    Picture(panel, "Manager", {330, -440}, {300, 300}, Sprite("manager", 0)).raycastTarget = false;
    engine::Text& tip = Label(panel, "Tip", {-170, -440}, {640, 130}, "스킬은 거리 왼쪽의\n아이콘을 눌러서 써요", 40);
    tip.color = theme::kInk;
}
