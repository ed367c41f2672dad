#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "game/cats/CatCaching.h"
#include "game/cats/ChatController.h"
#include "game/cats/MoveCat.h"
#include "game/cats/StandingPicture.h"
#include "game/economy/GoldManager.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;
using namespace catsviews;

void BuildSpectators(const MainSceneRoots& roots, const GameManagers& m) {
    CatCaching& roster = *m.catCaching;
    GoldManager& gold = *m.goldManager;
    // Spectators walk in hundredths of a street unit (a speed of 70 crosses the screen in about
    // eight seconds); each figure is scaled back up to street size.
    engine::GameObject& crowd = roots.street.CreateChild("Crowd");
    constexpr float kCrowdUnit = 0.01f;
    // Spectators are drawn about as tall as the cats on the stage, and walk in front of it
    // between the stage and the chat panel, where the whole of each stays in sight.
    constexpr float kSpectatorScale = 0.45f;
    crowd.transform.localScale = {kCrowdUnit, kCrowdUnit, 1};
    // In the figure's own units (its picture is 1.92 tall, the head's top 0.85 over its middle):
    // the bubble's tail, 0.88 under the bubble's middle and 0.24 left of it, ends on the head.
    constexpr engine::Vector3 kBubbleOverTheHead{0.5f, 1.7f, 0};
    // A spectator: its body walks; its bubble, child 3, can be tapped for the reward.
    const auto spectator = [&](std::string name, float y, engine::SpriteId look, bool special,
                               std::function<void(engine::GameObject&)> tap) {
        engine::GameObject& cat = crowd.CreateChild(std::move(name));
        cat.transform.localPosition = {0, y / kCrowdUnit, 0};
        cat.transform.localScale = {kSpectatorScale / kCrowdUnit, kSpectatorScale / kCrowdUnit, 1};
        auto& body = cat.AddComponent<engine::SpriteRenderer>();
        body.sprite = std::move(look);
        Figure(cat, "Shadow", {0, -0.3f, 0}, Sprite("spectator", 10)).sortingOrder = -1;  // under the body
        Figure(cat, "Face", {0, 0.2f, 0}, Sprite("spectator", 11));
        Figure(cat, "Tail", {-0.3f, 0, 0}, Sprite("spectator", 12));
        // The bubble is part of the street: over the band, so that a cat on the stage never hides
        // it, and under the interface (the highest street layer, see SortingLayer.h). It stands
        // over its spectator's head, the tip of its tail on the head, wherever the spectator comes
        // in: one that stands as high as the stage's front speaks over the stage, not from beside
        // its own middle, where its bubble would hide its face and seem to come from the band.
        engine::GameObject& bubble =
            Hidden(Figure(cat, "Bubble", kBubbleOverTheHead, Sprite("ui", 29), "BackCat6").gameObject());
        // A bubble pays once: it goes with its tap, whatever kind of spectator shows it (the gold
        // cat's fish could otherwise be tapped out of it again and again while it stands).
        bubble.AddComponent<engine::Button>().onClick.AddListener([obj = &cat, shown = &bubble, tap = std::move(tap)] {
            tap(*obj);
            shown->SetActive(false);
        });
        // The reward shows in the street as a figure; the image is the manager's handle on it.
        engine::SpriteRenderer& mark =
            Figure(bubble, "RewardIcon", {0, 0.1f, 0}, Sprite("icon", special ? 1 : 0), "BackCat6");
        engine::Image& icon = mark.gameObject().AddComponent<engine::Image>();
        icon.sprite = mark.sprite;
        engine::SpriteRenderer& standing = Figure(cat, "Standing", {0, 0, 0}, body.sprite);
        standing.SetEnabled(false);
        standing.gameObject().AddComponent<StandingPicture>().walking = &body;
        auto& motion = cat.AddComponent<MoveCat>();
        motion.crowdCat = &cat;
        motion.animator = &cat.AddComponent<engine::Animator>();
        motion.camera2 = &roots.camera;
        motion.catCaching = &roster;
        motion.gaugeManager = m.gaugeManager;
        motion.spriteRenderer = &body;
        motion.chatRewardIcon = &icon;
        motion.isSpecialCat = special;
        m.chatController->moveCats.push_back(&motion);
        cat.SetActive(false);
        return &cat;
    };
    // Lanes lower in the street are drawn in front: lane i's body at order 10 (i + 1), its
    // shadow (the first child) under it, its second child one above, the rest two above; a
    // special cat slips in just behind the lane below it.
    for (int i = 0; i < kCrowdCats; ++i) {
        engine::GameObject* lane =
            spectator("CrowdCat" + std::to_string(i), -1.75f - 0.04f * i, Sprite("spectator", 0), false,
                      [&gold](engine::GameObject& cat) { gold.ClickNormalCat(&cat); });
        const int order = 10 * (i + 1);
        lane->GetComponent<engine::SpriteRenderer>()->sortingOrder = order;
        for (int c = 0; c < lane->childCount(); ++c)
            if (auto* sprite = lane->GetChild(c)->GetComponent<engine::SpriteRenderer>())
                sprite->sortingOrder = c == 0 ? order - 1 : order + std::min(c, 2);
        // The bubble's reward icon at the bubble's order, drawn after it.
        engine::GameObject& bubble = *lane->GetChild(3);
        bubble.GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder =
            bubble.GetComponent<engine::SpriteRenderer>()->sortingOrder;
        roster.crowdCats.push_back(lane);
    }
    roster.SpecialCats = {spectator("SilverCat", -2.2f, Sprite("spectator", 2), true,
                                    [&gold](engine::GameObject& cat) { gold.ClickSilverCat(&cat); }),
                          spectator("GoldCat", -2.2f, Sprite("spectator", 1), true,
                                    [&gold](engine::GameObject&) { gold.ClickGoldCat(); })};
    // A special spectator's orders are given as it comes in, its bubble's among them but not
    // the reward icon inside: the icon is drawn over every bubble instead.
    constexpr int kOverEveryBubble = 1000;
    for (engine::GameObject* special : roster.SpecialCats)
        special->GetChild(3)->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder = kOverEveryBubble;
}
