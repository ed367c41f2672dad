/*
 * Declares the state, scene objects and handlers of the bottom menu. The menu owns none of what it
 * points to: objects and managers are raw pointers that start null and are filled in from outside,
 * so they must be set before a handler uses them.
 */
#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class CatCaching;
class GaugeManager;
class SoundManger;
class UIManager;

// The bottom menu: five entries, each opening its own panel.
class MenuButton : public engine::Behaviour {
public:
    // The values are written out, so reordering the entries does not change the number that stands
    // for each.
    enum class State { WaitingRoom = 0, DonationBox = 1, Manager = 2, WorldTour = 3, Shop = 4 };

    // Menus
    State state = State::WaitingRoom;
    // From here to offShop the objects come in on and off pairs, one pair per menu entry.
    engine::GameObject* onWaitingRoom = nullptr;
    engine::GameObject* offWaitingRoom = nullptr;
    engine::GameObject* onDonationBox = nullptr;
    engine::GameObject* offDonationBox = nullptr;
    engine::GameObject* onManager = nullptr;
    engine::GameObject* offManager = nullptr;
    engine::GameObject* onWorldTour = nullptr;
    engine::GameObject* offWorldTour = nullptr;
    engine::GameObject* onShop = nullptr;
    engine::GameObject* offShop = nullptr;
    engine::GameObject* mainMenuBG = nullptr;
    std::vector<engine::GameObject*> menuTexts;
    engine::GameObject* menuOn = nullptr;
    engine::GameObject* menuOff = nullptr;
    engine::GameObject* WaitingRoomPopup = nullptr;
    engine::GameObject* WaitingRoomPopup2 = nullptr;
    engine::GameObject* donationBoxContent = nullptr;
    engine::GameObject* popUpShop = nullptr;

    // The managers this one calls, wired by the scene.
    SoundManger* soundManger = nullptr;
    // CancelCatSelectPlace reads the chosen cat, its old position and the stage layout through
    // this pointer without a null check.
    CatCaching* catCaching = nullptr;
    UIManager* uIManager = nullptr;
    GaugeManager* gaugeManager = nullptr;

    void OnMenu();
    void OnWaitingRoomButton();
    void OnBuskingToolButton();
    void OnManagerButton();
    void OnWorldTourButton();
    void OnShopButton();
    void SetActiveWaitingRoom(bool isTrue);
    void SetActiveBuskingTool(bool isTrue);
    void SetActiveManager(bool isTrue);
    void SetActiveWorldTour(bool isTrue);
    void SetActiveShop(bool isTrue);
    void SetNomalOn();
    void ClcikMainMenuXButton();
    void CancelCatSelectPlace();

protected:
    void Register(engine::Registry& registry) override;
};
