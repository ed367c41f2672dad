/*
 * Publishes the current cut number, purchase flag, image and arrows to the engine registry as the
 * manager CutScene, with four operations that call back into this object, so it must still exist
 * when one is run.
 */
#include "game/progress/CutScene.h"

#include "platform/engine/Registry.h"

void CutScene::ActiveCutScenePopup() {}
void CutScene::NextCut() {}
void CutScene::BackCut() {}
void CutScene::CloseCutScene() {}

void CutScene::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("CutScene", *this);
    entry.Field("mCurrentCutNum", mCurrentCutNum);
    entry.Field("bPurchaseCheck", bPurchaseCheck);
    entry.Object("cutSceneImage", cutSceneImage);
    entry.Object("directionArrows", directionArrows);
    entry.Op("ActiveCutScenePopup", [this] { ActiveCutScenePopup(); });
    entry.Op("NextCut", [this] { NextCut(); });
    entry.Op("BackCut", [this] { BackCut(); });
    entry.Op("CloseCutScene", [this] { CloseCutScene(); });
}
