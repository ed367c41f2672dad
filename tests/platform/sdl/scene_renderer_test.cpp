/*
 * Loads the showcase scene into a real engine, presses its buttons by their scene paths and
 * compares the pictures drawn afterwards. Each test starts from a freshly loaded scene that has
 * run one frame, and each press runs another, so a click's effects are in place before the next
 * picture. Pictures are judged by thresholds, not by exact equality.
 */
#include "platform/sdl/Screenshots.h"

#include "platform/engine/Button.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "platform/sdl/ShowcaseScene.h"
#include "PixelChecks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace sdl {
namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Showcase", BuildShowcaseScene);
        ASSERT_TRUE(engine.LoadSceneNow(0));
        engine::Application::SetScreenSize(kCanvasWidth, kCanvasHeight);
        engine.RunFrame(16'667);
    }
    engine::Scene& scene() { return *engine.scene(); }
    // The ASSERT macros need a function returning void, and a failure leaves only this helper, not
    // the test that called it.
    void Press(const char* path) {
        engine::GameObject* object = scene().Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << path;
        engine.RunFrame(16'667);
    }

    // The member may share the namespace's name because lookup before :: ignores variables, so
    // engine::Scene still names the type.
    engine::Engine engine;
    Screenshots shots;
};

TEST_F(SceneRendererTest, TheMainScreenAndEveryPopupAreDrawnAndDiffer) {
    std::vector<std::vector<Uint8>> pictures{Pixels(shots.Take(scene()))};
    // Nothing is closed between presses, and Options comes last because its close button is the
    // one used below.
    for (const char* button : {"Canvas/Menu/CatButton", "Canvas/Menu/ToolButton", "Canvas/Menu/ShopButton", "Canvas/Menu/OptionButton"}) {
        Press(button);
        pictures.push_back(Pixels(shots.Take(scene())));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_GT(LitShare(pictures[i]), 0.9) << "picture " << i << " is mostly blank";
        for (std::size_t j = 0; j < i; ++j) EXPECT_GT(Difference(pictures[i], pictures[j]), 0.05) << "pictures " << j << " and " << i;
    }
    // Closing the popup brings the main screen back as it was.
    Press("Canvas/[Popup] Options/CloseButton");
    // Stricter than the 0.05 that tells two screens apart, so another screen cannot pass for the
    // main one.
    EXPECT_LT(Difference(Pixels(shots.Take(scene())), pictures[0]), 0.02);
}

TEST_F(SceneRendererTest, AKoreanLabelShowsGlyphsNotMissingGlyphBoxes) {
    engine::Text* band = scene().Find("Canvas/BandName")->GetComponent<engine::Text>();
    const auto labelPixels = [&](const std::string& text) {
        band->text = text;
        SDL_Surface* surface = shots.Take(scene());
        // The label's own area: the middle of the band name's rect near the top of the canvas.
        std::vector<Uint8> area;
        // Scene heights count upwards and surface rows downwards: 1690 up is row 230 of 1920,
        // giving rows 185 to 274.
        for (int y = 1920 - 1690 - 45; y < 1920 - 1690 + 45; ++y) {
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            area.insert(area.end(), row + 240 * 4, row + 840 * 4);
        }
        return area;
    };
    const auto korean = labelPixels("고양이 밴드");
    // Private-use code points, grouped three and two like the Korean label, so missing-glyph boxes
    // would fall in the same layout.
    const auto missing = labelPixels("\uE000\uE001\uE002 \uE003\uE004");
    const auto other = labelPixels("치즈 밴드");
    EXPECT_GT(Difference(korean, missing), 0.01);
    EXPECT_GT(Difference(korean, other), 0.005);
}

}  // namespace
}  // namespace sdl
