#include "platform/sdl/Screenshots.h"

#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TapRouter.h"

#include <gtest/gtest.h>

namespace sdl {
namespace {

using engine::GameObject;

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The world seen by one camera, built piece by piece by each test.
class WorldDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetScreenSize(kCanvasWidth, kCanvasHeight);
        engine.RegisterScene(0, "World", [this](engine::Scene& scene) {
            GameObject& eye = scene.CreateObject("Camera");
            camera = &eye.AddComponent<engine::Camera>();
            camera->orthographicSize = 9.6f;  // one world unit is 100 canvas pixels
            camera->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
        });
        ASSERT_TRUE(engine.LoadSceneNow(0));
    }

    // A plain white square sprite (1.6 units wide) tinted `color`.
    engine::SpriteRenderer& Square(const char* name, engine::Vector3 at, engine::Color color, const char* layer, int order) {
        GameObject& object = engine.scene()->CreateObject(name);
        object.transform.localPosition = at;
        object.transform.localScale = {10, 10, 1};
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = {"frame", 14};
        sprite.color = color;
        sprite.sortingLayerName = layer;
        sprite.sortingOrder = order;
        return sprite;
    }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    Screenshots shots;
};

TEST_F(WorldDrawingTest, SortingLayersThenOrdersDecideWhatIsOnTop) {
    Square("Back", {0, 0, 0}, {1, 0, 0, 1}, "BackCat3", 5);
    Square("Front", {0.4f, 0, 0}, {0, 1, 0, 1}, "BackCat4", -5);
    Square("Street", {-0.4f, 0, 0}, {0, 0, 1, 1}, "Default", 100);
    SDL_Surface* picture = shots.Take(*engine.scene());
    // Canvas (540, 960) is world (0, 0): all three overlap there and the higher layer wins,
    // whatever the orders say.
    EXPECT_EQ(PixelAt(picture, 540, 960).g, 255);
    EXPECT_EQ(PixelAt(picture, 540 - 70, 960).r, 255);    // BackCat3 over Default
    EXPECT_EQ(PixelAt(picture, 540 - 110, 960).b, 255);   // only the street there

    auto& later = Square("SameLayerHigherOrder", {0, 0, 0}, {1, 1, 0, 1}, "BackCat4", 0);
    picture = shots.Take(*engine.scene());
    EXPECT_EQ(PixelAt(picture, 540, 960).r, 255);
    EXPECT_EQ(PixelAt(picture, 540, 960).g, 255);
    later.SetEnabled(false);

    // A canvas sorts among the sprites by its own layer: "UI" lies over every band layer.
    GameObject& canvasObject = engine.scene()->CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortingLayerName = "UI";
    GameObject& panel = canvasObject.CreateChild("Panel");
    panel.transform.sizeDelta = {100, 100};
    panel.AddComponent<engine::Image>().color = {1, 1, 1, 1};
    picture = shots.Take(*engine.scene());
    EXPECT_EQ(PixelAt(picture, 540, 960).b, 255);
    EXPECT_EQ(PixelAt(picture, 540, 960).r, 255);
    canvas.sortingLayerName = "Default";  // now beneath the band's layers
    picture = shots.Take(*engine.scene());
    EXPECT_EQ(PixelAt(picture, 540, 960).g, 255);
    EXPECT_EQ(PixelAt(picture, 540, 960).r, 0);
}

TEST_F(WorldDrawingTest, TheCameraPlacesSpritesAndAShortenedViewportLeavesBlackBars) {
    auto& sprite = Square("Square", {2, -3, 0}, {1, 1, 1, 1}, "Default", 0);
    SDL_Surface* picture = shots.Take(*engine.scene());
    const engine::Vector3 screen = camera->WorldToScreenPoint({2, -3, 0});
    EXPECT_FLOAT_EQ(screen.x, 740);
    EXPECT_FLOAT_EQ(screen.y, 660);
    EXPECT_EQ(PixelAt(picture, 740, 1920 - 660).r, 255);
    EXPECT_EQ(PixelAt(picture, 740 + 100, 1920 - 660).r, 51);  // beyond its 1.6 units: background
    // Mirrored, the sprite stays where it is.
    sprite.flipX = true;
    EXPECT_EQ(PixelAt(shots.Take(*engine.scene()), 740, 1920 - 660).r, 255);

    // Very tall screens shorten the camera's viewport; outside it the screen stays black.
    camera->rect = {0, 0.026f, 1, 0.948f};
    picture = shots.Take(*engine.scene());
    EXPECT_EQ(PixelAt(picture, 540, 10).b, 0);
    EXPECT_EQ(PixelAt(picture, 540, 1910).b, 0);
    EXPECT_EQ(PixelAt(picture, 540, 960).b, 204);
}

TEST_F(WorldDrawingTest, APictureFarLargerThanTheScreenShowsItsVisiblePart) {
    // A 16-pixel square scaled 2000 times is 320 units (30 screens) wide, centred on the view.
    GameObject& giant = engine.scene()->CreateObject("Giant");
    giant.transform.localScale = {2000, 2000, 1};
    auto& sprite = giant.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = {"frame", 14};
    sprite.color = {1, 0, 0, 1};
    for (bool flip : {false, true}) {
        sprite.flipX = flip;
        SDL_Surface* picture = shots.Take(*engine.scene());
        EXPECT_EQ(PixelAt(picture, 540, 960).r, 255);
        EXPECT_EQ(PixelAt(picture, 5, 5).r, 255);
        EXPECT_EQ(PixelAt(picture, 1075, 1915).r, 255);
    }
    // Moved so that only its left edge reaches the screen's right part.
    giant.transform.localPosition.x = 160 + 2;  // its left edge 2 units right of the centre
    SDL_Surface* picture = shots.Take(*engine.scene());
    EXPECT_EQ(PixelAt(picture, 540 + 250, 960).r, 255);
    EXPECT_EQ(PixelAt(picture, 540 + 150, 960).r, 51);  // background left of the edge
}

TEST_F(WorldDrawingTest, AParticleBurstFliesOutAndFades) {
    GameObject& burst = engine.scene()->CreateObject("Burst");
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.Stop();  // it played on being added to an active object
    particles.sprite = {"frame", 14};
    particles.startColor = {1, 1, 0, 1};
    particles.burstCount = 30;
    particles.startLifetime = 1;
    particles.startSpeed = 4;
    const auto litCount = [&] {
        SDL_Surface* picture = shots.Take(*engine.scene());
        int lit = 0;
        for (int y = 0; y < 1920; y += 4)
            for (int x = 0; x < 1080; x += 4) lit += PixelAt(picture, x, y).g > 150;
        return lit;
    };
    EXPECT_EQ(litCount(), 0);
    particles.Play();
    for (int i = 0; i < 20; ++i) engine.RunFrame(16'667);
    EXPECT_GT(litCount(), 0);
    for (int i = 0; i < 60; ++i) engine.RunFrame(16'667);
    EXPECT_EQ(litCount(), 0);  // over and gone
}

// A figure of the world with a button takes clicks where it is drawn, even unseen; an interface
// picture over it takes them instead.
TEST_F(WorldDrawingTest, AFigureWithAButtonTakesClicksUnlessTheInterfaceCoversIt) {
    int figureClicks = 0, panelClicks = 0;
    auto& figure = Square("Figure", {2, -3, 0}, engine::Color::Clear(), "Default", 0);
    figure.gameObject().AddComponent<engine::Button>().onClick.AddListener([&] { ++figureClicks; });
    GameObject& canvas = engine.scene()->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& panel = canvas.CreateChild("Panel");
    panel.transform.sizeDelta = {200, 200};
    panel.SetAnchoredPosition({200, -300});  // over the figure
    panel.AddComponent<engine::Image>();
    panel.AddComponent<engine::Button>().onClick.AddListener([&] { ++panelClicks; });

    FontManager fonts;
    SoftwareCanvas output(kCanvasWidth, kCanvasHeight);
    SceneRenderer renderer(output.renderer(), fonts);
    renderer.Draw(*engine.scene(), Letterbox::Fit(kCanvasWidth, kCanvasHeight));
    // The figure, 160 pixels square, and the panel, 200 square, are both centred at canvas (740, 660).
    const auto click = [&](engine::Vector2 at) {
        TapRouter taps;
        taps.Pointer(PointerEvent::Phase::Down, at, renderer.targets());
        taps.Pointer(PointerEvent::Phase::Up, at, renderer.targets());
    };
    click({670, 660});
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(figureClicks, 0);
    panel.SetActive(false);
    renderer.Draw(*engine.scene(), Letterbox::Fit(kCanvasWidth, kCanvasHeight));
    click({670, 660});
    EXPECT_EQ(figureClicks, 1);
    click({900, 660});  // beside it
    EXPECT_EQ(figureClicks, 1);
}

}  // namespace
}  // namespace sdl
