#include "game/scene/CatsViews.h"

#include <utility>

#include "game/scene/SceneKit.h"
#include "game/scene/Views.h"
#include "platform/engine/Button.h"
#include "platform/engine/SpriteRenderer.h"

using namespace scenekit;

namespace catsviews {

engine::GameObject& Target(engine::GameObject& parent, std::string name, engine::Vector3 position,
                           std::function<void(engine::GameObject&)> onTap) {
    engine::GameObject& obj = Figure(parent, std::move(name), position, Sprite("ui", 41)).gameObject();
    obj.AddComponent<engine::Button>().onClick.AddListener([&obj, onTap = std::move(onTap)] { onTap(obj); });
    return obj;
}

}  // namespace catsviews

void BuildCatsViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildBand(roots, managers);
    BuildWaitingRoom(roots, managers);
    BuildInfoPopups(roots, managers);
    BuildDressUp(roots, managers);
    BuildShop(roots, managers);
    BuildBoxResults(roots, managers);
    BuildMenus(roots, managers);
    BuildNoticesAndDialogs(roots, managers);
    BuildSpectators(roots, managers);
    BuildMenuViews(managers);
}
