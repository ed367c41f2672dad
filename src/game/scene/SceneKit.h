#pragma once
#include <functional>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

// Small builders for the scene's objects, so that the view files read as a list of what is on
// screen. UI rects are placed on the 1080 x 1920 portrait canvas: `position` is the anchored
// position from the centre of the parent, `size` the rect's size, both in canvas pixels.
namespace scenekit {

// An empty UI rect, centred on its anchor in the parent.
engine::GameObject& Rect(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size);
// A UI rect that covers its whole parent.
engine::GameObject& Stretch(engine::GameObject& parent, std::string name);
// A hidden window of `size`, centred, on a backdrop picture; what it holds is added to it.
engine::GameObject& Popup(engine::GameObject& parent, std::string name, engine::Vector2 size);

engine::Text& Label(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                    std::string text = {}, int fontSize = 40);
engine::Image& Picture(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                       engine::SpriteId sprite = {});
// A tappable picture that runs `onClick` when pressed.
engine::Button& Control(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                        engine::SpriteId sprite, std::function<void()> onClick);

// A picture in the street (world units, the camera shows 10 units from bottom to top).
engine::SpriteRenderer& Figure(engine::GameObject& parent, std::string name, engine::Vector3 position,
                               engine::SpriteId sprite = {}, std::string sortingLayer = "Default");

// A sprite of a sheet the renderers know how to draw ("ui", "cat", "costume", ...).
engine::SpriteId Sprite(std::string sheet, int index = 0);

}  // namespace scenekit
