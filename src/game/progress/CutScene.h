#pragma once
#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteId.h"

class MapManager;
class Rating;

// One map's story: its four pictures in order.
struct CutSceneImage {
    std::array<engine::SpriteId, 4> CutSceneSprites;
};

// The four-picture story of each map after the first.
class CutScene : public engine::Behaviour {
public:
    static constexpr int CUT_SCENE_COUNT = 9;
    static constexpr int CUT_SCENE_SPRITE_COUNT = 4;

    // Cut scenes
    engine::Image* cutSceneImage = nullptr;
    std::vector<CutSceneImage> cutSceneImages;  // index = map number - 2
    int mCurrentCutNum = 0;
    std::vector<engine::Image*> directionArrows;  // 0 back, 1 next
    bool bPurchaseCheck = false;

    // The managers this one calls, wired by the scene.
    Rating* rating = nullptr;
    MapManager* mapManager = nullptr;

    void ActiveCutScenePopup();
    void NextCut();
    void BackCut();
    void CloseCutScene();

protected:
    void Register(engine::Registry& registry) override;
};
