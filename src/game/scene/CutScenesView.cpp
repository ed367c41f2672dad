// The popup that shows a map's picture story.
#include "game/progress/CutScene.h"
#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"

using namespace scenekit;

namespace {

constexpr int kCutScenes = 9;  // maps 2 to 10
constexpr int kCutPictures = 4;

}  // namespace

void BuildCutScenes(const MainSceneRoots& roots, const GameManagers& m) {
    // The button handlers below capture this reference and run after the builder returns, so the
    // manager must outlive the popup's buttons.
    CutScene& cutScene = *m.cutScene;
    // The picture's grandparent is the popup.
    engine::GameObject& popup = Popup(roots.overlay, "CutScenePopup", {1080, 1920});
    engine::GameObject& frame = Rect(popup, "Frame", {0, 100}, {1000, 1400});
    cutScene.cutSceneImage = &Picture(frame, "CutSceneImage", {0, 0}, {1000, 1400});
    // Stories are pushed in map order: index 0 is map 2, index 8 is map 10.
    for (int c = 0; c < kCutScenes; ++c) {
        CutSceneImage story;
        // The sheet holds the stories end to end: c = 2 takes sprites 8 to 11, and the last story
        // ends at 35.
        for (int p = 0; p < kCutPictures; ++p)
            story.CutSceneSprites[static_cast<std::size_t>(p)] = Sprite("cutScene", c * kCutPictures + p);
        cutScene.cutSceneImages.push_back(story);
    }
    // The order counts: back is element 0, next is element 1.
    cutScene.directionArrows = {
        Control(popup, "BackArrow", {-420, -750}, {140, 140}, Sprite("ui", 34), [&cutScene] { cutScene.BackCut(); })
            .gameObject()
            .GetComponent<engine::Image>(),
        Control(popup, "NextArrow", {420, -750}, {140, 140}, Sprite("ui", 35), [&cutScene] { cutScene.NextCut(); })
            .gameObject()
            .GetComponent<engine::Image>()};
    CloseButton(popup, [&cutScene] { cutScene.CloseCutScene(); });
}
