#pragma once
#include <map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Slider.h"
#include "platform/engine/SpriteId.h"

class GoldManager;
class MenuButton;
class Server;
class TypeEffect;
class UpgradeManager;

// The tutorial's overlay objects and the small steps that the rest of the game calls into.
class Tutorial : public engine::Behaviour {
public:
    // Tutorial
    engine::GameObject* backGroundImage = nullptr;
    engine::GameObject* chat = nullptr;  // the speech bubble
    std::vector<engine::GameObject*> spriteMask;  // 0 the gauge notices, 1 the control to use
    engine::GameObject* notificationPopUp = nullptr;
    engine::Image* chatCatImage = nullptr;
    std::vector<engine::SpriteId> chatCatSprites;  // 0 the manager cat, 1 the singing cat
    std::vector<engine::GraphicRaycaster*> graphicRaycasters;  // input receivers of the game's UI canvases
    std::vector<engine::Image*> donationBoxButtons;
    engine::Slider* slider = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* whiteImage = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Button* mikeUpgrade = nullptr;
    engine::GameObject* selectPlace = nullptr;
    engine::Button* selectPlaceCancelButton = nullptr;
    engine::GameObject* boxOneMoreButton = nullptr;
    engine::GameObject* maskButton = nullptr;
    // The control each pointing step is about, by step: the hand, and where the step shows them
    // the highlight and the mask button, go where that control is drawn, wherever the layout
    // puts it.
    std::map<int, engine::GameObject*> stepControls;

    // The managers this one calls, wired by the scene.
    GoldManager* goldManager = nullptr;
    TypeEffect* typeEffect = nullptr;
    MenuButton* menuButton = nullptr;
    Server* server = nullptr;
    UpgradeManager* upgradeManager = nullptr;

    void PassMike();
    void PassStage();
    void CheckNext(bool isNormalCat);
    void SetActiveGraphicRaycasters(bool isActive);
    void SetActive_donationBoxButtons_RaycastTarget(bool isActive);
    void StartCheckSliderValue();
    // The control of a step, nullptr when it points at none.
    engine::GameObject* StepControl(int step) const;
    // The hand, and the highlight while it shows, on the step's control (the hand hidden when the
    // step points at nothing).
    void PointAt(int step);
    // Lays `overlay`, an object of the tutorial's canvas, over where `control` is drawn.
    static void Cover(engine::GameObject* overlay, const engine::GameObject* control);

protected:
    void Register(engine::Registry& registry) override;

private:
    void LeaveUpgradeStep();
    void PlaceFingertip(engine::Vector2 at);
    engine::Routine CheckSliderValue();
};
