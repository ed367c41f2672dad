/*
 * Checks how unsent writes are queued, merged, kept on disk and sent again. The first tests drive
 * WriteOutbox alone, handing it requests with the microsecond at which they were made. The
 * ClientOutbox tests then run a whole client while its service is down or failing. Both rest on
 * one rule: a newer write takes its columns out of older waiting ones, so sending what is left in
 * order ends at the newest values.
 */
#include "ClientFixture.h"

#include "platform/backend/WriteOutbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

using namespace clienttest;
using nlohmann::json;
using platform::BackendReply;
using platform::TransactionWrite;
using platform::WriteOutbox;

// A directory for one test in one process, deleted at the end. It has to be made while a test is
// running, since current_test_info() is null at other times.
struct TempDir {
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("pawstreet-outbox-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have ended before its destructor ran, and its
        // files would be read as waiting writes.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Table and inDate name the row and the keys of values name its columns, which is what the outbox
// compares when a newer write replaces an older one.
json Update(const std::string& table, const std::string& inDate, json values) {
    return {{"table", table}, {"inDate", inDate}, {"values", std::move(values)}};
}

// Writes inside a transaction carry an action that a plain UpdateRow request lacks. It is added to
// copies, so the same Update helper serves both shapes.
json TwoRows(json first, json second) {
    first["action"] = "update";
    second["action"] = "update";
    return {{"writes", {first, second}}};
}

// This request names one column and its value directly instead of holding a values map, yet it has
// to merge with an UpdateRow of the same row.
json Ranked(const std::string& column, int value) {
    return {{"table", "ranking"}, {"inDate", "r1"}, {"column", column}, {"value", value}};
}

TEST(WriteOutbox, KeepsOnlyUpdatesThatCanBeSentAgain) {
    struct Case {
        std::string operation;
        json request;
        bool kept;
    };
    // Setting a column twice gives the same row, while an insert sent twice could add a second
    // one. An update without values and a transaction without writes have nothing to send again.
    const std::vector<Case> cases = {
        {"UpdateRow", Update("item", "i1", {{"fish", 1}}), true},
        {"UpdateRow", Update("item", "i1", json::object()), false},
        {"Transaction", TwoRows(Update("item", "i1", {{"fish", 1}}), Update("upgrade", "u1", {{"feverLevel", 2}})), true},
        {"Transaction", {{"writes", {{{"action", "insert"}, {"table", "item"}, {"values", {{"fish", 0}}}}}}}, false},
        {"Transaction", {{"writes", json::array()}}, false},
        {"UpdateRankedColumn", Ranked("CAT_COUNT", 3), true},
        {"InsertRow", {{"table", "item"}, {"values", {{"fish", 0}}}}, false},
        {"GetMyRow", {{"table", "item"}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteOutbox::Keeps(c.operation, c.request), c.kept) << c.request.dump();
}

TEST(WriteOutbox, ANewerWriteTakesItsColumnsOutOfOlderOnes) {
    WriteOutbox outbox;
    // The write at 40 takes feverLevel and the one at 60 takes fish, so only jelly stays. The
    // upgrade part ends up without values and is dropped from the transaction.
    outbox.Add("Transaction", "Transaction",
               TwoRows(Update("item", "i1", {{"fish", 1}, {"jelly", 2}}), Update("upgrade", "u1", {{"feverLevel", 1}})), 10);
    // The write at 50 sets the same column of row r1 through the other request shape, so nothing
    // of this entry remains.
    outbox.Add("UpdateRankedColumn", "UpdateRankedColumn", Ranked("CAT_COUNT", 3), 20);
    // Same table and column but another row, so the write at 60 leaves it alone.
    outbox.Add("UpdateRow", "UpdateRow", Update("item", "other-row", {{"fish", 7}}), 30);
    outbox.Add("UpdateRow", "UpdateRow", Update("upgrade", "u1", {{"feverLevel", 2}}), 40);
    outbox.Add("UpdateRow", "UpdateRow", Update("ranking", "r1", {{"CAT_COUNT", 4}}), 50);
    outbox.Add("UpdateRow", "UpdateRow", Update("item", "i1", {{"fish", 5}}), 60);

    const auto pending = outbox.Pending();
    std::vector<json> requests;
    for (const auto& write : pending) requests.push_back(write.request);
    const json leftOfTheTransaction = {{"writes", {{{"action", "update"}, {"table", "item"}, {"inDate", "i1"},
                                                    {"values", {{"jelly", 2}}}}}}};
    EXPECT_EQ(requests, (std::vector<json>{leftOfTheTransaction, Update("item", "other-row", {{"fish", 7}}),
                                           Update("upgrade", "u1", {{"feverLevel", 2}}),
                                           Update("ranking", "r1", {{"CAT_COUNT", 4}}),
                                           Update("item", "i1", {{"fish", 5}})}));
    // The shortened transaction keeps its own time, because jelly has been waiting since 10.
    EXPECT_EQ(outbox.OldestMicros(), 10);
}

TEST(WriteOutbox, SurvivesARestartAndSetsADamagedFileAside) {
    TempDir dir;
    const auto file = dir.path / WriteOutbox::kFileName;
    {
        WriteOutbox outbox(file);
        outbox.Add("UpdateRow", "UpdateRow", Update("item", "i1", {{"fish", 1}}), 10);
        const uint64_t gone = outbox.Add("UpdateRow", "UpdateRow", Update("mission", "m1", {{"dailyClick", 3}}), 20);
        // The removal has to reach the file as well as memory: the next outbox on this path must
        // find one write.
        outbox.Remove(gone);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    {
        WriteOutbox outbox(file);
        ASSERT_EQ(outbox.Pending().size(), 1u);
        EXPECT_EQ(outbox.Pending()[0].request, Update("item", "i1", {{"fish", 1}}));
        EXPECT_TRUE(outbox.LoadError().empty());
    }
    // An empty file, an operation of the wrong type, an entry whose request names no row, and JSON
    // that is cut off.
    for (const std::string damaged : {"", "{\"writes\":[{\"operation\":5}]}", "{\"writes\":[{\"faultName\":\"UpdateRow\","
                                      "\"operation\":\"UpdateRow\",\"request\":{},\"madeAtMicros\":1}]}", "[1,"}) {
        std::ofstream(file, std::ios::trunc) << damaged;
        WriteOutbox outbox(file);
        EXPECT_TRUE(outbox.Empty()) << damaged;
        EXPECT_NE(outbox.LoadError().find(WriteOutbox::kFileName), std::string::npos);
        // The bad content is kept under another name and the path becomes free. From the second
        // pass on the .damaged name is already taken, and setting the file aside still has to
        // work.
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(WriteOutbox, KeepingOnFailureTouchesTheDiskOnlyWhileAWriteHasFailed) {
    TempDir dir;
    const auto file = dir.path / WriteOutbox::kFileName;
    WriteOutbox outbox(file, WriteOutbox::Mode::KeepOnFailure);
    outbox.Remove(outbox.Add("UpdateRow", "UpdateRow", Update("item", "i1", {{"fish", 1}}), 10));
    EXPECT_FALSE(std::filesystem::exists(file));  // it landed: nothing was written

    const uint64_t failed = outbox.Add("UpdateRow", "UpdateRow", Update("item", "i1", {{"fish", 2}}), 20);
    outbox.Keep();
    // A second outbox on the same path shows what is on disk, apart from the first one's memory.
    EXPECT_EQ(WriteOutbox(file).Pending().size(), 1u);
    // While the file lists writes it follows every change: the retry replaces the failed write.
    const uint64_t retry = outbox.Add("UpdateRow", "UpdateRow", Update("item", "i1", {{"fish", 3}}), 30);
    ASSERT_EQ(WriteOutbox(file).Pending().size(), 1u);
    EXPECT_EQ(WriteOutbox(file).Pending()[0].request["values"]["fish"], 3);
    // The retry took this write's only column, so the id is no longer waiting. Removing it must
    // still be allowed, as its reply may come late.
    outbox.Remove(failed);
    outbox.Remove(retry);
    EXPECT_TRUE(WriteOutbox(file).Empty());
}

struct ClientOutbox : ::testing::Test {
    void SetUp() override {
        client = backend.Client(platform::DeliveryMode::Deterministic, dir.path);
        SignIn(*client, "token-a");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on item
        // naming a real row.
        auto inserted = client->Transaction({TransactionWrite::Insert("item", {{"fish", 0}, {"jelly", 0}})});
        ASSERT_TRUE(inserted.IsSuccess()) << inserted.ToString();
        item = inserted.Body()["inDates"][0];
    }
    json Item() { return client->DumpMyRows()["item"]; }

    // Members are destroyed in reverse order, so the client goes first, while its backend and
    // directory still exist.
    TempDir dir;
    Backend backend;
    std::unique_ptr<platform::ServiceBackendClient> client;
    std::string item;
};

TEST_F(ClientOutbox, WritesOfAnOutageLandAtTheNextStartWithTheNewestValues) {
    client->SetDown(true);
    for (int fish = 1; fish <= 5; ++fish) {
        EXPECT_EQ(client->UpdateRow("item", item, {{"fish", fish}}).StatusCode(), "503");
        backend.now += 8 * kSecond;
    }
    client->TransactionAsync({TransactionWrite::Update("item", item, {{"jelly", 2}})}, {});
    client->Poll();
    // Five updates 8 s apart make 40 s. The age runs from the first failed write, although its
    // fish value has been replaced four times since.
    EXPECT_DOUBLE_EQ(client->UnsavedSeconds(), 40);
    client.reset();  // the player quits during the outage

    client = backend.Client(platform::DeliveryMode::Deterministic, dir.path);
    // Two are left: fish 5, which replaced the four older values, and jelly 2.
    ASSERT_EQ(client->UnsentWrites().size(), 2u);
    BackendReply read = client->GetMyRow("item");  // the loader's first read sends them first
    ASSERT_TRUE(read.IsSuccess()) << read.ToString();
    EXPECT_EQ(read.Body()["rows"][0]["fish"]["N"], "5");
    EXPECT_EQ(Item()["jelly"], 2);
    EXPECT_TRUE(client->UnsentWrites().empty());
    EXPECT_DOUBLE_EQ(client->UnsavedSeconds(), 0);
}

TEST_F(ClientOutbox, AWriteThatFailedIsSentBeforeLaterOnesAndReadsWaitForIt) {
    // The first failure is spent on the UpdateRow below, the second on the resend that GetMyRow
    // sets off. The third try, made during Poll, goes through.
    ASSERT_TRUE(client->FailNext("UpdateRow", 2, "500"));
    EXPECT_EQ(client->UpdateRow("item", item, {{"fish", 3}}).StatusCode(), "500");
    // The read cannot see fish 3 yet (the write fails again), so it is refused rather than stale.
    EXPECT_EQ(client->GetMyRow("item").StatusCode(), "500");
    // A write of another column waits behind it and lands in order once the service takes writes.
    BackendReply jelly;
    client->TransactionAsync({TransactionWrite::Update("item", item, {{"jelly", 4}})},
                             [&](const BackendReply& r) { jelly = r; });
    client->Poll();
    EXPECT_TRUE(jelly.IsSuccess()) << jelly.ToString();
    EXPECT_EQ(Item()["fish"], 3);
    EXPECT_EQ(Item()["jelly"], 4);
    EXPECT_TRUE(client->UnsentWrites().empty());
}

TEST_F(ClientOutbox, ARefusalThatCannotChangeLeavesTheOutbox) {
    // A missing row stays missing however often the write is sent. If it were kept, it would hold
    // up the later writes and reads that wait behind it.
    EXPECT_EQ(client->UpdateRow("item", "not-a-row", {{"fish", 1}}).StatusCode(), "404");
    EXPECT_TRUE(client->UnsentWrites().empty());
    EXPECT_TRUE(client->UpdateRow("item", item, {{"fish", 2}}).IsSuccess());
    EXPECT_EQ(Item()["fish"], 2);
}

}  // namespace
