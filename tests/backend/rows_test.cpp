/*
 * Sends row operations to the service by name, with JSON requests, and checks both the reply and
 * what the store holds afterwards. Most tests insert rows, keep a Dump as a snapshot, send
 * requests that have to be refused and compare a new Dump with the snapshot, so a right status
 * over a half-applied write still fails. The handle that Insert returns is what later updates
 * name. Time comes from a ManualClock that moves only when a test moves it, which makes the
 * expected time stamps exact.
 */
#include "ServiceFixture.h"

namespace {

using namespace servicetest;
using nlohmann::json;

// In nested braces nlohmann::json builds an object when every element is a pair that starts with a
// string, and a list otherwise. So the outer braces give an object, {300} gives a list of one
// number and {{"c0", ...}} gives a record with one member.
const json kItem = {
    {"fish", 0},
    {"goldStorageArray", {300}},
    {"catLayout", {-1, -1, -1, -1, -1, -1}},
    {"holdingCat", {0}},
    {"catMap", {{"c0", {{"level", 1}, {"progress", 0}}}}},
    {"jelly", 0},
    {"silk", 0},
};

// Each value comes back wrapped in an object whose key names its type: N for a number, written as
// text, S for a string, L for a list and M for a record, with the same wrapping again inside lists
// and records. A fish of 12 reads {"N":"12"}.
TEST(Rows, ValuesComeBackInTypedNotationWithHandleAndServiceTime) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a");
    // The table is known but the player has no row in it yet, so the answer is an empty list. An
    // unknown table is a 400 instead, as the bad-input test checks.
    EXPECT_EQ(Call(*service, a, "GetMyRow", {{"table", "item"}}).body["rows"], json::array());

    std::string inDate = Insert(*service, a, "item", kItem);
    // Time moves between the insert and the update, so updatedAt can match only if the update sets
    // it: 10:00:00 plus 90 seconds is the 10:01:30 expected below.
    clock.now += 90 * kSecond;
    ASSERT_EQ(Call(*service, a, "UpdateRow", {{"table", "item"}, {"inDate", inDate}, {"values", {{"fish", 12}}}}).status,
              "200");
    auto reply = Call(*service, a, "GetMyRow", {{"table", "item"}});
    // Stops here when no row came back: the lookups below go through a const reference and need an
    // object, where a missing row would make them throw instead of reporting the count.
    ASSERT_EQ(reply.body["rows"].size(), 1u);
    const json& row = reply.body["rows"][0];
    EXPECT_EQ(row["fish"], json({{"N", "12"}}));
    // A list with a single element stays a list: [300] becomes an L that holds one N object, not a
    // bare N.
    EXPECT_EQ(row["goldStorageArray"], json({{"L", {{{"N", "300"}}}}}));
    EXPECT_EQ(row["catMap"], json({{"M", {{"c0", {{"M", {{"level", {{"N", "1"}}}, {"progress", {{"N", "0"}}}}}}}}}}));
    // The next three columns were in the values of no request. The service adds them to the row
    // itself, and it refuses updatedAt and gamerInDate when a client sends them as values.
    EXPECT_EQ(row["inDate"], json({{"S", inDate}}));
    EXPECT_EQ(row["gamerInDate"], json({{"S", a.gamerInDate}}));
    EXPECT_EQ(row["updatedAt"], json({{"S", "2024-05-01T10:01:30.000Z"}}));

    // Floats keep their fraction; strings and whole floats in int columns are stored as written.
    std::string time = Insert(*service, a, "time",
                              {{"time", {{"hour", 0}, {"min", 1}, {"sec", 12.5}}},
                               {"attendanceDate", "2020-04-01 PM 1:18:03"},
                               {"adEquipmentBoxSec", 125.9},
                               {"attendanceCount", 3.0}});
    // Copied rather than bound to a reference, because the reply is a temporary that is gone at
    // the end of this statement.
    const json timeRow = Call(*service, a, "GetMyRow", {{"table", "time"}}).body["rows"][0];
    EXPECT_EQ(timeRow["time"]["M"]["sec"], json({{"N", "12.5"}}));
    EXPECT_EQ(timeRow["adEquipmentBoxSec"], json({{"N", "125.9"}}));
    EXPECT_EQ(timeRow["attendanceDate"], json({{"S", "2020-04-01 PM 1:18:03"}}));
    // The 3.0 sent above reads back as 3, without a point, while 12.5 keeps its fraction. A number
    // with a real fraction in an int column, such as a fish of 1.5, is refused.
    EXPECT_EQ(timeRow["attendanceCount"], json({{"N", "3"}}));
    // Dump keys the rows by table name and gives plain values, so the handle is compared here
    // without an S around it.
    EXPECT_EQ(Dump(*service, a)["time"]["inDate"], time);
}

// Reading a private table through another player's handle is a 403, but every write to another
// player's row is a 404, also in the public table. That is the status an unknown handle gets as
// well, so the status alone does not tell B whether the handle exists.
TEST(Rows, OnlyTheOwnerReadsAndWritesPrivateRowsAndAnyoneReadsInformation) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a", "에이");
    Player b = SignIn(*service, "token-b", "비");
    std::string item = Insert(*service, a, "item", kItem);
    std::string ranking = Insert(*service, a, "ranking", {{"CAT_COUNT", 1}});
    std::string information = Insert(*service, a, "information", {{"currentMic", 2}});
    const json before = Dump(*service, a);

    struct Case {
        const char* what;
        const Player* caller;
        const char* operation;
        json request;
        const char* status;
    } cases[] = {
        {"B reads A's item by handle", &b, "GetPublicRow", {{"table", "item"}, {"gamerInDate", a.gamerInDate}}, "403"},
        {"B updates A's item", &b, "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {{"fish", 9}}}}, "404"},
        {"B updates A's item under another table", &b, "UpdateRow",
         {{"table", "mission"}, {"inDate", item}, {"values", {{"missionLevel", 9}}}}, "404"},
        {"B updates A's information", &b, "UpdateRow",
         {{"table", "information"}, {"inDate", information}, {"values", {{"currentMic", 9}}}}, "404"},
        {"B transacts on A's item", &b, "Transaction",
         {{"writes", {{{"action", "update"}, {"table", "item"}, {"inDate", item}, {"values", {{"fish", 9}}}}}}}, "404"},
        {"B rank-updates A's row", &b, "UpdateRankedColumn",
         {{"table", "ranking"}, {"column", "CAT_COUNT"}, {"value", 50}, {"inDate", ranking}}, "404"},
        {"B reads A's information", &b, "GetPublicRow", {{"table", "information"}, {"gamerInDate", a.gamerInDate}}, "200"},
        {"A reads her own information by handle", &a, "GetPublicRow",
         {{"table", "information"}, {"gamerInDate", a.gamerInDate}}, "200"},
    };
    for (const auto& c : cases) {
        auto reply = Call(*service, *c.caller, c.operation, c.request);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.message;
    }
    // Comparing the whole dump catches a change to any of A's three rows, even from a case that
    // returned the expected status.
    EXPECT_EQ(Dump(*service, a), before);
    // B inserted nothing, so an empty object shows that no refused write made a row for the caller
    // instead.
    EXPECT_EQ(Dump(*service, b), json::object());
    EXPECT_EQ(Call(*service, b, "GetMyRow", {{"table", "item"}}).body["rows"], json::array());

    // Reads the public row as B once more: it must still hold the 2 that A stored, not the 9 that
    // B tried to write.
    auto seen = Call(*service, b, "GetPublicRow", {{"table", "information"}, {"gamerInDate", a.gamerInDate}});
    EXPECT_EQ(seen.body["rows"][0]["currentMic"], json({{"N", "2"}}));
    // The owner is always the token's account: a handle in the values is refused, not obeyed.
    auto forged = Call(*service, b, "InsertRow", {{"table", "item"}, {"values", {{"gamerInDate", a.gamerInDate}}}});
    EXPECT_EQ(forged.status, "400");
}

// The first write is valid by itself and comes before the bad one, so an unchanged dump proves
// that fish did not stay at 500. Writes of a transaction take effect together or not at all.
TEST(Rows, ATransactionWithARefusedWriteChangesNothing) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a");
    std::string item = Insert(*service, a, "item", kItem);
    std::string mission = Insert(*service, a, "mission", {{"temp", {16, 16}}});
    const json before = Dump(*service, a);

    auto reply = Call(*service, a, "Transaction",
                      {{"writes",
                        {{{"action", "update"}, {"table", "item"}, {"inDate", item}, {"values", {{"fish", 500}}}},
                         {{"action", "update"}, {"table", "mission"}, {"inDate", mission},
                          {"values", {{"temp", "not a list"}}}}}}});
    EXPECT_EQ(reply.status, "400");
    // The message counts writes from 1: the mission update sits at index 1 of the array and is
    // reported as write 2.
    EXPECT_NE(reply.message.find("write 2"), std::string::npos) << reply.message;
    EXPECT_EQ(Dump(*service, a), before);

    // First-run style: two inserts in one go, and the second row of a table is refused.
    auto first = Call(*service, a, "Transaction",
                      {{"writes", {{{"action", "insert"}, {"table", "equipment"}, {"values", {{"holdingCostume", json::array()}}}},
                                   {{"action", "insert"}, {"table", "item"}, {"values", kItem}}}}});
    // The player has held an item row since the start of the test, so the second insert conflicts,
    // and the equipment insert before it has to go as well.
    EXPECT_EQ(first.status, "409");
    EXPECT_FALSE(Dump(*service, a).contains("equipment"));
    // Repeats the equipment insert that was dropped above. Had that one left a row behind, this
    // would be a second row in the table and get a 409.
    auto both = Call(*service, a, "Transaction",
                     {{"writes", {{{"action", "insert"}, {"table", "equipment"}, {"values", {{"holdingCostume", json::array()}}}},
                                  {{"action", "insert"}, {"table", "information"}, {"values", {{"currentAcc", -1}}}}}}});
    ASSERT_EQ(both.status, "200") << both.message;
    // The reply carries one handle for each insert.
    EXPECT_EQ(both.body["inDates"].size(), 2u);
    EXPECT_TRUE(Dump(*service, a).contains("information"));
}

// Each request breaks one rule. The statuses sort the refusals: 400 for a request that is wrong in
// itself, 401 for a missing or unknown token, 404 for something that does not exist, 409 for a
// second row in a table and 413 for too much data.
TEST(Rows, BadInputIsRefusedAndChangesNothing) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a");
    std::string item = Insert(*service, a, "item", kItem);
    std::string information = Insert(*service, a, "information", {{"currentMic", 0}});
    const json before = Dump(*service, a);
    // 70 * 1024 is 71680 bytes, so this one value takes a row past the limit of 64 KiB, which is
    // 65536 bytes.
    const std::string big(70 * 1024, 'x');
    json deep = json::array();
    // Starts from an empty list and wraps it 20 times, which gives 21 levels. json::array is
    // spelled out because plain braces around a single json value can mean a copy, which would add
    // no level.
    for (int i = 0; i < 20; ++i) deep = json::array({deep});

    struct Case {
        const char* what;
        const char* operation;
        json request;
        const char* status;
    } cases[] = {
        {"unknown table", "GetMyRow", {{"table", "saves"}}, "400"},
        {"unknown column", "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {{"gold", 1}}}}, "400"},
        {"text in an int column", "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {{"fish", "12"}}}}, "400"},
        {"fraction in an int column", "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {{"fish", 1.5}}}}, "400"},
        {"wrong list element", "UpdateRow",
         {{"table", "item"}, {"inDate", item}, {"values", {{"holdingCat", {1, "two"}}}}}, "400"},
        {"wrong record member", "UpdateRow",
         {{"table", "item"}, {"inDate", item}, {"values", {{"catMap", {{"c1", {{"level", true}}}}}}}}, "400"},
        {"null value", "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {{"fish", nullptr}}}}, "400"},
        {"not UTF-8", "UpdateRow",
         {{"table", "information"}, {"inDate", information}, {"values", {{"version", "\xC3\x28"}}}}, "400"},
        {"reserved column", "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {{"updatedAt", "x"}}}}, "400"},
        {"nothing to update", "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", json::object()}}, "400"},
        {"values not an object", "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {1, 2}}}, "400"},
        {"row over 64 KiB", "UpdateRow",
         {{"table", "information"}, {"inDate", information}, {"values", {{"version", big}}}}, "413"},
        {"new row over 64 KiB", "InsertRow", {{"table", "time"}, {"values", {{"attendanceDate", big}}}}, "413"},
        {"second row of a table", "InsertRow", {{"table", "item"}, {"values", kItem}}, "409"},
        {"unknown handle", "UpdateRow", {{"table", "item"}, {"inDate", "nope"}, {"values", {{"fish", 1}}}}, "404"},
        {"missing handle", "UpdateRow", {{"table", "item"}, {"values", {{"fish", 1}}}}, "400"},
        {"empty transaction", "Transaction", {{"writes", json::array()}}, "400"},
        {"unknown action", "Transaction", {{"writes", {{{"action", "delete"}, {"table", "item"}, {"inDate", item}}}}}, "400"},
        {"unknown player", "GetPublicRow", {{"table", "information"}, {"gamerInDate", "nobody"}}, "404"},
        {"unknown operation", "DropEverything", json::object(), "404"},
        {"deep log fields", "InsertLog", {{"type", "SaveFail"}, {"fields", {{"x", deep}}}}, "400"},
        {"chart id not a number", "GetChartContents", {{"fileId", "1; DROP TABLE charts"}}, "400"},
        {"unknown chart", "GetChartContents", {{"fileId", "999"}}, "404"},
        {"unknown ranking", "GetRankingTop", {{"uuid", "nope"}}, "404"},
        {"limit out of range", "GetRankingTop", {{"uuid", "5f0c2a1e-7d3b-4c8e-9a41-1b2f6e8d0c01"}, {"limit", 0}}, "400"},
        {"empty nickname", "CreateNickname", {{"nickname", ""}}, "400"},
        {"nickname with a newline", "CreateNickname", {{"nickname", "a\nb"}}, "400"},
    };
    for (const auto& c : cases) {
        auto reply = Call(*service, a, c.operation, c.request);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.message;
        // A refusal has to say something too: a bare status fails the case.
        EXPECT_FALSE(reply.message.empty()) << c.what;
    }

    // These requests are raw text, since a json value cannot hold malformed input. The nested one
    // is 400000 bytes and expects a 400, so it has to fail on its form, while the 2 MiB of blanks
    // expects the 413 for size.
    struct TextCase {
        const char* what;
        std::string text;
        const char* status;
    } texts[] = {
        {"malformed JSON", "{\"table\": ", "400"},
        {"not an object", "[1,2]", "400"},
        {"deeply nested JSON", std::string(200000, '[') + std::string(200000, ']'), "400"},
        {"too large", std::string(2 << 20, ' '), "413"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(service->CallText("GetMyRow", t.text, a.access).status, t.status) << t.what;
    }
    // Calls the service directly, since the Call helper takes a signed-in player and these two
    // requests must come without a valid token.
    EXPECT_EQ(service->Call("GetMyRow", {{"table", "item"}}).status, "401") << "no token";
    EXPECT_EQ(service->Call("GetMyRow", {{"table", "item"}}, "forged").status, "401") << "unknown token";
    EXPECT_EQ(Dump(*service, a), before);
    // The player signed in without a nickname, so null here shows that neither refused
    // CreateNickname request stored one.
    EXPECT_EQ(Call(*service, a, "GetUserInfo").body["row"]["nickname"], nullptr);
}

}  // namespace
