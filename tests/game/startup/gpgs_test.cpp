#include <gtest/gtest.h>

#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "support/GameHarness.h"

namespace {

// The device sign-in lives outside the scene. Its answer to a sign-in started just before the
// scene was rebuilt finds the old scene gone: it is dropped, and the new scene signs in itself.
TEST(Gpgs, ASignInAnswerAfterTheSceneWasRebuiltIsDropped) {
    GameHarness game;
    game.Invoke("Gpgs.GPGSLogin");  // the device answers in the next frame
    ASSERT_TRUE(game.engine().LoadSceneNow(kMainScene));
    game.Frames(10);

    auto* server = game.scene().Find("Managers/Server")->GetComponent<Server>();
    EXPECT_TRUE(game.host()->signIn().IsSignedIn());
    EXPECT_NE(server->serverText->text, "로그인 실패. 재접속 부탁드립니다.");
    EXPECT_FALSE(server->serverReconnectPopup->activeSelf());
}

}  // namespace
