#include "game/progress/CutScene.h"

#include "game/economy/MapManager.h"
#include "game/economy/Rating.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace {

constexpr engine::Color kArrowOn{1, 1, 1, 1};
constexpr engine::Color kArrowOff{0.5f, 0.5f, 0.5f, 1};

// The map whose information popup is open; map 1 has no story.
int PopupMap() { return MapManager::currentActivePopupMapNum; }

}  // namespace

engine::GameObject* CutScene::Popup() const {
    if (!cutSceneImage) return nullptr;
    engine::GameObject* frame = cutSceneImage->gameObject().parent();
    return frame ? frame->parent() : nullptr;
}

void CutScene::ShowPicture() {
    const int story = PopupMap() - 2;
    if (!cutSceneImage || story < 0 || story >= static_cast<int>(cutSceneImages.size())) return;
    cutSceneImage->sprite = cutSceneImages[static_cast<std::size_t>(story)]
                                .CutSceneSprites[static_cast<std::size_t>(mCurrentCutNum)];
}

void CutScene::SetArrow(int arrow, bool enabled) {
    if (arrow < static_cast<int>(directionArrows.size()) && directionArrows[static_cast<std::size_t>(arrow)])
        directionArrows[static_cast<std::size_t>(arrow)]->color = enabled ? kArrowOn : kArrowOff;
}

void CutScene::ActiveCutScenePopup() {
    const int map = PopupMap();
    if (map < 2 || map > CUT_SCENE_COUNT + 1) return;
    if (engine::GameObject* popup = Popup()) popup->SetActive(true);
    mCurrentCutNum = 0;
    ShowPicture();
    SetArrow(0, false);
    SetArrow(1, true);
}

void CutScene::NextCut() {
    if (mCurrentCutNum >= CUT_SCENE_SPRITE_COUNT - 1) return;
    ++mCurrentCutNum;
    ShowPicture();
    if (mCurrentCutNum == 1) SetArrow(0, true);
    if (mCurrentCutNum == CUT_SCENE_SPRITE_COUNT - 1) SetArrow(1, false);
}

void CutScene::BackCut() {
    if (mCurrentCutNum <= 0) return;
    --mCurrentCutNum;
    ShowPicture();
    if (mCurrentCutNum == CUT_SCENE_SPRITE_COUNT - 2) SetArrow(1, true);
    if (mCurrentCutNum == 0) SetArrow(0, false);
}

void CutScene::CloseCutScene() {
    if (engine::GameObject* popup = Popup()) popup->SetActive(false);
    // Only the story that follows buying the second map asks for a rating.
    if (PopupMap() == 2 && bPurchaseCheck) {
        if (rating) rating->ActiveRatingPopup();
        bPurchaseCheck = false;
    }
}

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
