/*
 * Draws from the cat box and the equipment box, lets the result window open, presses its close
 * button and checks what is left on screen. The windows open over several frames, so each draw is
 * followed by two simulated seconds before the button is pressed.
 */
#include <vector>

#include "CatsSceneFixture.h"
#include "game/progress/TypeEffect.h"
#include "platform/engine/Button.h"

namespace {

// The result windows of the boxes close with their own control; the cat result puts the drawn cat
// back first.
class BoxResultCloseTest : public CatsSceneTest {
protected:
    void Press(engine::GameObject& popup, const char* control) {
        // Invokes the handler directly, so no pointer position or hit test is involved.
        popup.Find(control)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    void DrawNormalBox() {
        m.shop->temp = {Server::FREE_DRAW_TEMP_NUM};
        m.shop->DrawNormalBox();
        // 120 frames for the result window to open. A failed ASSERT below leaves only this helper,
        // not the calling test.
        Advance(2);
        ASSERT_TRUE(m.shop->boxResultPopup->activeSelf());
    }
};

TEST_F(BoxResultCloseTest, ClosingTheCatResultPutsTheCatBackOffStage) {
    DrawNormalBox();
    // Relies on the draw appending the new cat to holdingCat; its number also indexes the figures.
    const int drawn = m.catCaching->holdingCat.back();
    engine::GameObject& figure = *m.catCaching->cat[drawn];
    EXPECT_EQ(figure.parent(), m.shop->boxResultPopup);

    Press(*m.shop->boxResultPopup, "CloseButton");
    EXPECT_FALSE(m.shop->boxResultPopup->activeSelf());
    EXPECT_FALSE(m.uIManager->popUpBG->activeSelf());
    EXPECT_EQ(figure.parent(), m.catCaching->catRoster);
    EXPECT_FALSE(figure.activeSelf());  // not on stage
    EXPECT_EQ(m.catCaching->catLayout, std::vector<int>(6, -1));
}

TEST_F(BoxResultCloseTest, InTheTutorialClosingTheCatResultStartsThePlacement) {
    m.server->tutorialCheck = true;
    // Closing at step 26 moves the tutorial to 27. The dimmed background stays up here because the
    // place selection opens over it.
    m.typeEffect->textNumber = 26;
    DrawNormalBox();
    Press(*m.shop->boxResultPopup, "CloseButton");
    EXPECT_FALSE(m.shop->boxResultPopup->activeSelf());
    EXPECT_EQ(m.typeEffect->textNumber, 27);
    EXPECT_TRUE(engine.scene()->Find("Canvas/Overlay/SelectPlace")->activeSelf());
    EXPECT_TRUE(m.uIManager->popUpBG->activeSelf());
}

TEST_F(BoxResultCloseTest, ClosingTheEquipmentResultLiftsTheDimmedBackground) {
    m.fishManager->fish = 1000;
    m.shop->DrawEquipmentBox();
    Advance(2);
    ASSERT_TRUE(m.shop->equipmentBoxResultPopup->activeSelf());
    Press(*m.shop->equipmentBoxResultPopup, "CloseButton");
    EXPECT_FALSE(m.shop->equipmentBoxResultPopup->activeSelf());
    EXPECT_FALSE(m.uIManager->popUpBG->activeSelf());
}

}  // namespace
