/*
 * Checks the desktop sign-in: a player is an identity file in the data directory, made at the
 * first successful sign-in and read again by later clients. SignIn takes a callback, and the
 * answer comes in a later Poll, so the tests go through a helper that does both and checks that
 * nothing ran early. Each test has a temporary root of its own, which keeps identities from
 * leaking between tests. The rest covers refusals, damaged files, what reaches the log, and tokens
 * signed with a key that belongs to the identity.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/Clock.h"
#include "backend/DeviceToken.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Paths.h"
#include "platform/engine/TempRoot.h"
#include "platform/signin/SignInClient.h"

namespace {

using platform::SignInClient;
using platform::SignInConfig;

constexpr SignInConfig kWithIdToken{.requestIdToken = true, .debugLog = true};

// Worked out afresh at each call, because a test may move the data directory with UseRoot.
std::filesystem::path IdentityFile() { return engine::Paths::DataDir() / SignInClient::kIdentityFileName; }

// The permission bits alone, without the file type. A file that cannot be examined gives 0, which
// fails a comparison with 0600.
unsigned ModeOf(const std::filesystem::path& file) {
    struct stat info{};
    if (stat(file.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// A missing file reads as an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Signs in and polls as a frame would; returns what the callback said (nothing if it never ran).
std::optional<bool> SignInOnce(SignInClient& client) {
    // The callback writes to this local by reference, so the Poll has to happen before the
    // function returns.
    std::optional<bool> answer;
    client.SignIn([&answer](bool success) { answer = success; });
    EXPECT_FALSE(answer.has_value()) << "the callback ran inside SignIn";
    client.Poll();
    return answer;
}

TEST(SignInClient, FirstSignInMakesAPrivateIdentityThatLaterRunsReuse) {
    enginetest::TempRoot root;
    SignInClient first;
    first.Configure(kWithIdToken);
    EXPECT_FALSE(first.IsSignedIn());
    EXPECT_EQ(first.GetIdToken(), "");
    // Configuring and asking for a token leave the disk alone; the file comes with the sign-in.
    EXPECT_FALSE(std::filesystem::exists(IdentityFile()));

    EXPECT_EQ(SignInOnce(first), true);
    EXPECT_TRUE(first.IsSignedIn());
    const std::string token = first.GetIdToken();
    EXPECT_FALSE(token.empty());
    EXPECT_LE(token.size(), 8192u);  // what the backend's federation sign-in takes
    EXPECT_EQ(ModeOf(IdentityFile()), 0600u);

    // The next run (a new client on the same data dir) is the same player.
    SignInClient next;
    next.Configure(kWithIdToken);
    EXPECT_EQ(SignInOnce(next), true);
    EXPECT_EQ(next.GetIdToken(), token);

    // Another OS user (another data dir) is someone else.
    engine::Paths::UseRoot(root.path / "other-user");
    SignInClient other;
    other.Configure(kWithIdToken);
    EXPECT_EQ(SignInOnce(other), true);
    EXPECT_NE(other.GetIdToken(), token);
}

TEST(SignInClient, IdTokenOnlyWhenRequestedAndSignedIn) {
    enginetest::TempRoot root;
    SignInClient client;
    client.Configure({.requestIdToken = false});
    EXPECT_EQ(SignInOnce(client), true);
    EXPECT_TRUE(client.IsSignedIn());
    EXPECT_EQ(client.GetIdToken(), "");
    // Asking for tokens after the sign-in is enough: the signed-in client hands one out without
    // signing in again.
    client.Configure(kWithIdToken);
    EXPECT_NE(client.GetIdToken(), "");
}

TEST(SignInClient, RefusalEndsTheSignInWithoutMakingAnIdentity) {
    enginetest::TempRoot root;
    SignInClient client;
    client.Configure(kWithIdToken);
    client.SetRefuses(true);
    EXPECT_EQ(SignInOnce(client), false);
    EXPECT_FALSE(client.IsSignedIn());
    EXPECT_EQ(client.GetIdToken(), "");
    EXPECT_FALSE(std::filesystem::exists(IdentityFile()));

    client.SetRefuses(false);
    // A refusal does not stick to the client. Once it is lifted, the same object signs in and
    // makes its identity.
    EXPECT_EQ(SignInOnce(client), true);
    EXPECT_NE(client.GetIdToken(), "");
}

TEST(SignInClient, AnswersOnlyInPollAndASignInFromACallbackWaitsForTheNext) {
    enginetest::TempRoot root;
    SignInClient client;
    client.Configure(kWithIdToken);
    std::vector<std::string> answers;
    // The inner SignIn is made while Poll is running the outer callback. It has to wait for the
    // following Poll, so a callback that keeps signing in cannot hold one frame forever.
    client.SignIn([&](bool success) {
        answers.push_back(success ? "first ok" : "first failed");
        client.SignIn([&](bool again) { answers.push_back(again ? "second ok" : "second failed"); });
    });
    EXPECT_TRUE(answers.empty());
    client.Poll();
    EXPECT_EQ(answers, std::vector<std::string>{"first ok"});
    client.Poll();
    EXPECT_EQ(answers, (std::vector<std::string>{"first ok", "second ok"}));
    // A third Poll finds nothing waiting: an answer is given once.
    client.Poll();
    EXPECT_EQ(answers.size(), 2u);
}

// What is found in the identity file's place before the first sign-in of a run.
struct FileCase {
    const char* name;
    const char* contents;  // nullptr: no file
    unsigned mode;
    bool signsIn;
    bool keepsContents;  // the file is left as it was (a damaged one must not be replaced)
};
// GoogleTest finds this by argument lookup and prints the case by its name instead of as raw
// bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class IdentityFileCases : public testing::TestWithParam<FileCase> {};

TEST_P(IdentityFileCases, SignInOutcome) {
    const FileCase& c = GetParam();
    enginetest::TempRoot root;
    if (c.contents) {
        std::filesystem::create_directories(IdentityFile().parent_path());
        // The temporary stream closes at the end of the statement, so the contents are on file
        // before the mode is set and the file is read back.
        std::ofstream(IdentityFile()) << c.contents;
        std::filesystem::permissions(IdentityFile(), static_cast<std::filesystem::perms>(c.mode));
    }
    const std::string before = c.contents ? Contents(IdentityFile()) : "";
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so the previous sink must be back before
    // this test ends.
    const auto previous = engine::Debug::SetSink([&](engine::Debug::Level level, std::string_view line) {
        if (level == engine::Debug::Level::Error) errors.emplace_back(line);
    });

    SignInClient client;
    client.Configure(kWithIdToken);
    EXPECT_EQ(SignInOnce(client), c.signsIn);
    engine::Debug::SetSink(previous);

    EXPECT_EQ(client.GetIdToken().empty(), !c.signsIn);
    // Each case that fails to sign in must log an error, and each that succeeds must log none.
    EXPECT_EQ(errors.empty(), c.signsIn);
    if (c.keepsContents) {
        EXPECT_EQ(Contents(IdentityFile()), before);
    }
    if (c.signsIn) {
        // The case that starts at 0644 is the telling one: the identity is kept, but its mode is
        // tightened to 0600.
        EXPECT_EQ(ModeOf(IdentityFile()), 0600u);
    }
}

// The shape of a usable identity: a subject of 32 hex digits and a secret of 64.
constexpr const char* kGoodIdentity =
    R"({"subject":"0123456789abcdef0123456789abcdef",)"
    R"("secret":"00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})";

// The failing cases all keep their contents, since replacing a damaged file would turn the player
// into someone new. The case names become part of the test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    SignInClient, IdentityFileCases,
    testing::Values(FileCase{"NoFileYet", nullptr, 0, true, false},
                    FileCase{"KeptIdentity", kGoodIdentity, 0600, true, true},
                    FileCase{"ReadableByOthersIsMadePrivate", kGoodIdentity, 0644, true, true},
                    FileCase{"NotJson", "{\"subject\":", 0600, false, true},
                    FileCase{"EmptyFile", "", 0600, false, true},
                    FileCase{"SecretMissing", R"({"subject":"0123456789abcdef0123456789abcdef"})", 0600, false, true},
                    FileCase{"SubjectNotHex", R"({"subject":"../../etc","secret":"00"})", 0600, false, true}),
    [](const testing::TestParamInfo<FileCase>& param) { return std::string(param.param.name); });

TEST(SignInClient, NeverLogsTheSecretOrTheToken) {
    enginetest::TempRoot root;
    std::vector<std::string> lines;
    const auto previous =
        engine::Debug::SetSink([&](engine::Debug::Level, std::string_view line) { lines.emplace_back(line); });
    SignInClient client;
    client.Configure(kWithIdToken);
    SignInOnce(client);
    // The second sign-in is refused, so the lines logged on that path are searched as well.
    client.SetRefuses(true);
    SignInOnce(client);
    engine::Debug::SetSink(previous);

    ASSERT_FALSE(lines.empty());  // the debug log is on
    const std::string stored = Contents(IdentityFile());
    // The key with its quotes, the colon and the opening quote make 10 characters; the 64 hex
    // digits of the secret follow.
    const std::string secret = stored.substr(stored.find("\"secret\":\"") + 10, 64);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find(client.GetIdToken()), std::string::npos) << line;
    }
}

TEST(SignInClient, DeviceTokensAreSignedByOneKeyPerIdentityAndKeepNoSecretInThem) {
    enginetest::TempRoot root;
    // Each call is a new run on the same data directory: a fresh client that has to get its key
    // from the identity file alone.
    auto keyOfANewRun = [] {
        SignInClient client;
        client.Configure(kWithIdToken);
        client.SignDeviceTokensFor("pawstreet");
        EXPECT_EQ(SignInOnce(client), true);
        const std::string token = client.GetIdToken();
        std::string why;
        // The verifier takes the time in seconds, so the microseconds of the clock are divided by
        // a million.
        auto device = backend::VerifyDeviceToken(token, "pawstreet", backend::SystemClockMicros() / 1000000, why);
        EXPECT_TRUE(device) << why;
        EXPECT_EQ(token.find(nlohmann::json::parse(Contents(IdentityFile()))["secret"].get<std::string>()), std::string::npos);
        return device ? device->publicKeyHex : std::string();
    };
    const std::string key = keyOfANewRun();
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(keyOfANewRun(), key);  // the next run signs with the same key
    std::filesystem::remove(IdentityFile());
    EXPECT_NE(keyOfANewRun(), key);  // a new identity is a new key
}

}  // namespace
