/*
 * Presses the two tabs of the waiting room's equipment panel through their click handlers and
 * checks that exactly one of the two lists is visible after each press.
 */
#include "CatsSceneFixture.h"
#include "platform/engine/Button.h"

namespace {

// The costume and accessory tabs of the waiting room each show their own list.
TEST_F(CatsSceneTest, WaitingRoomTabsSwitchTheItemLists) {
    engine::GameObject& panel = *engine.scene()->Find("Canvas/Menu/Panels/WaitingRoomEquipment");
    const auto press = [&panel](const char* tab) {
        panel.Find(std::string("Tabs/") + tab)->GetComponent<engine::Button>()->onClick.Invoke();
    };
    // The costume list is already open at the start, so the accessory tab is pressed first;
    // pressing the costume tab first would show no switch.
    EXPECT_TRUE(panel.Find("Costumes")->activeSelf());
    EXPECT_FALSE(panel.Find("Accessories")->activeSelf());

    press("Accessory");
    EXPECT_TRUE(panel.Find("Accessories")->activeSelf());
    EXPECT_FALSE(panel.Find("Costumes")->activeSelf());
    EXPECT_EQ(m.uIManager->waitingRoomButton[1]->sprite, m.uIManager->waitingRoomButtonSprite[0]);

    press("Costume");
    EXPECT_TRUE(panel.Find("Costumes")->activeSelf());
    EXPECT_FALSE(panel.Find("Accessories")->activeSelf());
}

}  // namespace
