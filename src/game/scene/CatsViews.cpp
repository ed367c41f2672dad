/*
 * Runs the builders of the cats' screens one after another over the same roots and managers, and
 * gives them two shared pieces: a tappable spot and a card with words. Both pieces are made under
 * the parent passed in and returned by reference, so a builder can go on changing them.
 */
#include "game/scene/CatsViews.h"

#include <utility>

#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"

using namespace scenekit;

namespace catsviews {

engine::GameObject& Target(engine::GameObject& parent, std::string name, engine::Vector3 position,
                           std::function<void(engine::GameObject&)> onTap) {
    engine::GameObject& obj = Figure(parent, std::move(name), position, Sprite("ui", 41)).gameObject();
    // `onTap` is moved into the listener because taps come after this function has returned.
    obj.AddComponent<engine::Button>().onClick.AddListener([&obj, onTap = std::move(onTap)] { onTap(obj); });
    return obj;
}

engine::Text& StreetCard(engine::GameObject& parent, engine::Vector2 at, std::string wordsName, std::string words) {
    engine::Image& card = NoticeBar(parent, "Backdrop", at, kStreetCardSize);
    card.raycastTarget = false;  // the street behind takes its taps as before
    // The label is the card's sibling, so its place starts from `at` too: at {35, 300} the words
    // centre on y 370.
    engine::Text& label = Label(parent, std::move(wordsName), {at.x, at.y + 70}, {kStreetCardSize.x - 40, 110},
                                std::move(words), theme::kSmallFont + 4);
    label.color = theme::kNoticeInk;
    return label;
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
