/*
 * Runs the account operations through `Service::Call` and judges them by status string and reply
 * body: federated sign-in, custom sign-up and login, token refresh, nicknames and password
 * storage. Each test opens its own database, so ids such as "token-a" and "device-1" recur without
 * clashing. Time stands still until a test adds to `clock.now`, which makes expiry and lock
 * periods exact. The clock is declared before the service because the service's time function
 * holds a pointer to it, and locals are destroyed in reverse order.
 */
#include "ServiceFixture.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

using namespace servicetest;

TEST(Accounts, FederationGivesOneAccountPerIdToken) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player first = SignIn(*service, "token-a");
    Player again = SignIn(*service, "token-a");
    Player other = SignIn(*service, "token-b");
    EXPECT_EQ(first.gamerInDate, again.gamerInDate);
    // Also catches replies without a `gamerInDate`: `SignIn` would then store "" for both players,
    // and the equality check above would pass on two empty strings.
    EXPECT_NE(first.gamerInDate, other.gamerInDate);
    EXPECT_NE(first.access, again.access);  // every sign-in issues fresh tokens
}

TEST(Accounts, CustomSignUpAndLogin) {
    ManualClock clock;
    auto service = OpenService(clock);
    // An id nobody has signed up gets the same 401 as a wrong password, so the status doesn't
    // reveal which ids exist.
    EXPECT_EQ(service->Call("CustomLogin", {{"id", "device-1"}, {"password", "device-1"}}).status, "401");
    auto signUp = service->Call("CustomSignUp", {{"id", "device-1"}, {"password", "device-1"}});
    ASSERT_EQ(signUp.status, "200") << signUp.message;
    // The second sign-up carries a different password; the login below with the first one shows
    // that the 409 left the stored password alone.
    EXPECT_EQ(service->Call("CustomSignUp", {{"id", "device-1"}, {"password", "other-password"}}).status, "409");
    auto login = service->Call("CustomLogin", {{"id", "device-1"}, {"password", "device-1"}});
    ASSERT_EQ(login.status, "200") << login.message;
    EXPECT_EQ(login.body["gamerInDate"], signUp.body["gamerInDate"]);
    EXPECT_EQ(service->Call("CheckAccessToken", {}, login.body["access_token"].get<std::string>()).status, "200");
}

TEST(Accounts, ExpiredAccessTokenRefreshesOnceWithARotatingRefreshToken) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player player = SignIn(*service, "token-a");
    ASSERT_EQ(Call(*service, player, "CheckAccessToken").status, "200");

    // One second past an hour. The token was accepted just before, so its expiry must still be
    // checked after a successful verification.
    clock.now += 3601 * kSecond;
    EXPECT_EQ(Call(*service, player, "CheckAccessToken").status, "401");
    EXPECT_EQ(Call(*service, player, "GetUserInfo").status, "401");

    auto refreshed = service->Call("RefreshToken", {{"refreshToken", player.refresh}});
    ASSERT_EQ(refreshed.status, "200") << refreshed.message;
    std::string access = refreshed.body["access_token"];
    EXPECT_EQ(service->Call("CheckAccessToken", {}, access).status, "200");
    EXPECT_NE(refreshed.body["refresh_token"], player.refresh);

    // A refresh token is never an access token; the new one refreshes in its turn.
    EXPECT_EQ(service->Call("CheckAccessToken", {}, refreshed.body["refresh_token"].get<std::string>()).status, "401");
    auto next = service->Call("RefreshToken", {{"refreshToken", refreshed.body["refresh_token"]}});
    EXPECT_EQ(next.status, "200");
}

TEST(Accounts, ARefreshRevokesOlderAccessTokensAndAReusedRefreshTokenRevokesItsSignIn) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player phone = SignIn(*service, "token-a");
    // Signing in again leaves the phone's tokens valid; the checks below rely on two sign-ins
    // living side by side.
    Player tablet = SignIn(*service, "token-a");  // the same account, another sign-in
    // Used once, so the service remembers it as verified: a revocation must forget it too.
    ASSERT_EQ(Call(*service, phone, "CheckAccessToken").status, "200");
    auto refreshed = service->Call("RefreshToken", {{"refreshToken", phone.refresh}});
    ASSERT_EQ(refreshed.status, "200") << refreshed.message;
    const std::string access = refreshed.body["access_token"];
    EXPECT_EQ(Call(*service, phone, "CheckAccessToken").status, "401");  // revoked, though not expired
    EXPECT_EQ(service->Call("CheckAccessToken", {}, access).status, "200");
    EXPECT_EQ(Call(*service, tablet, "CheckAccessToken").status, "200");

    // The first refresh token again: a copy is in other hands, so that whole sign-in ends.
    EXPECT_EQ(service->Call("RefreshToken", {{"refreshToken", phone.refresh}}).status, "401");
    EXPECT_EQ(service->Call("CheckAccessToken", {}, access).status, "401");
    // This refresh token is the newest and has never been used; it is refused because the reuse
    // above ended the sign-in it belongs to.
    EXPECT_EQ(service->Call("RefreshToken", {{"refreshToken", refreshed.body["refresh_token"]}}).status, "401");
    // Another sign-in of the account is left alone.
    EXPECT_EQ(Call(*service, tablet, "CheckAccessToken").status, "200");
    // Kept for last, since a refresh revokes the tablet's older access token, which the check
    // above still needs.
    EXPECT_EQ(service->Call("RefreshToken", {{"refreshToken", tablet.refresh}}).status, "200");
}

TEST(Accounts, CustomSignUpRefusesAShortPassword) {
    ManualClock clock;
    auto service = OpenService(clock);
    // Seven characters fail and eight pass. Both calls use the same id, so the 200 also shows that
    // the refused sign-up left no account behind, which would have given 409.
    EXPECT_EQ(service->Call("CustomSignUp", {{"id", "device-1"}, {"password", "1234567"}}).status, "400");
    EXPECT_EQ(service->Call("CustomSignUp", {{"id", "device-1"}, {"password", "12345678"}}).status, "200");
}

TEST(Accounts, NicknamesHoldNoControlFormatOrMarkupCharacters) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player player = SignIn(*service, "token-a");
    struct Case {
        std::string nickname;
        std::string status;
    };
    // The cases run in order on one player, so the second also shows that a nickname can be
    // replaced. The `<color=red>` case is 23 characters long and could be refused for length
    // alone, as the 21 x's are; the three characters of `<b>` show that markup is enough.
    const std::vector<Case> cases = {
        {"냥냥밴드", "200"},
        {"Cat 7", "200"},
        {"", "400"},
        {"tab\there", "400"},
        {"a\u0085b", "400"},                    // a C1 control
        {"zero\u200Bwidth", "400"},             // invisible
        {"evil\u202Eevil", "400"},              // right-to-left override
        {"iso\u2067late", "400"},               // right-to-left isolate
        {"bom\uFEFF", "400"},
        {"<color=red>king</color>", "400"},
        {"<b>", "400"},
        {std::string(21, 'x'), "400"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(*service, player, "CreateNickname", {{"nickname", c.nickname}}).status, c.status) << c.nickname;
    }
}

TEST(Accounts, RepeatedWrongPasswordsLockTheAccountForAWhile) {
    ManualClock clock;
    auto service = OpenService(clock);
    ASSERT_EQ(service->Call("CustomSignUp", {{"id", "device-1"}, {"password", "right-password"}}).status, "200");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(service->Call("CustomLogin", {{"id", "device-1"}, {"password", "wrong"}}).status, "401");
    }
    // Four failures then a success: the count starts again.
    EXPECT_EQ(service->Call("CustomLogin", {{"id", "device-1"}, {"password", "right-password"}}).status, "200");
    // Had the success not reset the count, the first failure here would be the fifth and the next
    // call would already get 429. The fifth failure itself still answers 401; the lock shows from
    // the following call on, even with the right password.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(service->Call("CustomLogin", {{"id", "device-1"}, {"password", "wrong"}}).status, "401");
    }
    EXPECT_EQ(service->Call("CustomLogin", {{"id", "device-1"}, {"password", "right-password"}}).status, "429");
    // The lock holds at 299 seconds and is gone at 301. The refused attempt in between must not
    // prolong it, or the last login would fail.
    clock.now += 299 * kSecond;
    EXPECT_EQ(service->Call("CustomLogin", {{"id", "device-1"}, {"password", "right-password"}}).status, "429");
    clock.now += 2 * kSecond;
    EXPECT_EQ(service->Call("CustomLogin", {{"id", "device-1"}, {"password", "right-password"}}).status, "200");
}

TEST(Accounts, PasswordsAreStoredAsArgon2idOnly) {
    if (testsupport::OnPostgres()) GTEST_SKIP() << "reads the SQLite file's own bytes";
    ManualClock clock;
    const auto path = std::filesystem::temp_directory_path() / ("pawstreet-accounts-" + std::to_string(::getpid()) + ".db");
    {
        // The inner scope closes the service before its files are read, so the account's data is
        // on disk by then.
        auto service = OpenService(clock, path.string());
        ASSERT_EQ(service->Call("CustomSignUp", {{"id", "device-1"}, {"password", "s3cret-passw0rd"}}).status, "200");
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The newest pages may still be in the write-ahead log. If that file is gone, the stream fails
    // to open and nothing is appended.
    std::ifstream wal(path.string() + "-wal", std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("s3cret-passw0rd"), std::string::npos);
    // Guards the check above, which an empty or unreadable file would pass as well.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST(Accounts, UserInfoAndUniqueNicknames) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a");
    Player b = SignIn(*service, "token-b");
    auto info = Call(*service, a, "GetUserInfo");
    ASSERT_EQ(info.status, "200");
    EXPECT_TRUE(info.body["row"]["nickname"].is_null());
    EXPECT_EQ(info.body["row"]["gamerInDate"], a.gamerInDate);

    EXPECT_EQ(Call(*service, a, "CreateNickname", {{"nickname", "냥냥밴드1"}}).status, "200");
    EXPECT_EQ(Call(*service, b, "CreateNickname", {{"nickname", "냥냥밴드1"}}).status, "409");
    // The uniqueness check has to leave out the caller's own row, or repeating one's own nickname
    // would give 409.
    EXPECT_EQ(Call(*service, a, "CreateNickname", {{"nickname", "냥냥밴드1"}}).status, "200");  // already hers
    // The refused call must leave b without a nickname, not with a partly applied one.
    EXPECT_EQ(Call(*service, b, "GetUserInfo").body["row"]["nickname"], nullptr);
    EXPECT_EQ(Call(*service, a, "GetUserInfo").body["row"]["nickname"], "냥냥밴드1");
}

}  // namespace
