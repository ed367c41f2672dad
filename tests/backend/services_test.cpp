/*
 * Checks coupons, the server's time and version, and the game log through the replies to named
 * operations. Each test opens its own service on a ManualClock, so no coupon use or clock move
 * carries over to the next test.
 */
#include "ServiceFixture.h"

namespace {

using namespace servicetest;
using nlohmann::json;

// A use is remembered for the account and the code together: the same player gets a 409 the second
// time, while B can still use the code. Codes are case-sensitive, so the lower-case spelling is an
// unknown code and a 404.
TEST(Coupons, EachCodeOncePerAccount) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a");
    Player b = SignIn(*service, "token-b");
    auto used = Call(*service, a, "UseCoupon", {{"code", "NYANGFISH200"}});
    ASSERT_EQ(used.status, "200") << used.message;
    EXPECT_EQ(used.body["uuid"], "752");
    EXPECT_EQ(Call(*service, a, "UseCoupon", {{"code", "PAWSTREETOPEN"}}).body["uuid"], "743");
    EXPECT_EQ(Call(*service, a, "UseCoupon", {{"code", "BUSKINGCATS"}}).body["uuid"], "756");

    auto again = Call(*service, a, "UseCoupon", {{"code", "NYANGFISH200"}});
    EXPECT_EQ(again.status, "409");
    EXPECT_EQ(again.message, "이미 사용한 쿠폰입니다. 쿠폰은 한 번만 사용할 수 있습니다.");
    EXPECT_EQ(Call(*service, b, "UseCoupon", {{"code", "NYANGFISH200"}}).status, "200");
    auto unknown = Call(*service, a, "UseCoupon", {{"code", "nyangfish200"}});
    EXPECT_EQ(unknown.status, "404");
    EXPECT_EQ(unknown.message, "존재하지 않는 쿠폰입니다. 쿠폰 번호를 다시 확인해주세요.");
}

TEST(ServerInfo, TimeFollowsTheServiceClockAndVersionTheSetUp) {
    ManualClock clock;
    auto service = OpenService(clock);
    EXPECT_EQ(service->Call("GetServerTime", {}).body["utcTime"], "2024-05-01T10:00:00.000Z");
    // The reply cuts the time to whole milliseconds and does not round: 1.5 ms shows as .001, not
    // .002.
    clock.now += 1500;  // 1.5 ms
    // MoveClock adds to the clock passed in, so the day and the 1.5 ms both show in the reply.
    service->MoveClock(86400 * kSecond);
    EXPECT_EQ(service->Call("GetServerTime", {}).body["utcTime"], "2024-05-02T10:00:00.001Z");
    auto version = service->Call("GetLatestVersion", {});
    EXPECT_EQ(version.body, json({{"version", "0.1"}, {"type", "1"}}));
}

TEST(GameLog, StoresTypedEntriesOfASignedInPlayer) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a");
    auto logged = Call(*service, a, "InsertLog",
                       {{"type", "SaveFail"}, {"fields", {{"오류", "StatusCode : 500"}, {"param", {{"fish", 3}}}}}});
    EXPECT_EQ(logged.status, "200") << logged.message;
    EXPECT_EQ(Call(*service, a, "InsertLog", {{"type", ""}, {"fields", json::object()}}).status, "400");
    EXPECT_EQ(service->Call("InsertLog", {{"type", "AD"}, {"fields", json::object()}}).status, "401");
}

}  // namespace
