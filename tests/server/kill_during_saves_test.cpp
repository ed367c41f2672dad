// A server killed outright in the middle of saves from several games: every write it
// acknowledged is there after the restart, and the games carry on where they were.
#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/DeviceToken.h"
#include "platform/backend/NetworkBackendClient.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using platform::TransactionWrite;

TEST(KillDuringSaves, EveryAcknowledgedWriteSurvivesAndTheGamesCarryOn) {
    ServerProcess server;
    constexpr int kGames = 4;
    struct Game {
        std::unique_ptr<platform::NetworkBackendClient> client;
        std::string item;
        int acknowledged = 0;  // the last fish count the server said it saved
        int sent = 0;
    };
    std::vector<Game> games(kGames);
    for (int g = 0; g < kGames; ++g) {
        games[g].client = std::make_unique<platform::NetworkBackendClient>(
            platform::ServerAddress{"127.0.0.1", server.port()}, platform::BackendClientOptions{platform::DeliveryMode::Deterministic, {}});
        const std::string who = "saver-" + std::to_string(g);
        ASSERT_TRUE(games[g].client->FederationSignIn("google",
                                                      backend::SignDeviceToken(backend::DigestHex(who), who, "pawstreet",
                                                                               backend::SystemClockMicros() / 1000000),
                                                      "gpgs").IsSuccess());
        auto inserted = games[g].client->Transaction({TransactionWrite::Insert("item", {{"fish", 0}})});
        ASSERT_TRUE(inserted.IsSuccess());
        games[g].item = inserted.Body()["inDates"][0];
    }

    // Each game saves as fast as it can on a thread of its own until its saves start failing.
    std::atomic<int> saving{kGames};
    std::vector<std::thread> savers;
    for (auto& game : games) {
        savers.emplace_back([&game, &saving] {
            for (int fish = 1; fish <= 100000; ++fish) {
                game.sent = fish;
                if (!game.client->UpdateRow("item", game.item, {{"fish", fish}}).IsSuccess()) break;
                game.acknowledged = fish;
                if (fish == 20) --saving;
            }
        });
    }
    while (saving > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server.Kill();
    for (auto& thread : savers) thread.join();

    server.Restart();
    ASSERT_TRUE(server.started());
    for (auto& game : games) {
        // The same client, its tokens and its connection gone: it reaches the server again.
        const int stored = game.client->DumpMyRows()["item"]["fish"];
        EXPECT_GE(stored, game.acknowledged);
        EXPECT_LE(stored, game.sent);  // the one unanswered write may or may not have landed
        EXPECT_TRUE(game.client->UpdateRow("item", game.item, {{"fish", game.sent + 1}}).IsSuccess());
        EXPECT_EQ(game.client->DumpMyRows()["item"]["fish"], game.sent + 1);
    }
    EXPECT_EQ(server.Terminate(), 0);  // SIGTERM drains and ends cleanly
}

}  // namespace
