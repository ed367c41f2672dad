#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace driver {

// An object and its subtree as JSON: name, active (its own flag), local position, and what its
// components show — text, colour, sprite, a control's value and whether it takes input — then
// its children.
nlohmann::ordered_json DumpObject(const engine::GameObject& obj);
// Every root of the scene.
nlohmann::ordered_json DumpScene(const engine::Scene& scene);
// Every non-empty text active in the hierarchy now, in tree order: [{"path":…,"text":…}].
nlohmann::ordered_json TextsShown(const engine::Scene& scene);
// The tree as indented lines: name, components, and how a player can use it (tap, slide, type).
std::string SceneTreeText(const engine::Scene& scene);

}  // namespace driver
