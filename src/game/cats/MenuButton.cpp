#include "game/cats/MenuButton.h"

#include "game/economy/SoundManger.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Registry.h"

namespace {

void Show(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Faces(engine::GameObject* on, engine::GameObject* off, bool isTrue) {
    Show(on, isTrue);
    Show(off, !isTrue);
}

}  // namespace

void MenuButton::OnMenu() {
    Show(menuOn, true);
    Show(menuOff, false);
    soundManger->PlayMenuButtonSound();
}

void MenuButton::OnWaitingRoomButton() {
    SetActiveWaitingRoom(true);
    SetActiveBuskingTool(false);
    SetActiveManager(false);
    SetActiveWorldTour(false);
    SetActiveShop(false);
    SetNomalOn();
    Show(menuTexts.at(1), true);
    Show(menuTexts.at(2), true);
}

void MenuButton::OnBuskingToolButton() {
    SetActiveWaitingRoom(false);
    SetActiveBuskingTool(true);
    SetActiveManager(false);
    SetActiveWorldTour(false);
    SetActiveShop(false);
    SetNomalOn();
    Show(menuTexts.at(2), true);
}

void MenuButton::OnManagerButton() {
    SetActiveWaitingRoom(false);
    SetActiveBuskingTool(false);
    SetActiveManager(true);
    SetActiveWorldTour(false);
    SetActiveShop(false);
    SetNomalOn();
    Show(menuTexts.at(1), true);
}

void MenuButton::OnWorldTourButton() {
    SetActiveWaitingRoom(false);
    SetActiveBuskingTool(false);
    SetActiveManager(false);
    SetActiveWorldTour(true);
    SetActiveShop(false);
    SetNomalOn();
}

void MenuButton::OnShopButton() {
    SetActiveWaitingRoom(false);
    SetActiveBuskingTool(false);
    SetActiveManager(false);
    SetActiveWorldTour(false);
    SetActiveShop(true);
    SetNomalOn();
    Show(menuTexts.at(1), true);
    Show(menuTexts.at(2), true);
}

void MenuButton::SetActiveWaitingRoom(bool isTrue) {
    Faces(onWaitingRoom, offWaitingRoom, isTrue);
    if (!isTrue) return;
    Show(WaitingRoomPopup, true);
    Show(WaitingRoomPopup2, true);
    Show(mainMenuBG, false);
    state = State::WaitingRoom;
}

void MenuButton::SetActiveBuskingTool(bool isTrue) {
    Faces(onDonationBox, offDonationBox, isTrue);
    Show(donationBoxContent, isTrue);
    if (!isTrue) return;
    Show(menuTexts.at(1), false);
    state = State::DonationBox;
}

void MenuButton::SetActiveManager(bool isTrue) {
    Faces(onManager, offManager, isTrue);
    if (isTrue) state = State::Manager;
}

void MenuButton::SetActiveWorldTour(bool isTrue) {
    Faces(onWorldTour, offWorldTour, isTrue);
    if (isTrue) state = State::WorldTour;
}

void MenuButton::SetActiveShop(bool isTrue) {
    Faces(onShop, offShop, isTrue);
    if (!isTrue) return;
    Show(popUpShop, true);
    Show(mainMenuBG, false);
    state = State::Shop;
}

void MenuButton::SetNomalOn() {
    switch (state) {
        case State::DonationBox:
        case State::Manager:
        case State::WorldTour:
            soundManger->PlayMenuButtonSound();
            Show(mainMenuBG, true);
            Show(popUpShop, false);
            break;
        case State::WaitingRoom:
            soundManger->PlayWaitingRoomButtonSound();
            Show(popUpShop, false);
            break;
        case State::Shop:
            if (soundManger->sfxAudioSource && soundManger->sfxClips.size() > 4)
                soundManger->sfxAudioSource->PlayOneShot(soundManger->sfxClips[4]);
            break;
    }
}

void MenuButton::ClcikMainMenuXButton() {
    if (state == State::WaitingRoom || state == State::Shop)
        soundManger->PlayWaitingRoomButtonSound();
    else
        soundManger->PlayMenuButtonSound();
    Show(mainMenuBG, false);
    if (state == State::Shop) {
        SetActiveShop(false);
        Show(menuTexts.at(3), true);
        return;
    }
    Show(popUpShop, false);
    switch (state) {
        case State::WaitingRoom: SetActiveWaitingRoom(false); break;
        case State::DonationBox: SetActiveBuskingTool(false); break;
        case State::Manager: SetActiveManager(false); break;
        case State::WorldTour: SetActiveWorldTour(false); break;
        case State::Shop: break;
    }
    if (state != State::WorldTour) Show(menuTexts.at(static_cast<int>(state)), true);
}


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
    entry.Op("OnMenu", [this] { OnMenu(); });
    entry.Op("OnWaitingRoomButton", [this] { OnWaitingRoomButton(); });
    entry.Op("OnBuskingToolButton", [this] { OnBuskingToolButton(); });
    entry.Op("OnManagerButton", [this] { OnManagerButton(); });
    entry.Op("OnWorldTourButton", [this] { OnWorldTourButton(); });
    entry.Op("OnShopButton", [this] { OnShopButton(); });
    entry.Op("SetActiveWaitingRoom", [this](bool isTrue) { SetActiveWaitingRoom(isTrue); });
    entry.Op("SetActiveBuskingTool", [this](bool isTrue) { SetActiveBuskingTool(isTrue); });
    entry.Op("SetActiveManager", [this](bool isTrue) { SetActiveManager(isTrue); });
    entry.Op("SetActiveWorldTour", [this](bool isTrue) { SetActiveWorldTour(isTrue); });
    entry.Op("SetActiveShop", [this](bool isTrue) { SetActiveShop(isTrue); });
    entry.Op("SetNomalOn", [this] { SetNomalOn(); });
    entry.Op("ClcikMainMenuXButton", [this] { ClcikMainMenuXButton(); });
    entry.Op("CancelCatSelectPlace", [this] { CancelCatSelectPlace(); });
}
