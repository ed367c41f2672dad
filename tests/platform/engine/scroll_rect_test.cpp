#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/SceneFixture.h"
#include "platform/engine/ScrollRect.h"

namespace {

using enginetest::TestEngine;

// A view 300 high over a list of ten rows, 100 high each, hanging from its top: 700 of the list
// lie past the view.
struct ScrollList : testing::Test {
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* view = nullptr;
    std::vector<engine::GameObject*> rows;
    TestEngine run{[this](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.transform.sizeDelta = {1080, 1920};
        view = &canvas.CreateChild("View");
        view->transform.sizeDelta = {400, 300};
        scroll = &view->AddComponent<engine::ScrollRect>();
        auto& content = view->CreateChild("Content");
        content.transform.anchorMin = content.transform.anchorMax = content.transform.pivot = {0.5f, 1};
        content.transform.sizeDelta = {400, 1000};
        scroll->content = &content;
        for (int i = 0; i < 10; ++i) {
            auto& row = content.CreateChild("Row" + std::to_string(i));
            row.transform.sizeDelta = {400, 100};
            row.SetAnchoredPosition({0, 450.f - 100.f * static_cast<float>(i)});
            rows.push_back(&row);
        }
        scroll->Place();
    }};

    // How far the list is scrolled down, in pixels.
    float Scrolled() const { return scroll->content->AnchoredPosition().y; }
    bool Seen(int row) const {
        const engine::Rect r = engine::CanvasRect(*rows[static_cast<std::size_t>(row)]);
        const engine::Rect v = engine::CanvasRect(*view);
        return r.y >= v.y - 0.01f && r.y + r.height <= v.y + v.height + 0.01f;
    }
};

// The content follows the finger and stops at either end of the list.
TEST_F(ScrollList, DragsFollowTheFingerUpToTheEnds) {
    struct Case {
        float drag;
        float scrolled;
    };
    for (const Case& c : {Case{250, 250}, Case{300, 550}, Case{400, 700}, Case{-100, 600}, Case{-900, 0}}) {
        SCOPED_TRACE(c.drag);
        scroll->ScrollBy({0, c.drag});
        EXPECT_FLOAT_EQ(Scrolled(), c.scrolled);
        EXPECT_FLOAT_EQ(scroll->normalizedPosition.y, 1 - c.scrolled / 700);
    }
    scroll->vertical = false;  // a list that may not scroll (the tutorial holds it) stays
    scroll->ScrollBy({0, 300});
    EXPECT_FLOAT_EQ(Scrolled(), 0);
}

// A row is brought into view by the least scrolling: a row below the view comes up to its bottom
// edge, one above comes down to its top edge, one already in view leaves the list where it is.
TEST_F(ScrollList, ShowingARowScrollsAsLittleAsBringsItWhollyIntoView) {
    struct Case {
        float from;
        int row;
        float scrolled;
    };
    for (const Case& c : {Case{0, 5, 300}, Case{0, 9, 700}, Case{700, 1, 100}, Case{150, 2, 150}, Case{150, 1, 100}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", row " << c.row);
        scroll->ScrollBy({0, c.from - Scrolled()});
        ASSERT_FLOAT_EQ(Scrolled(), c.from);
        engine::ScrollIntoView(*rows[static_cast<std::size_t>(c.row)]);
        EXPECT_FLOAT_EQ(Scrolled(), c.scrolled);
        EXPECT_TRUE(Seen(c.row));
    }
}

// A list that changes size is placed again by its scroll position: scrolled to the end, it stays
// at the end; once it fits its view, nothing of it is scrolled away.
TEST_F(ScrollList, TheContentIsPlacedAgainWhenTheListChangesSize) {
    scroll->ScrollBy({0, 700});
    scroll->content->transform.sizeDelta = {400, 500};
    scroll->Place();
    EXPECT_FLOAT_EQ(Scrolled(), 200);
    scroll->content->transform.sizeDelta = {400, 200};  // fits: nothing to scroll
    scroll->Place();
    EXPECT_FLOAT_EQ(Scrolled(), 0);
}

}  // namespace
