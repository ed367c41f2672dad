#pragma once
#include "game/scene/GameManagers.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/host/GameServices.h"

// The places of the main scene that every subsystem's views are built into. The canvas's children
// draw in this order: the main screen, the bottom menu, windows, notices, then the title cover.
struct MainSceneRoots {
    engine::Scene& scene;
    engine::GameObject& managers;      // Managers: one child object per manager
    engine::GameObject& street;        // Street: the world (maps, the band on the stage, the crowd)
    engine::GameObject& band;          // Street/Band: the stage and what stands and plays on it
    engine::Camera& camera;            // Main Camera
    engine::GameObject& canvas;        // Canvas: the game's UI, 1080 x 1920
    engine::GameObject& main;          // Canvas/Main: the stage tap area and the main screen's labels
    engine::GameObject& popupButtons;  // Canvas/Main/PopupButtons: the row that opens windows
    engine::GameObject& menuPanels;    // Canvas/Menu/Panels: the bottom menu's panels
    engine::GameObject& menuBar;       // Canvas/Menu/Bar: the bottom menu's buttons
    engine::GameObject& popups;        // Canvas/Popups: windows, over the dimmed background
    engine::GameObject& overlay;       // Canvas/Overlay: notices and reward popups, over every window
    engine::GameObject& title;         // Canvas/Title: the title cover, over everything while loading
    // Shared by several subsystems, each adding its own controls.
    engine::GameObject& popUpBG;           // Canvas/Popups/PopupBG
    engine::GameObject& settingPopup;      // Canvas/Popups/SettingPopup
    engine::GameObject& mainMenuBG;        // Canvas/Menu/Panels/MainMenuBG
    engine::GameObject& waitingRoomPanel;  // Canvas/Menu/Panels/[Popup]WaitingRoom
    engine::GameObject& buskingToolPanel;  // Canvas/Menu/Panels/BuskingTools
    engine::GameObject& managerPanel;      // Canvas/Menu/Panels/ManagerPanel
    engine::GameObject& shopPanel;         // Canvas/Menu/Panels/[Popup] Shop
    // The objects that carry the behaviours that react to being shown.
    engine::GameObject& tutorialCanvas;  // TutorialCanvas (TypeEffect)
    engine::GameObject& dressUp;         // DressUp (SetEquipment)
    engine::GameObject& chatting;        // Canvas/Main/Chatting (ChatStart)
};

// Where the busking tools', the manager's and the world tour's panels lie on their shared
// backdrop: from just under the balances along the top of the street, over the whole chat panel,
// down to the chat's last line above the menu bar, so that a player buying in a panel still sees
// what he has and no chat control peeks out under it. (The waiting room and the shop slide in
// over the whole screen.)
inline constexpr engine::Vector2 kMenuPanelCentre{0, -5.5f};
inline constexpr engine::Vector2 kMenuPanelSize{1080, 1501};

// Scene 1, "Main": every manager, its views, and the references between them and to `services`.
void BuildMainScene(engine::Scene& scene, const platform::GameServices& services);
