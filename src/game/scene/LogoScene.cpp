/*
 * Builds the logo scene: a Logo manager, a camera with a white background, and a UI canvas with
 * one 800 by 800 picture. The manager is made first and gets its logoImage pointer last, once the
 * picture exists.
 */
#include "game/scene/LogoScene.h"

#include "game/economy/Logo.h"
#include "game/scene/SceneKit.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"

void BuildLogoScene(engine::Scene& scene) {
    Logo& logo = scene.CreateObject("Managers").CreateChild("Logo").AddComponent<Logo>();
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.transform.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().backgroundColor = engine::Color::White();
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().sortingLayerName = "UI";
    logo.logoImage = &scenekit::Picture(canvas, "LogoImage", {0, 0}, {800, 800}, scenekit::Sprite("logo", 0));
}
