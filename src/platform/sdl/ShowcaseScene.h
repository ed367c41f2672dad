#pragma once
#include "platform/engine/Scene.h"

namespace sdl {

// A street show built from every kind of thing the window draws: the street, the stage and the
// band as sprites, a tap area that earns coins, a gauge, a bottom menu whose buttons open four
// popups (cats, tools, a scrolling shop, options with a toggle, a slider and a text field),
// particles, walking spectators and music. The window opens on it until the game's own scene
// is built; tests and screenshots use it as a scene with everything in it.
void BuildShowcaseScene(engine::Scene& scene);

// The popups its menu opens, by object name under "Canvas".
inline constexpr const char* kShowcasePopups[] = {"[Popup] Cats", "[Popup] Tools", "[Popup] Shop", "[Popup] Options"};

}  // namespace sdl
