/*
 * Binds the menu to the registry under the name "MenuButton": its state, the panel and button
 * objects it switches between, and one operation per handler. Callers that know only a name reach
 * the handlers through the lambdas in Register.
 */
#include "game/cats/MenuButton.h"

#include "platform/engine/Registry.h"

void MenuButton::OnMenu() {}
void MenuButton::OnWaitingRoomButton() {}
void MenuButton::OnBuskingToolButton() {}
void MenuButton::OnManagerButton() {}
void MenuButton::OnWorldTourButton() {}
void MenuButton::OnShopButton() {}
void MenuButton::SetActiveWaitingRoom(bool /*isTrue*/) {}
void MenuButton::SetActiveBuskingTool(bool /*isTrue*/) {}
void MenuButton::SetActiveManager(bool /*isTrue*/) {}
void MenuButton::SetActiveWorldTour(bool /*isTrue*/) {}
void MenuButton::SetActiveShop(bool /*isTrue*/) {}
void MenuButton::SetNomalOn() {}
void MenuButton::ClcikMainMenuXButton() {}
void MenuButton::CancelCatSelectPlace() {}

// The keys are plain strings that repeat the member names letter for letter, unusual spellings
// included. Renaming a member does not rename its key, and changing a key breaks whoever looks it
// up by the old text.
void MenuButton::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("MenuButton", *this);
    entry.Field("state", state);
    entry.Object("onWaitingRoom", onWaitingRoom);
    entry.Object("offWaitingRoom", offWaitingRoom);
    entry.Object("onDonationBox", onDonationBox);
    entry.Object("offDonationBox", offDonationBox);
    entry.Object("onManager", onManager);
    entry.Object("offManager", offManager);
    entry.Object("onWorldTour", onWorldTour);
    entry.Object("offWorldTour", offWorldTour);
    entry.Object("onShop", onShop);
    entry.Object("offShop", offShop);
    entry.Object("mainMenuBG", mainMenuBG);
    entry.Object("menuTexts", menuTexts);
    entry.Object("menuOn", menuOn);
    entry.Object("menuOff", menuOff);
    entry.Object("WaitingRoomPopup", WaitingRoomPopup);
    entry.Object("WaitingRoomPopup2", WaitingRoomPopup2);
    entry.Object("donationBoxContent", donationBoxContent);
    entry.Object("popUpShop", popUpShop);
    // Each lambda captures this, so the component has to outlive any call made through the
    // registry.
    entry.Op("OnMenu", [this] { OnMenu(); });
    entry.Op("OnWaitingRoomButton", [this] { OnWaitingRoomButton(); });
    entry.Op("OnBuskingToolButton", [this] { OnBuskingToolButton(); });
    entry.Op("OnManagerButton", [this] { OnManagerButton(); });
    entry.Op("OnWorldTourButton", [this] { OnWorldTourButton(); });
    entry.Op("OnShopButton", [this] { OnShopButton(); });
    // The SetActive operations take one bool from the caller and hand it on unchanged, unlike the
    // button operations, which take nothing.
    entry.Op("SetActiveWaitingRoom", [this](bool isTrue) { SetActiveWaitingRoom(isTrue); });
    entry.Op("SetActiveBuskingTool", [this](bool isTrue) { SetActiveBuskingTool(isTrue); });
    entry.Op("SetActiveManager", [this](bool isTrue) { SetActiveManager(isTrue); });
    entry.Op("SetActiveWorldTour", [this](bool isTrue) { SetActiveWorldTour(isTrue); });
    entry.Op("SetActiveShop", [this](bool isTrue) { SetActiveShop(isTrue); });
    entry.Op("SetNomalOn", [this] { SetNomalOn(); });
    entry.Op("ClcikMainMenuXButton", [this] { ClcikMainMenuXButton(); });
    entry.Op("CancelCatSelectPlace", [this] { CancelCatSelectPlace(); });
}
