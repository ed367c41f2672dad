#include <gtest/gtest.h>

#include "game/chat/Chat.h"
#include "game/startup/NamedBandGame.h"

namespace {

// Replies to requests of the torn-down scene arrive in the new one; whatever frame of the start-up
// the reload comes at, they must touch nothing of the old scene (the sanitiser build stops on it).
TEST(SceneReload, RepliesForTheOldSceneTouchNothingAtAnyFrameOfTheStartUp) {
    for (int startFrame = 2; startFrame <= 12; ++startFrame) {
        SCOPED_TRACE(startFrame);
        GameHarness game;
        game.Frames(startFrame);
        game.Invoke("Server.ReLoadScene");
        game.Frames(40);
        EXPECT_TRUE(game.FinishStartUp(30));
    }
}

TEST(SceneReload, ChatEventsForTheOldSceneTouchNothing) {
    NamedBandGame player;
    player.Manager<Chat>("Chat")->StartChat();
    player.game.Frames(5);
    ASSERT_TRUE(player.backend().IsChatConnected());
    player.game.Invoke("Server.ReLoadScene");
    player.game.Frames(1);  // the old scene is gone; its chat handlers are still the client's
    player.backend().SendChatMessage("안녕");
    player.game.Frames(40);
    EXPECT_TRUE(player.game.FinishStartUp(30));
}

}  // namespace
