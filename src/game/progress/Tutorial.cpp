#include "game/progress/Tutorial.h"

#include "platform/engine/Registry.h"

void Tutorial::PassMike() {}
void Tutorial::PassStage() {}
void Tutorial::CheckNext(bool /*isNormalCat*/) {}
void Tutorial::SetActiveGraphicRaycasters(bool /*isActive*/) {}
void Tutorial::SetActive_donationBoxButtons_RaycastTarget(bool /*isActive*/) {}
void Tutorial::StartCheckSliderValue() {}

void Tutorial::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Tutorial", *this);
    entry.Object("backGroundImage", backGroundImage);
    entry.Object("chat", chat);
    entry.Object("spriteMask", spriteMask);
    entry.Object("notificationPopUp", notificationPopUp);
    entry.Object("chatCatImage", chatCatImage);
    entry.Object("graphicRaycasters", graphicRaycasters);
    entry.Object("donationBoxButtons", donationBoxButtons);
    entry.Object("slider", slider);
    entry.Object("arrow", arrow);
    entry.Object("whiteImage", whiteImage);
    entry.Object("canvas", canvas);
    entry.Object("mikeUpgrade", mikeUpgrade);
    entry.Object("selectPlace", selectPlace);
    entry.Object("selectPlaceCancelButton", selectPlaceCancelButton);
    entry.Object("boxOneMoreButton", boxOneMoreButton);
    entry.Object("maskButton", maskButton);
    entry.Op("PassMike", [this] { PassMike(); });
    entry.Op("PassStage", [this] { PassStage(); });
    entry.Op("CheckNext", [this](bool isNormalCat) { CheckNext(isNormalCat); });
    entry.Op("SetActiveGraphicRaycasters", [this](bool isActive) { SetActiveGraphicRaycasters(isActive); });
    entry.Op("SetActive_donationBoxButtons_RaycastTarget",
             [this](bool isActive) { SetActive_donationBoxButtons_RaycastTarget(isActive); });
    entry.Op("StartCheckSliderValue", [this] { StartCheckSliderValue(); });
}
