#include <string>

#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/economy/CatManager.h"
#include "game/economy/CoinMove.h"
#include "game/economy/CoinMoveManager.h"
#include "game/economy/Coupon.h"
#include "game/economy/FishManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/Rating.h"
#include "game/economy/Share.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/CutScene.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/InputField.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"

using namespace scenekit;

namespace {

constexpr int kToolItems = 31;  // items per busking tool kind
constexpr int kMaps = 10;
constexpr int kCats = 100;

// A balance on the main screen: a pill with the currency's icon at its left end and the amount.
engine::Text& BalancePill(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                          engine::SpriteId icon) {
    engine::Image& pill = Picture(parent, std::move(name), position, size, theme::kPanel);
    pill.color = theme::kHudBacking;
    pill.raycastTarget = false;
    const float side = size.y - 12;
    Picture(pill.gameObject(), "Icon", {-size.x / 2 + side / 2 + 6, 0}, {side, side}, std::move(icon)).raycastTarget =
        false;
    engine::Text& amount = Label(pill.gameObject(), "Amount", {side / 2, 0}, {size.x - side - 30, size.y - 10});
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

void BuildStageAndBalances(const MainSceneRoots& roots, const GameManagers& m) {
    GoldManager& gold = *m.goldManager;
    // The street itself is the button a player taps most; it appears once the gold is loaded.
    engine::GameObject& stageTap = Hidden(Stretch(roots.main, "StageTap"));
    stageTap.AddComponent<engine::Image>().color = engine::Color::Clear();
    stageTap.AddComponent<engine::Button>().onClick.AddListener([&gold] { gold.ClickAddGoldPerClick(); });
    gold.backGroundGoldClick = &stageTap;

    engine::GameObject& balances = Rect(roots.main, "Balances", {-265, 850}, {520, 190});
    gold.goldText = &BalancePill(balances, "Gold", {0, 48}, {500, 84}, theme::kGoldIcon);
    gold.goldText->text = "0원";
    m.fishManager->fishText = &BalancePill(balances, "Fish", {0, -48}, {500, 84}, theme::kFishIcon);
    m.fishManager->fishText->text = "0";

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

void BuildGauge(const MainSceneRoots& roots, const GameManagers& m) {
    GoldManager& gold = *m.goldManager;
    GaugeManager& gauge = *m.gaugeManager;
    engine::Slider& slider = Bar(roots.main, "Gauge", {0, 560}, {900, 48}, theme::kFill);
    slider.SetMaxValue(45);
    slider.onValueChanged.AddListener([&gold](float) { gold.CheckSliderIsMax(); });
    gold.donationBoxSlider = &slider;
    engine::GameObject& bar = slider.gameObject();
    gold.donationBoxSliderFill2 = bar.Find("Background")->GetComponent<engine::Image>();
    gold.donationBoxSliderFill = bar.Find("Fill")->GetComponent<engine::Image>();
    gold.donationBoxSliderCoin = &Hidden(Picture(bar, "Coin", {470, 0}, {80, 80}, theme::kGoldIcon).gameObject());
    gauge.bonusGold = &Label(bar, "BonusText", {0, 60}, {300, 60});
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

void BuildSkills(const MainSceneRoots& roots, const GameManagers& m) {
    CatManager& skills = *m.catManager;
    engine::GameObject& row = Rect(roots.main, "Skills", {-400, 420}, {240, 360});
    const auto icon = [&](const char* name, float y, std::function<void()> open) -> engine::GameObject& {
        engine::Button& button =
            Control(row, name, {0, y}, {160, 160}, Sprite("skill", y > 0 ? 0 : 2), std::move(open));
        engine::GameObject& obj = button.gameObject();
        Picture(obj, "TimeImage", {0, 0}, {160, 160}, Sprite("ui", 6));
        Hidden(Label(obj, "TimeText", {0, -100}, {200, 50}).gameObject());
        Hidden(Picture(obj, "Cooltime", {60, 60}, {50, 50}, Sprite("icon", 2)).gameObject());
        return obj;
    };
    engine::GameObject& fever = icon("Fever", 90, [&skills] { skills.AcitveFeverPopup(); });
    skills.feverIcon = fever.GetComponent<engine::Image>();
    skills.feverTimeImage = fever.Find("TimeImage")->GetComponent<engine::Image>();
    skills.feverTimeText = fever.Find("TimeText")->GetComponent<engine::Text>();
    skills.cooltimeIcon.push_back(fever.Find("Cooltime"));
    auto& feverParticle = fever.CreateChild("Particle").AddComponent<engine::ParticleSystem>();
    feverParticle.playOnAwake = false;
    feverParticle.loop = true;
    skills.feverTimeParticle = &feverParticle;

    engine::GameObject& autoClick = icon("AutoClick", -90, [&skills] { skills.AcitveAutoClickPopup(); });
    skills.autoclickIcon = autoClick.GetComponent<engine::Image>();
    skills.AutoClickTimeImage = autoClick.Find("TimeImage")->GetComponent<engine::Image>();
    skills.AutoClickTimeText = autoClick.Find("TimeText")->GetComponent<engine::Text>();
    skills.cooltimeIcon.push_back(autoClick.Find("Cooltime"));
    skills.AutoClickCatFoot = &Picture(roots.main, "AutoClickCatFoot", {0, -100}, {300, 300}, Sprite("icon", 3));
    Hidden(skills.AutoClickCatFoot->gameObject());

    // The skill popup: the start button's rule lives with the skills.
    engine::GameObject& popup = Popup(roots.popups, "RemainingTimePopup", {860, 900});
    skills.RemainingTimePopup = &popup;
    skills.skillExplainText = &Label(popup, "Explain", {0, 140}, {760, 160});
    skills.popupRemainingTime = &Label(popup, "RemainingTime", {0, -10}, {500, 80});
    for (int i = 0; i < 2; ++i)
        skills.popupSkillImage.push_back(
            &Picture(popup, "SkillImage" + std::to_string(i), Grid::Row({-120, 330}, 240).At(i), {180, 180}));
    for (int i = 0; i < 4; ++i) skills.popupSkillSprite.push_back(Sprite("skill", i));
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
    CloseButton(popup, [&skills] { skills.InactiveRemainingTimePopup(); });

    // The manager panel: the two skills' upgrades.
    engine::GameObject& panel = roots.managerPanel;
    engine::GameObject& feverRow = Rect(panel, "Fever", {0, 400}, {1000, 300});
    skills.FeverLevel = &Label(feverRow, "Level", {-350, 80}, {250, 60});
    skills.upgradeNextLevelContent = &Label(feverRow, "NextLevel", {0, 0}, {600, 60});
    skills.feverUpgradeButton = Control(feverRow, "UpgradeButton", {330, -60}, {280, 110}, theme::kButton,
                                        [&skills] { skills.UpgradeFeverTime(); })
                                    .gameObject()
                                    .GetComponent<engine::Image>();
    skills.FeverUpgradeNeedFish = &Label(skills.feverUpgradeButton->gameObject(), "NeedFish", {20, 0}, {200, 60});
    engine::GameObject& autoRow = Rect(panel, "AutoClick", {0, 0}, {1000, 300});
    skills.autoClickLevelText = &Label(autoRow, "Level", {-350, 80}, {250, 60});
    skills.upgradeAutoClcikText = &Label(autoRow, "Duration", {0, 40}, {600, 60});
    skills.autoClickNextText = &Label(autoRow, "NextLevel", {0, -30}, {600, 60});
    skills.autoClickUpgradeButton = Control(autoRow, "UpgradeButton", {330, -60}, {280, 110}, theme::kButton,
                                            [&skills] { skills.UpgradeAutoClick(); })
                                        .gameObject()
                                        .GetComponent<engine::Image>();
    skills.autoClickUpgradeNeedFish =
        &Label(skills.autoClickUpgradeButton->gameObject(), "NeedFish", {20, 0}, {200, 60});
}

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
        engine::GameObject& item =
            Picture(items, "Item" + std::to_string(i), {0, 0}, {1000, 88}, theme::kListCell).gameObject();
        Place(item, Anchor::Top, Grid::Column({0, -2}, 92).At(i), {1000, 88});
        Picture(item, "Icon", {-420, 0}, {80, 80}, Sprite(list.sheet, i));
        list.level.push_back(&Label(item, "Level", {-250, 18}, {240, 48}, "미획득"));
        list.content.push_back(&Label(item, "Content", {-190, -20}, {360, 44}, "-", theme::kSmallFont));
        engine::Button& upgrade =
            Control(item, "UpgradeButton", {340, 0}, {260, 76}, theme::kButton, [fn = list.upgrade, i] { fn(i); });
        list.priceButton.push_back(upgrade.gameObject().GetComponent<engine::Image>());
        engine::Text& price = Label(upgrade.gameObject(), "Price", {25, 0}, {195, 60}, "", 30);
        Picture(price.gameObject(), "Coin", {-120, 0}, {40, 40}, theme::kGoldIcon);
        list.price.push_back(&price);
        list.inUse.push_back(
            TextButton(item, "UseButton", {120, 0}, {150, 76}, "사용", [fn = list.choose, i] { fn(i); })
                .gameObject()
                .GetComponent<engine::Image>());
        // Room for "사용 중" too, which the tool rules show on the item in use.
        list.inUse.back()->gameObject().Find("Caption")->GetComponent<engine::Text>()->fontSize = theme::kSmallFont - 2;
        engine::GameObject& lock = Picture(item, "Lock", {0, 0}, {1000, 88}, theme::kLock).gameObject();
        // What opens the row, on a plate that hides the row's own texts beneath the cover.
        engine::Image& plate = Picture(lock, "Plate", {-30, 0}, {640, 66}, theme::kPanel);
        plate.color = theme::kLockPlate;
        Label(plate.gameObject(), "Caption", {0, 0}, {600, 56}, "새 지역을 열면 쓸 수 있어요", theme::kSmallFont).color =
            engine::Color::White();
        list.lock.push_back(&lock);
    }
    return items;
}

void BuildBuskingTools(const MainSceneRoots& roots, const GameManagers& m) {
    UpgradeManager& tools = *m.upgradeManager;
    engine::GameObject& panel = roots.buskingToolPanel;
    engine::GameObject& tabs = Rect(panel, "Tabs", {0, 720}, {1080, 120});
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

    engine::GameObject& view = Rect(panel, "ScrollView", {0, -60}, {1040, 1400});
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

void BuildMaps(const MainSceneRoots& roots, const GameManagers& m) {
    MapManager& maps = *m.mapManager;
    engine::GameObject& streets = roots.street.CreateChild("Maps");
    for (int n = 1; n <= kMaps; ++n) {
        engine::GameObject& map =
            Figure(streets, "Map" + std::to_string(n), {0, 0, 5}, Sprite("map", n - 1)).gameObject();
        map.SetActive(n == 1);
        maps.maps.push_back(&map);
        maps.mapSprite.push_back(Sprite("mapPicture", n - 1));
    }
    // Under the band's name and balances, so that neither covers the other.
    maps.CurrentMapName = &Label(roots.main, "CurrentMapName", {265, 720}, {500, 56}, "", theme::kSmallFont);
    maps.CurrentMapName->color = engine::Color::White();
    maps.mapNeedSprite = {theme::kFishIcon, theme::kGoldIcon};
    maps.MapLocationSprites = {Sprite("ui", 12), Sprite("ui", 13)};

    // The world map; the back key closes it through the map manager, recognising it by name. It
    // closes as the menu panels do: the trigger "Close" slides it out to the left, and the menu
    // rules switch it off once it has passed x = -1250. Shown again, it starts over in place.
    engine::GameObject& worldMap = Popup(roots.popups, "[Popup] Map", {1080, 1700});
    worldMap.AddComponent<engine::Animator>();  // the menu views give it the panels' slide
    m.uIManager->mapPopUp = &worldMap;
    engine::GameObject& pins = Rect(worldMap, "Pins", {0, 0}, {1080, 1700});
    engine::GameObject& locations = Rect(worldMap, "Locations", {0, 0}, {1080, 1700});
    const Grid pinGrid{{-380, 450}, {190, 400}, 5};
    for (int n = 1; n <= kMaps; ++n) {
        const engine::Vector2 at = pinGrid.At(n - 1);
        engine::GameObject& pin =
            Control(pins, "Pin" + std::to_string(n), at, {160, 160}, Sprite("ui", 14), [&maps, n] {
                maps.ActiveMapSettingPopup(n);
            }).gameObject();
        // Every pin is on the map, a street not yet reached under its lock: tapped, it tells
        // what opens it. The first street is open from the start.
        maps.MapPopups.push_back(&pin);
        engine::Image& lock = Picture(pin, "Lock", {0, 0}, {160, 160}, theme::kLock);
        lock.raycastTarget = false;
        lock.gameObject().SetActive(n > 1);
        maps.Locks.push_back(&lock.gameObject());
        maps.chatTails.push_back(&Hidden(Picture(pin, "ChatTail", {0, 100}, {60, 40}, Sprite("ui", 15)).gameObject()));
        maps.locationNames.push_back(&Label(pin, "Name", {0, -110}, {240, 50}));
        maps.MapLocations.push_back(&Picture(locations, "Location" + std::to_string(n), {at.x, at.y + 120}, {60, 60},
                                             maps.MapLocationSprites[0]));
    }
    CloseButton(worldMap, [&maps] { maps.CloseMapUI(); });

    // A map not yet open: what it brings and what it costs.
    engine::GameObject& info = Popup(roots.popups, "MapInfoPopup", {612, 843.25f});
    MapInfo& mapInfo = maps.mapInfo;
    mapInfo.mapInfoPopupRectTr = &info;
    mapInfo.mapInfoTitle = &Label(info, "Title", {0, 350}, {560, 70});
    mapInfo.mapImage = &Picture(info, "Image", {0, 170}, {560, 260});
    mapInfo.ContentTexts = {&Label(info, "Content0", {0, 0}, {560, 50}, "고양이 배치 +2"),
                            &Label(info, "Content1", {0, -55}, {560, 50})};
    engine::GameObject& icons = Rect(info, "ToolIcons", {0, -160}, {560, 120});
    for (int i = 0; i < 9; ++i)
        mapInfo.buskingToolIcons.push_back(
            &Picture(icons, "Icon" + std::to_string(i), Grid::Row({-240, 0}, 60).At(i), {56, 56}));
    engine::Button& buy =
        Control(info, "Button", {0, -330}, {400, 110}, theme::kButton, [&maps] { maps.PurchaseMap(); });
    mapInfo.buttonImage = buy.gameObject().GetComponent<engine::Image>();
    Picture(buy.gameObject(), "LockMark", {-150, 0}, {60, 60}, theme::kLock);
    engine::GameObject& price = Rect(buy.gameObject(), "Price", {0, 0}, {360, 80});
    mapInfo.mapNeedAmout = &Label(price, "Amount", {30, 0}, {280, 70});
    mapInfo.mapNeedAmoutImage = &Picture(price, "Icon", {-150, 0}, {56, 56});
    mapInfo.buttonText = &Label(buy.gameObject(), "Label", {0, 0}, {380, 70});
    CloseButton(info, [&info] { info.SetActive(false); });

    // An open map: travel there, or watch its story again.
    engine::GameObject& setting = Popup(roots.popups, "MapSettingPopup", {612, 800});
    maps.mapSettingPopup = &setting;
    maps.mapImage = &Picture(setting, "Image", {0, 170}, {560, 260});
    maps.mapSettingMapName = &Label(setting, "Name", {0, 350}, {560, 70});
    maps.mapSettingMapContent = &Label(setting, "Content", {0, -60}, {560, 160});
    maps.replayIcon = &Control(setting, "ReplayIcon", {220, 170}, {90, 90}, Sprite("icon", 5), [cut = m.cutScene] {
                           cut->ActiveCutScenePopup();
                       }).gameObject();
    TextButton(setting, "Button", {0, -300}, {400, 110}, "이동하기", [&maps] { maps.PurchaseMap(); });
    CloseButton(setting, [&setting] { setting.SetActive(false); });

    Control(roots.popupButtons, "Map", {0, 380}, {140, 140}, Sprite("icon", 6),
            [ui = m.uIManager] { ui->ActiveMapPopup(); });
}

void BuildSoundDesk(const MainSceneRoots& roots, const GameManagers& m) {
    SoundManger& sound = *m.soundManger;
    engine::GameObject& desk = *roots.managers.Find("SoundManger");
    const auto source = [&desk](std::string name) {
        return &desk.CreateChild(std::move(name)).AddComponent<engine::AudioSource>();
    };
    sound.backGroundSound = source("Music");
    sound.backGroundSound->loop = true;
    for (int n = 1; n <= kMaps; ++n) sound.backGroundSoundSource.push_back("music/map" + std::to_string(n));
    for (int i = 0; i < 3; ++i) sound.coinSound.push_back(source("Coin" + std::to_string(i)));
    for (int s = 0; s < 6; ++s) sound.catSoundSources.push_back(source("CatVoice" + std::to_string(s)));
    for (int c = 0; c < kCats; ++c) sound.catsound.push_back("cat/" + std::to_string(c));
    sound.catSoundSource = source("CatVoice");
    sound.vocalCatSound = source("VocalCat");
    sound.menuButtonSound = source("MenuButton");
    sound.waitingRoomButtonSound = source("WaitingRoomButton");
    sound.donationBoxFullGetSound = source("FullGet");
    sound.quitSound = source("Quit");
    sound.introRankingSound = source("IntroRanking");
    sound.sfxAudioSource = source("Sfx");
    for (const char* clip : {"sfx/fever", "sfx/newCat", "sfx/boxOpen", "sfx/equipmentBox", "sfx/shop"})
        sound.sfxClips.push_back(clip);
    for (engine::AudioSource* each : sound.coinSound) each->clip = "sfx/coin";
    sound.vocalCatSound->clip = "cat/0";
    sound.menuButtonSound->clip = "sfx/menuButton";
    sound.waitingRoomButtonSound->clip = "sfx/waitingRoomButton";
    sound.donationBoxFullGetSound->clip = "sfx/fullGet";
    sound.quitSound->clip = "sfx/quit";
    sound.introRankingSound->clip = "sfx/introRanking";

    // The options screen's two volume controls, 0 to 10.
    engine::GameObject& options = roots.settingPopup;
    const auto volume = [&options](const char* name, float y, std::function<void()> changed) {
        engine::Slider& slider = Bar(options, name, {120, y}, {520, 40}, theme::kFill);
        AddHandle(slider, {64, 64});
        slider.SetMaxValue(10);
        slider.onValueChanged.AddListener([changed = std::move(changed)](float) { changed(); });
        return &slider;
    };
    sound.backGoundSoundSlider = volume("BGVolume", 450, [&sound] { sound.ChangeBGSoundVolume(); });
    sound.sfxSoundSlider = volume("SfxVolume", 350, [&sound] { sound.ChangeSfxSoundVolume(); });
}

// The developer's test gold: a button on the options screen of a debug build whose device
// settings hold "DeveloperTools" = "True". A release build never has it; there the action is
// only reached through the driver (invoke GoldManager.AddTestGold).
void BuildDeveloperTools([[maybe_unused]] const MainSceneRoots& roots, [[maybe_unused]] const GameManagers& m) {
#ifndef NDEBUG
    if (engine::LocalSettings::GetString("DeveloperTools") != "True") return;
    TextButton(roots.settingPopup, "TestGoldButton", {0, -170}, {300, 100}, "테스트 골드",
            [gold = m.goldManager] { gold->AddTestGold(); });
#endif
}

void BuildOptionsAndRewards(const MainSceneRoots& roots, const GameManagers& m) {
    // Coupons: the field sits in a popup of its own, opened from the options screen.
    Coupon& coupon = *m.coupon;
    engine::GameObject& couponPopup = Popup(roots.popups, "CouponPopup", {800, 500});
    engine::GameObject& field = Picture(couponPopup, "CouponInput", {0, 60}, {640, 100}, theme::kInputField).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    input.textComponent = &Label(field, "Text", {0, 0}, {600, 90});
    coupon.couponInputField = &input;
    coupon.warningText = &Label(couponPopup, "WarningText", {0, -40}, {700, 60});
    TextButton(couponPopup, "ConfirmButton", {0, -160}, {300, 100}, "확인", [&coupon] { coupon.CheckCoupon(); });
    CloseButton(couponPopup, [&couponPopup] { couponPopup.SetActive(false); });
    TextButton(roots.settingPopup, "CouponButton", {-200, -300}, {300, 100}, "쿠폰",
            [&couponPopup] { couponPopup.SetActive(true); });
    TextButton(roots.settingPopup, "ShareButton", {200, -300}, {300, 100}, "공유하기",
            [share = m.share] { share->ShareURL(); });
    BuildDeveloperTools(roots, m);

    // The offline reward, claimed plain or doubled by a video.
    engine::GameObject& offline = Popup(roots.popups, "OffLineRewardPopUp", {860, 700});
    m.uIManager->offLineRewardPopUp = &offline;
    m.uIManager->offLineRewardPopUp_TEXT = &Label(offline, "Text", {0, 80}, {760, 120});
    TextButton(offline, "NormalButton", {-200, -220}, {320, 110}, "받기",
            [gold = m.goldManager] { gold->GetNormalOfflineReward(); });
    TextButton(offline, "AdButton", {200, -220}, {320, 110}, "광고 보고 2배",
            [ads = m.ads] { ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::OffLineReward)); },
            theme::kVideoIcon);

    // The rating prompt's two answers and the feedback form.
    Rating& rating = *m.rating;
    engine::GameObject& answers = Hidden(Rect(roots.overlay, "RatingButtons", {0, -300}, {900, 120}));
    for (int i = 0; i < 2; ++i) {
        const bool yes = i == 1;
        engine::Button& answer = Control(answers, yes ? "Yes" : "No", {yes ? 220.0f : -220.0f, 0}, {400, 110},
                                         theme::kButton, [&rating, yes] { rating.ChoiseFun(yes); });
        rating.ratingButtonTexts.push_back(&Label(answer.gameObject(), "Text", {0, 0}, {380, 100}));
    }
    engine::GameObject& opinion = Popup(roots.popups, "OpinionPopup", {860, 900});
    rating.opinionPopup = &opinion;
    engine::GameObject& opinionField =
        Picture(opinion, "OpinionInput", {0, 80}, {760, 500}, theme::kInputField).gameObject();
    auto& opinionInput = opinionField.AddComponent<engine::InputField>();
    opinionInput.textComponent = &Label(opinionField, "Text", {0, 0}, {720, 460});
    rating.opinionText = &opinionInput;
    TextButton(opinion, "SendButton", {0, -330}, {300, 100}, "보내기", [&rating] { rating.SendOpinion(); });
}

void BuildCoins(const MainSceneRoots& roots, const GameManagers& m) {
    engine::GameObject& coins = roots.street.CreateChild("Coins");
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& coin =
            Hidden(Figure(coins, "Coin" + std::to_string(i), {0, 0, 0}, theme::kGoldIcon, "UI").gameObject());
        coin.AddComponent<CoinMove>();
        m.coinMoveManager->coins.push_back(&coin);
    }
}

}  // namespace

void BuildEconomyViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildStageAndBalances(roots, managers);
    BuildGauge(roots, managers);
    BuildSkills(roots, managers);
    BuildBuskingTools(roots, managers);
    BuildMaps(roots, managers);
    BuildSoundDesk(roots, managers);
    BuildOptionsAndRewards(roots, managers);
    BuildCoins(roots, managers);
}
