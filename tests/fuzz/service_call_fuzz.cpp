// The service as a network peer reaches it: an operation name and a request text, from a
// signed-in player. Any input gets a status, never a crash.
#include "backend/Service.h"
#include "backend/ServiceConfig.h"

#include <cstddef>
#include <cstdint>

namespace {

// The first input byte picks an entry modulo the table's length of 30, so byte 31 calls
// CustomSignUp. Inserting or reordering names changes what a saved input calls.
const char* const kOperations[] = {
    "FederationSignIn", "CustomSignUp",    "CustomLogin",      "RefreshToken",    "CheckAccessToken",
    "GetUserInfo",      "CreateNickname",  "GetMyRow",         "InsertRow",       "UpdateRow",
    "Transaction",      "GetPublicRow",    "DumpMyRows",       "GetChartList",    "GetChartContents",
    "GetRankingList",   "GetRankingTop",   "GetMyRank",        "UpdateRankedColumn", "InsertLog",
    "UseCoupon",        "GetServerTime",   "GetLatestVersion", "GetChatChannels", "JoinChatChannel",
    "SendChatMessage",  "LeaveChatChannel", "IsChatConnected", "SetWordFilter",   "PollChat",
};

struct Fixture {
    Fixture() {
        auto load = backend::LoadServiceConfig(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
        load.config.settings.passwordCost = {1, 8192};
        std::string error;
        // The clock always returns the same instant, in microseconds, so time cannot make a
        // replayed input behave differently. The product needs 64 bits.
        service = backend::Service::Open({load.config, ":memory:", [] { return int64_t{1714557600} * 1000000; }}, error);
        if (!service) __builtin_trap();
        service->ImportCharts(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "charts", nullptr);
        auto signedIn = service->Call("FederationSignIn", {{"provider", "google"}, {"idToken", "fuzz"}});
        token = signedIn.body.value("access_token", "");
        // Gives the player a stored row for the row operations to work on. It needs the token, so
        // it follows the sign-in.
        service->Call("InsertRow", {{"table", "item"}, {"values", {{"fish", 1}}}}, token);
    }
    std::unique_ptr<backend::Service> service;
    std::string token;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the process, so state written by one input is still
    // there for later ones.
    static Fixture fixture;
    // Without a selector byte, data[0] would read out of bounds and size - 1 would wrap around.
    if (size == 0) return 0;
    const char* operation = kOperations[data[0] % (sizeof kOperations / sizeof *kOperations)];
    const std::string_view request(reinterpret_cast<const char*>(data + 1), size - 1);
    const backend::Reply reply = fixture.service->CallText(operation, request, fixture.token);
    if (reply.status.empty()) __builtin_trap();
    return 0;
}
