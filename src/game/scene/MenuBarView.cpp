#include <string>
#include <tuple>

#include "game/cats/MenuButton.h"
#include "game/cats/ShowWhileActive.h"
#include "game/cats/UIManager.h"
#include "game/startup/Server.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"

using namespace scenekit;

void BuildMenus(const MainSceneRoots& roots, const GameManagers& m) {
    MenuButton& menu = *m.menuButton;
    UIManager& ui = *m.uIManager;
    menu.mainMenuBG = &roots.mainMenuBG;
    menu.donationBoxContent = &roots.buskingToolPanel;

    // Five entries, each with an on-face and an off-face.
    struct Entry {
        const char* name;
        void (MenuButton::*open)();
        engine::GameObject** on;
        engine::GameObject** off;
    };
    const Entry entries[] = {
        {"WaitingRoom", &MenuButton::OnWaitingRoomButton, &menu.onWaitingRoom, &menu.offWaitingRoom},
        {"BuskingTool", &MenuButton::OnBuskingToolButton, &menu.onDonationBox, &menu.offDonationBox},
        {"Manager", &MenuButton::OnManagerButton, &menu.onManager, &menu.offManager},
        {"WorldTour", &MenuButton::OnWorldTourButton, &menu.onWorldTour, &menu.offWorldTour},
        {"Shop", &MenuButton::OnShopButton, &menu.onShop, &menu.offShop},
    };
    engine::GameObject& bar = roots.menuBar;
    const Grid barRow = Grid::Row({-432, 0}, 216);
    for (int i = 0; i < 5; ++i) {
        const Entry& entry = entries[i];
        engine::GameObject& button =
            Control(bar, entry.name, barRow.At(i), {206, 150}, Sprite("menu", i), [&menu, open = entry.open] {
                (menu.*open)();
            }).gameObject();
        *entry.on = &Hidden(Picture(button, "On", {0, 0}, {206, 150}, Sprite("menu", 10 + i)).gameObject());
        *entry.off = &Picture(button, "Off", {0, 0}, {206, 150}, Sprite("menu", i)).gameObject();
    }
    // The busking tools, the manager and the world tour lie on the menu's shared backdrop; one
    // close button over them shows exactly while the backdrop does (the waiting room and the shop
    // slide, and carry their own). While the tutorial leads the player through a panel the panel
    // stays, as the back key does nothing then.
    engine::GameObject& menuRoot = *roots.menuPanels.parent();
    engine::GameObject& panelClose = Hidden(Rect(menuRoot, "PanelClose", {0, 80}, {1080, 1600}));
    panelClose.SetSiblingIndex(roots.menuPanels.GetSiblingIndex() + 1);
    roots.mainMenuBG.AddComponent<ShowWhileActive>().shown = &panelClose;
    CloseButton(panelClose, [&menu, server = m.server] {
        if (!server->tutorialCheck) menu.ClcikMainMenuXButton();
    });

    ui.waitingRoomNewIcon =
        &Hidden(Picture(*bar.Find("WaitingRoom"), "NewIcon", {80, 55}, {44, 44}, theme::kNewBadge).gameObject());
    engine::GameObject& texts = Rect(bar, "Texts", {0, 90}, {1080, 40});
    for (int i = 0; i < 4; ++i)
        menu.menuTexts.push_back(
            &Label(texts, "Text" + std::to_string(i), barRow.At(i), {206, 40}).gameObject());

    // The menu toggle that opens and closes the bar; the new mark counts what is new inside.
    engine::GameObject& toggle = Control(roots.main, "MenuToggle", {440, -330}, {150, 150}, Sprite("menu", 5), [&menu] {
                                     menu.OnMenu();
                                 }).gameObject();
    menu.menuOn = &Picture(toggle, "On", {0, 0}, {150, 150}, Sprite("menu", 15)).gameObject();
    menu.menuOff = &Hidden(Picture(toggle, "Off", {0, 0}, {150, 150}, Sprite("menu", 5)).gameObject());
    ui.MenuNewIcon = &Hidden(Picture(toggle, "NewIcon", {55, 55}, {44, 44}, theme::kNewBadge).gameObject());

    Control(roots.popupButtons, "Setting", {0, -260}, {140, 140}, Sprite("icon", 20), [&ui] { ui.ActiveSetting(); });
    ui.settingPopUp = &roots.settingPopup;
    Title(roots.settingPopup, "설정");
    ui.settingVersionText = &Label(roots.settingPopup, "VersionText", {0, -560}, {800, 60}, "", theme::kSmallFont);
    ui.settingVersionText->color = theme::kMutedInk;
    // Captions of the volume sliders and the chat switch built beside them.
    for (const auto& [name, y, caption] : {std::tuple{"BGVolumeCaption", 450.0f, "배경음"},
                                           std::tuple{"SfxVolumeCaption", 350.0f, "효과음"},
                                           std::tuple{"ChatCaption", 250.0f, "채팅 보기"}}) {
        engine::Text& text = Label(roots.settingPopup, name, {-270, y}, {220, 60}, caption);
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = theme::kInk;
    }
    CloseButton(roots.settingPopup, [&ui, &setting = roots.settingPopup] { ui.CloseFloatingPopup(&setting); });
}
