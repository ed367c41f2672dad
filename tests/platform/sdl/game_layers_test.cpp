#include "platform/engine/Camera.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/Screenshots.h"
#include "platform/sdl/SoftwareCanvas.h"

#include "GameOnScreen.h"
#include "game/cats/CatCaching.h"
#include "game/cats/MenuButton.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/progress/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace sdl {
namespace {

// The game as the window shows it: pictures of the whole canvas, and clicks that land on what
// is drawn on top at a control's centre, as a player's would.
struct GameInWindow {
    GameInWindow() { g.FinishLoading(); }

    SDL_Surface* Picture() { return shots.Take(g.game.scene()); }

    // Refused (the test fails) when something else is drawn over the control's centre.
    void Click(const std::string& path) {
        g.game.Click(path);
        g.game.Advance(0.5);
    }

    GameOnScreen g;
    Screenshots shots;
};

// Mean brightness (0..255) and the spread of colour of a part of the picture; y from the top.
struct Tone {
    double brightness = 0;
    int distinctColours = 0;
};

Tone ToneOf(SDL_Surface* surface, SDL_Rect area) {
    double sum = 0;
    std::vector<Uint32> colours;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                                  y * surface->pitch + x * 4);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, surface->format, &r, &g, &b);
            sum += (r + g + b) / 3.0;
            if (colours.size() < 64 && std::find(colours.begin(), colours.end(), pixel) == colours.end()) colours.push_back(pixel);
        }
    return {sum / (area.w * area.h), static_cast<int>(colours.size())};
}

// The strip of street left of every popup.
constexpr SDL_Rect kStreetBeside{0, 300, 36, 1200};

// A popup dims the street behind it without hiding it, and closing it with its own button gives
// the main screen back as bright as it was.
TEST(GameLayersTest, APopupDimsTheStreetAndItsCloseButtonLiftsTheDim) {
    GameInWindow w;
    const Tone before = ToneOf(w.Picture(), kStreetBeside);
    ASSERT_GT(before.brightness, 60);
    const struct {
        const char* open;
        const char* close;
    } popups[] = {
        {"Canvas/Main/PopupButtons/Setting", "Canvas/Popups/SettingPopup/CloseButton"},
        {"Canvas/Main/PopupButtons/Ranking", "Canvas/Popups/RankingPopup/CloseButton"},
        {"Canvas/Main/PopupButtons/Mission", "Canvas/Popups/MissionPopup/CloseButton"},
        {"Canvas/Main/PopupButtons/Attendance", "Canvas/Popups/AttendancePopup/CloseButton"},
    };
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.open);
        w.Click(popup.open);
        const Tone dimmed = ToneOf(w.Picture(), kStreetBeside);
        EXPECT_GT(dimmed.brightness, before.brightness * 0.3);
        EXPECT_LT(dimmed.brightness, before.brightness * 0.7);
        EXPECT_GT(dimmed.distinctColours, 8) << "the street shows through in its colours";
        w.Click(popup.close);
        EXPECT_FALSE(w.g.Shown("Canvas/Popups/PopupBG"));
        EXPECT_NEAR(ToneOf(w.Picture(), kStreetBeside).brightness, before.brightness, before.brightness * 0.1);
        EXPECT_TRUE(w.g.m.uIManager->floatingObject.empty()) << "nothing is left for the back key";
    }
}

// A purchase's completion shows over the dim, and its button gives the screen back.
TEST(GameLayersTest, APurchasesCompletionClosesWithTheDim) {
    GameInWindow w;
    const Tone before = ToneOf(w.Picture(), kStreetBeside);
    w.g.m.fishManager->fish = 10'000;
    w.g.game.Click("Canvas/Menu/Bar/Shop");
    w.g.game.Click("Canvas/Menu/Panels/[Popup] Shop/Tabs/Tab1");
    w.g.game.Click("Canvas/Menu/Panels/[Popup] Shop/ScrollView/Content/Content1/Package0");
    w.g.game.Advance(0.5);
    ASSERT_TRUE(w.g.Shown("Canvas/Overlay/NormalPurchaseCompletionPopup"));
    ASSERT_TRUE(w.g.Shown("Canvas/Popups/PopupBG"));
    w.Click("Canvas/Overlay/NormalPurchaseCompletionPopup/ConfirmButton");
    EXPECT_FALSE(w.g.Shown("Canvas/Overlay/NormalPurchaseCompletionPopup"));
    EXPECT_FALSE(w.g.Shown("Canvas/Popups/PopupBG"));
    w.g.game.Click("Canvas/Menu/Panels/[Popup] Shop/CloseButton");
    w.g.game.Advance(1);
    EXPECT_NEAR(ToneOf(w.Picture(), kStreetBeside).brightness, before.brightness, before.brightness * 0.1);
}

// The dress-up screen opens without the dim of the popup it replaces, and its own buttons take
// clicks although it lies under the game's interface.
TEST(GameLayersTest, TheDressUpScreenIsUndimmedAndItsButtonsTakeClicks) {
    GameInWindow w;
    GameManagers& m = w.g.m;
    m.catCaching->holdingCostume = {0};
    m.catCaching->costumeMap["c0"] = {1, 1, 0};
    m.uIManager->isWear = true;
    m.uIManager->MoveCostumeToUi(0);
    ASSERT_TRUE(w.g.Shown("Canvas/Popups/EquipmentSetting"));
    w.Click("Canvas/Popups/EquipmentSetting/WearButton");
    ASSERT_TRUE(w.g.Shown("DressUp"));
    EXPECT_FALSE(w.g.Shown("Canvas/Popups/PopupBG"));
    for (const char* control : {"DressUp/Canvas/ConfirmButton", "DressUp/Canvas/CancelButton", "DressUp/Canvas/CloseButton"}) {
        SCOPED_TRACE(control);
        int clicks = 0;
        w.g.game.Find(control)->GetComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        w.Click(control);
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_FALSE(w.g.Shown("DressUp"));
    EXPECT_FALSE(w.g.Shown("Canvas/Popups/PopupBG"));
}

// The drawn cat stands in the box result, drawn with the popup over the street.
TEST(GameLayersTest, ABoxResultShowsTheDrawnCatsFigure) {
    GameInWindow w;
    w.g.m.goldManager->AddTestGold();
    w.g.m.uIManager->popUp->SetActive(false);
    w.g.game.Click("Canvas/Menu/Bar/Shop");
    w.g.game.Click("Canvas/Menu/Panels/[Popup] Shop/ScrollView/Content/Content0/NormalBox");
    w.g.game.Advance(5);
    ASSERT_TRUE(w.g.Shown("Canvas/Popups/BoxResultPopup"));
    engine::GameObject* figure = nullptr;
    engine::GameObject& result = *w.g.game.Find("Canvas/Popups/BoxResultPopup");
    for (int i = 0; i < result.childCount(); ++i)
        if (result.GetChild(i)->GetComponent<engine::SpriteRenderer>() != nullptr) figure = result.GetChild(i);
    ASSERT_NE(figure, nullptr) << "the cat's figure is moved into the result";
    const std::vector<Uint8> withCat = Pixels(w.Picture());
    figure->SetActive(false);
    const std::vector<Uint8> without = Pixels(w.Picture());
    EXPECT_GT(Difference(withCat, without), 0.03) << "the figure is drawn, a fair part of the screen";
}

// A spectator's coin bubble belongs to the street: an open popup covers it.
TEST(GameLayersTest, ACoinBubbleLiesUnderAnOpenPopup) {
    GameInWindow w;
    engine::GameObject& spectator = *w.g.game.Find("Street/Crowd/CrowdCat0");
    spectator.SetActive(true);
    spectator.transform.localPosition.x = 0;
    engine::GameObject& bubble = *spectator.Find("Bubble");
    // In the middle of the street, where the options popup lies over it.
    bubble.SetActive(true);
    const std::vector<Uint8> seen = Pixels(w.Picture());
    bubble.SetActive(false);
    ASSERT_GT(Difference(seen, Pixels(w.Picture())), 0.001) << "the bubble shows on the open street";
    bubble.SetActive(true);
    w.Click("Canvas/Main/PopupButtons/Setting");
    const std::vector<Uint8> withBubble = Pixels(w.Picture());
    bubble.SetActive(false);
    EXPECT_EQ(Difference(withBubble, Pixels(w.Picture())), 0);
}

// Every menu entry shows its panel; the manager's skill upgrades and the tour's streets take clicks.
TEST(GameLayersTest, TheManagerAndWorldTourEntriesOpenPanelsWhoseControlsTakeClicks) {
    GameInWindow w;
    GameManagers& m = w.g.m;
    w.Click("Canvas/Menu/Bar/Manager");
    ASSERT_TRUE(w.g.Shown("Canvas/Menu/Panels/ManagerPanel"));
    m.fishManager->fish = 10'000;
    const int fever = m.catManager->feverLevel, autoClick = m.catManager->autoclickLevel;
    w.Click("Canvas/Menu/Panels/ManagerPanel/Fever/UpgradeButton");
    w.Click("Canvas/Menu/Panels/ManagerPanel/AutoClick/UpgradeButton");
    EXPECT_EQ(m.catManager->feverLevel, fever + 1);
    EXPECT_EQ(m.catManager->autoclickLevel, autoClick + 1);
    EXPECT_LT(m.fishManager->fish, 10'000);

    w.Click("Canvas/Menu/Bar/WorldTour");
    EXPECT_FALSE(w.g.Shown("Canvas/Menu/Panels/ManagerPanel")) << "one panel at a time";
    ASSERT_TRUE(w.g.Shown("Canvas/Menu/Panels/WorldTourPanel"));
    w.Click("Canvas/Menu/Panels/WorldTourPanel/Street3");
    EXPECT_TRUE(m.mapManager->mapInfo.mapInfoPopupRectTr->activeSelf());
    EXPECT_EQ(m.mapManager->currentActivePopupMapNum, 3);
    w.Click("Canvas/Popups/MapInfoPopup/CloseButton");

    w.g.game.Click("Canvas/Menu/Bar/Shop");
    w.Click("Canvas/Menu/Panels/[Popup] Shop/Tabs/Tab2");
    ASSERT_TRUE(w.g.Shown("Canvas/Menu/Panels/[Popup] Shop/ScrollView/Content/Content2/CouponButton"));
    w.Click("Canvas/Menu/Panels/[Popup] Shop/ScrollView/Content/Content2/CouponButton");
    EXPECT_TRUE(w.g.Shown("Canvas/Popups/CouponPopup"));

}

// Every panel of the menu bar closes with a close button of its own place on the panel, and
// gives the main screen back; the three on the menu's backdrop share one.
TEST(GameLayersTest, EveryMenuPanelClosesWithItsCloseButton) {
    GameInWindow w;
    const struct {
        const char* open;
        const char* close;
        engine::GameObject* onFace;
    } panels[] = {
        {"Canvas/Menu/Bar/WaitingRoom", "Canvas/Menu/Panels/[Popup]WaitingRoom/CloseButton", w.g.m.menuButton->onWaitingRoom},
        {"Canvas/Menu/Bar/BuskingTool", "Canvas/Menu/PanelClose/CloseButton", w.g.m.menuButton->onDonationBox},
        {"Canvas/Menu/Bar/Manager", "Canvas/Menu/PanelClose/CloseButton", w.g.m.menuButton->onManager},
        {"Canvas/Menu/Bar/WorldTour", "Canvas/Menu/PanelClose/CloseButton", w.g.m.menuButton->onWorldTour},
        {"Canvas/Menu/Bar/Shop", "Canvas/Menu/Panels/[Popup] Shop/CloseButton", w.g.m.menuButton->onShop},
    };
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.open);
        w.Click(panel.open);
        ASSERT_TRUE(panel.onFace->activeSelf());
        w.Click(panel.close);
        EXPECT_FALSE(panel.onFace->activeSelf());
        EXPECT_FALSE(w.g.Shown("Canvas/Menu/Panels/MainMenuBG"));
        EXPECT_FALSE(w.g.Shown("Canvas/Menu/PanelClose"));
        w.Click("Canvas/Main/PopupButtons/Setting");  // the main screen takes clicks again
        EXPECT_TRUE(w.g.Shown("Canvas/Popups/SettingPopup"));
        w.Click("Canvas/Popups/SettingPopup/CloseButton");
    }
}

// The street's figures stay under the interface everywhere: a spectator's bubble standing where
// a control of the main screen or of the dress-up screen is drawn does not take its click.
TEST(GameLayersTest, ASpectatorsBubbleNeverTakesAClickMeantForTheInterface) {
    GameInWindow w;
    engine::GameObject& spectator = *w.g.m.catCaching->crowdCats[0];
    engine::GameObject& bubble = *spectator.GetChild(3);
    spectator.SetActive(true);
    bubble.SetActive(true);
    const engine::Camera& camera = *w.g.game.scene().activeCameras().front();
    for (const char* control : {"Canvas/Main/PopupButtons/Setting", "DressUp/Canvas/CancelButton",
                                "DressUp/Canvas/CloseButton"}) {
        SCOPED_TRACE(control);
        if (std::string_view(control).starts_with("DressUp") && !w.g.Shown("DressUp")) {
            w.g.game.Find("DressUp")->SetActive(true);
            w.g.game.Frames(1);
        }
        const engine::Vector2 at = engine::CanvasRect(*w.g.game.Find(control)).center();
        const engine::Vector3 world = camera.ScreenToWorldPoint({at.x, at.y, 0});
        bubble.SetWorldPosition({world.x, world.y, bubble.WorldPosition().z});
        ASSERT_TRUE(bubble.ActiveInHierarchy());
        EXPECT_EQ(w.g.game.ClickError(control), "");
        if (w.g.Shown("Canvas/Popups/SettingPopup")) w.g.game.Click("Canvas/Popups/SettingPopup/CloseButton");
    }
}

// The tutorial's pointing hand is drawn over the tutorial's own screen, which covers the game.
TEST(GameLayersTest, TheTutorialsHandShowsOverItsScreen) {
    GameInWindow w;
    Tutorial& tutorial = *w.g.m.tutorial;
    tutorial.canvas->SetActive(true);
    const std::vector<Uint8> without = Pixels(w.Picture());
    tutorial.PointAt(17);  // at the busking-tool menu button
    ASSERT_TRUE(tutorial.arrow->ActiveInHierarchy());
    EXPECT_GT(Difference(Pixels(w.Picture()), without), 0.0004);
}

// Streets not yet reached are on the world map, locked; a click on one tells what opens it.
TEST(GameLayersTest, ALockedPinIsShownAndItsClickOpensTheLockedMapsPopup) {
    GameInWindow w;
    MapManager& maps = *w.g.m.mapManager;
    w.Click("Canvas/Main/PopupButtons/Map");
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(maps.MapPopups[static_cast<std::size_t>(n - 1)]->ActiveInHierarchy());
        EXPECT_EQ(maps.Locks[static_cast<std::size_t>(n - 1)]->activeSelf(), n > 1);
    }
    w.Click("Canvas/Popups/[Popup] Map/Pins/Pin3");
    ASSERT_TRUE(maps.mapInfo.mapInfoPopupRectTr->activeSelf());
    EXPECT_EQ(maps.mapInfo.buttonText->text, "2단계 미션 클리어 시 해금");
}

}  // namespace
}  // namespace sdl

namespace sdl {
namespace {

// Each leader's band stands in the left half of its own card, drawn over it, and nothing of it
// spills out of the card; a ranking nobody leads yet says so instead of leaving the card blank.
TEST(GameLayersTest, TheIntroShowsEachLeadersBandInsideItsOwnCard) {
    GameInWindow w;
    w.g.game.Invoke("Server.ShowRTRankTopUser");
    w.g.game.Advance(0.5);
    const std::string intro = "Canvas/Popups/IntroRanking";
    ASSERT_TRUE(w.g.Shown(intro.c_str()));
    SDL_Surface* shot = w.Picture();
    const int width = shot->pitch / 4;
    const std::vector<Uint8> with = Pixels(shot);
    w.g.game.Find(intro + "/Bands")->SetActive(false);
    const std::vector<Uint8> without = Pixels(w.Picture());

    std::vector<engine::Rect> cards;
    for (int r = 0; r < 4; ++r) {
        const std::string leader = intro + "/Leader" + std::to_string(r);
        cards.push_back(engine::CanvasRect(*w.g.game.Find(leader + "/Card")));
        EXPECT_NE(w.g.game.TextAt(leader + "/Nickname").value_or(""), "");
        EXPECT_NE(w.g.game.TextAt(leader + "/Score").value_or(""), "");
    }
    std::vector<int> drawnInCard(cards.size(), 0);
    int drawnElsewhere = 0;
    for (std::size_t i = 0; i + 3 < with.size(); i += 4) {
        if (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) + std::abs(with[i + 2] - without[i + 2]) <= 30)
            continue;
        const auto pixel = static_cast<int>(i / 4);
        const engine::Vector2 at{static_cast<float>(pixel % width), static_cast<float>(kCanvasHeight - pixel / width)};
        bool inCard = false;
        for (std::size_t c = 0; c < cards.size(); ++c) {
            const engine::Rect leftHalf{cards[c].x, cards[c].y, cards[c].width / 2, cards[c].height};
            if (leftHalf.Contains(at)) ++drawnInCard[c], inCard = true;
        }
        drawnElsewhere += !inCard;
    }
    for (std::size_t c = 0; c < cards.size(); ++c) EXPECT_GT(drawnInCard[c], 5000) << "card " << c;
    EXPECT_EQ(drawnElsewhere, 0);
}

}  // namespace
}  // namespace sdl

namespace sdl {
namespace {

// A notice over an open window (the save file's, over the settings) leaves the window's dimmer as
// it was, and its words stand out light on its own dark bar.
TEST(GameLayersTest, ANoticeOverAWindowKeepsItsDimAndReadsLightOnDark) {
    GameInWindow w;
    w.Click("Canvas/Main/PopupButtons/Setting");
    const Tone dimmed = ToneOf(w.Picture(), kStreetBeside);
    w.g.m.uIManager->ActivePuchaseFailedPopup(7, "저장 파일을 만들었어요.");
    w.g.game.Advance(0.3);
    ASSERT_TRUE(w.g.Shown("Canvas/Overlay/PuchaseFailedPopup"));
    EXPECT_TRUE(w.g.Shown("Canvas/Popups/PopupBG"));
    EXPECT_NEAR(ToneOf(w.Picture(), kStreetBeside).brightness, dimmed.brightness, dimmed.brightness * 0.05);
    const engine::Rect bar = engine::CanvasRect(*w.g.game.Find("Canvas/Overlay/PuchaseFailedPopup"));
    const SDL_Rect area{static_cast<int>(bar.x) + 20, kCanvasHeight - static_cast<int>(bar.y + bar.height) + 20,
                        static_cast<int>(bar.width) - 40, static_cast<int>(bar.height) - 40};
    const Tone notice = ToneOf(w.Picture(), area);
    EXPECT_LT(notice.brightness, 90) << "a dark bar, whatever lies under it";
    const engine::Color ink = w.g.m.uIManager->puchaseFailedText->color;
    EXPECT_GT(ink.r + ink.g + ink.b, 2.5f) << "light words";
}

}  // namespace
}  // namespace sdl
