/*
 * Checks the object tree: lookup by index and path, active state, sibling order, reparenting,
 * component queries, and how positions and rectangles resolve through parents. The Tree fixture
 * builds a small hierarchy with a hidden popup, which most tests then change in place. One test
 * compares the scene's stored component list with a fresh walk after each change. The last two
 * build their own scenes and check the transform arithmetic.
 */
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Text.h"
#include "platform/engine/SceneFixture.h"

namespace {

using engine::GameObject;
using enginetest::TestEngine;

// Canvas
//   Main
//     StageTap
//     Popup (inactive)
//       Close
//   Bar
struct Tree : testing::Test {
    // Filled in by the builder below while the fixture is being constructed, so they have to be
    // declared ahead of run.
    GameObject *canvas = nullptr, *main = nullptr, *tap = nullptr, *popup = nullptr, *close = nullptr, *bar = nullptr;
    TestEngine run{[this](engine::Scene& s) {
        canvas = &s.CreateObject("Canvas");
        main = &canvas->CreateChild("Main");
        tap = &main->CreateChild("StageTap");
        popup = &main->CreateChild("Popup");
        close = &popup->CreateChild("Close");
        bar = &canvas->CreateChild("Bar");
        // Switches off the popup alone; Close keeps its own flag on, and the tests rely on that
        // difference.
        popup->SetActive(false);
    }};
};

TEST_F(Tree, ChildrenByIndexAndPath) {
    EXPECT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(canvas->GetChild(0), main);
    EXPECT_EQ(canvas->GetChild(1), bar);
    // An index past either end gives null, so callers can probe without checking the count first.
    EXPECT_EQ(canvas->GetChild(2), nullptr);
    EXPECT_EQ(canvas->GetChild(-1), nullptr);
    // Paths start below the object that is asked, while a scene path starts with the name of a
    // root.
    EXPECT_EQ(canvas->Find("Main/Popup/Close"), close);
    EXPECT_EQ(canvas->Find("Main/Nope"), nullptr);
    EXPECT_EQ(canvas->Find(""), nullptr);
    EXPECT_EQ(run.scene().Find("Canvas/Main/StageTap"), tap);
    EXPECT_EQ(close->Path(), "Canvas/Main/Popup/Close");
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(close->parent(), popup);
}

TEST_F(Tree, ActiveInHierarchyFollowsEveryAncestor) {
    EXPECT_TRUE(tap->ActiveInHierarchy());
    // activeSelf is the object's own flag; ActiveInHierarchy also needs every ancestor to be on,
    // and the popup is off.
    EXPECT_TRUE(close->activeSelf());
    EXPECT_FALSE(close->ActiveInHierarchy());

    popup->SetActive(true);
    EXPECT_TRUE(close->ActiveInHierarchy());
    canvas->SetActive(false);
    EXPECT_FALSE(close->ActiveInHierarchy());
    // Hiding the canvas left the popup's own flag alone, which is why showing the canvas again is
    // enough to bring Close back.
    EXPECT_TRUE(popup->activeSelf());
    canvas->SetActive(true);
    EXPECT_TRUE(close->ActiveInHierarchy());

    // Moving under an inactive parent makes the subtree inactive.
    popup->SetActive(false);
    tap->SetParent(popup);
    EXPECT_FALSE(tap->ActiveInHierarchy());
    EXPECT_EQ(tap->Path(), "Canvas/Main/Popup/StageTap");
}

TEST_F(Tree, SiblingOrderAfterMoves) {
    // Joins the children's names in sibling order, each followed by a space, so one string
    // comparison covers both order and membership.
    auto names = [](GameObject* parent) {
        std::string joined;
        for (int i = 0; i < parent->childCount(); ++i) joined += parent->GetChild(i)->name() + " ";
        return joined;
    };
    tap->SetAsLastSibling();
    EXPECT_EQ(names(main), "Popup StageTap ");
    tap->SetAsFirstSibling();
    EXPECT_EQ(names(main), "StageTap Popup ");
    EXPECT_EQ(popup->GetSiblingIndex(), 1);

    bar->SetParent(main);
    // A child that gets a new parent goes to the end of that parent's list and leaves its old one.
    EXPECT_EQ(names(main), "StageTap Popup Bar ");
    EXPECT_EQ(canvas->childCount(), 1);

    // A root again, then refused cycles leave the tree as it was.
    bar->SetParent(nullptr);
    EXPECT_EQ(bar->parent(), nullptr);
    // Canvas and the freed Bar.
    EXPECT_EQ(run.scene().rootCount(), 2);
    // Close sits inside Main by way of Popup, so this would make Main its own ancestor; the call
    // changes nothing.
    main->SetParent(close);
    EXPECT_EQ(main->parent(), canvas);
}

TEST_F(Tree, ComponentsByExactType) {
    auto& image = tap->AddComponent<engine::Image>();
    auto& text = close->AddComponent<engine::Text>();
    EXPECT_EQ(tap->GetComponent<engine::Image>(), &image);
    EXPECT_EQ(tap->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(&image.gameObject(), tap);

    EXPECT_TRUE(canvas->GetComponentsInChildren<engine::Text>().empty());  // the popup is hidden
    const auto all = canvas->GetComponentsInChildren<engine::Text>(/*includeInactive=*/true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], &text);
    EXPECT_EQ(text.TypeName(), "Text");
}

// The scene keeps its list of active components between frames; after every kind of change to
// the tree it must list what a fresh walk of the tree finds, in the same order.
std::vector<const engine::Component*> WalkActive(const GameObject& object) {
    std::vector<const engine::Component*> found;
    // An inactive object ends the walk for everything below it, as nothing under it can be active
    // in the hierarchy.
    if (!object.ActiveInHierarchy()) return found;
    // Own components come before those of the children, and children go by sibling index; the
    // scene's list has to match this order exactly.
    for (const auto& c : object.components()) found.push_back(c.get());
    for (int i = 0; i < object.childCount(); ++i) {
        const auto below = WalkActive(*object.GetChild(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

TEST_F(Tree, ActiveComponentsFollowEveryChangeOfTheTree) {
    // Every object gets a component, so hiding, moving or reordering one of them shows up in the
    // list.
    for (GameObject* object : {canvas, main, tap, popup, close, bar}) object->AddComponent<engine::Image>();
    engine::Scene& scene = run.scene();
    // The changes build on each other and must run in this order. Close, for example, has moved to
    // Bar by the time Popup is destroyed, so it survives. The last entry runs a frame because
    // destruction waits for the end of one.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"shown", [&] { popup->SetActive(true); }},
        {"hidden", [&] { main->SetActive(false); }},
        {"moved", [&] { close->SetParent(bar); }},
        {"reordered", [&] { bar->SetAsFirstSibling(); }},
        {"made", [&] { bar->CreateChild("New").AddComponent<engine::Text>(); }},
        {"given a component", [&] { bar->AddComponent<engine::Text>(); }},
        {"shown again", [&] { main->SetActive(true); }},
        {"destroyed", [&] { engine::Destroy(*popup); run.Frames(1); }},
    };
    for (const auto& [change, apply] : changes) {
        // Reading the list before the change makes the scene store it, so a change that failed to
        // refresh it would show up as a stale list below.
        scene.ForEachActiveComponent([](engine::Component*) {});  // the list as it stood
        apply();
        std::vector<const engine::Component*> listed;
        scene.ForEachActiveComponent([&](engine::Component* c) { listed.push_back(c); });
        std::vector<const engine::Component*> walked;
        for (int i = 0; i < scene.rootCount(); ++i) {
            const auto below = WalkActive(*scene.GetRoot(i));
            walked.insert(walked.end(), below.begin(), below.end());
        }
        EXPECT_EQ(listed, walked) << "after the tree was " << change;
    }
}

TEST(WorldTransform, ParentsScaleAndMoveChildren) {
    GameObject *parent = nullptr, *child = nullptr;
    TestEngine run([&](engine::Scene& s) {
        parent = &s.CreateObject("Parent");
        child = &parent->CreateChild("Child");
    });
    parent->transform.localPosition = {1, 2, 0};
    parent->transform.localScale = {2, 2, 1};
    child->transform.localPosition = {0.5f, -1, 0};
    // Scale is applied before the parent's offset: x = 1 + 2 * 0.5 = 2 and y = 2 + 2 * -1 = 0.
    EXPECT_EQ(child->WorldPosition(), (engine::Vector3{2, 0, 0}));
    child->SetWorldPosition({5, 5, 0});
    // Setting a world position runs the same sum backwards: (5 - 1) / 2 = 2 and (5 - 2) / 2 = 1.5.
    EXPECT_EQ(child->transform.localPosition, (engine::Vector3{2, 1.5f, 0}));
}

// A 1080 x 1920 canvas with a full-width bar stretched along the top and a button anchored to the
// bar's lower right corner.
TEST(RectLayout, AnchorsPivotsAndSizesResolveOnTheCanvas) {
    GameObject *bar = nullptr, *button = nullptr;
    TestEngine run([&](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        // No size is set here, so the expected numbers below rest on the canvas's default size.
        canvas.AddComponent<engine::Canvas>();
        bar = &canvas.CreateChild("Bar");
        bar->transform.anchorMin = {0, 1};
        bar->transform.anchorMax = {1, 1};
        bar->transform.pivot = {0.5f, 1};
        // With the anchors spread across the full width, the 0 is added to the parent's 1080; in
        // height the anchors meet, so 200 is the height itself.
        bar->transform.sizeDelta = {0, 200};
        button = &bar->CreateChild("Button");
        button->transform.anchorMin = button->transform.anchorMax = {1, 0};
        button->transform.pivot = {1, 0};
        button->transform.sizeDelta = {100, 50};
    });
    bar->SetAnchoredPosition({0, 0});
    button->SetAnchoredPosition({-10, 20});

    EXPECT_EQ(bar->RectSize(), (engine::Vector2{1080, 200}));
    // The bar hangs from its top pivot at y = 1920, so its lower edge is at 1920 - 200 = 1720.
    EXPECT_EQ(engine::CanvasRect(*bar), (engine::Rect{0, 1720, 1080, 200}));
    // The bar's lower right corner is (1080, 1720). Moved by (-10, 20), the button's own lower
    // right pivot lands on (1070, 1740), and its left edge lies 100 further left, at 970.
    EXPECT_EQ(engine::CanvasRect(*button), (engine::Rect{970, 1740, 100, 50}));
    EXPECT_EQ(button->AnchoredPosition(), (engine::Vector2{-10, 20}));
    // Local position is measured from the parent's pivot (the bar's top centre).
    EXPECT_EQ(button->transform.localPosition.x, 530);
    EXPECT_EQ(button->transform.localPosition.y, -180);

    bar->transform.localScale = {0.5f, 0.5f, 1};
    // Halving the bar's scale halves the button's offset from the bar's pivot, to 265 and -90, and
    // its size, to 50 x 25. The pivot is on the button's right edge, so its width is taken off to
    // get the left one.
    EXPECT_EQ(engine::CanvasRect(*button), (engine::Rect{540 + 265 - 50, 1920 - 90, 50, 25}));
}

}  // namespace
