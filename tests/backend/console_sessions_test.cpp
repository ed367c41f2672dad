// The operators' console's sessions in the players' store: every node of the store knows them,
// they outlast a restart, and they end when they expire, at logout, or for a removed operator.
#include "ServiceFixture.h"

#include "backend/OpenStore.h"

#include <unistd.h>

namespace {

using namespace servicetest;
using backend::ConsoleSessionRecord;

// Gives each test a database file of its own, named after the test and the process so that runs
// side by side do not meet. Every Node() is a separate service on that file and on the shared
// clock, which is how the tests stand in for several servers or a restarted one.
class SessionStore : public ::testing::Test {
protected:
    SessionStore()
        : path_((std::filesystem::temp_directory_path() /
                 ("pawstreet-sessions-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()) + ".db")).string()) {
        Remove();
    }
    // The nodes and stores are locals of the test body, so they have closed the files by the time
    // this runs.
    ~SessionStore() override { Remove(); }

    std::unique_ptr<backend::Service> Node() { return OpenService(clock_, path_); }
    // A digest that is found but belongs to another operator counts as missing.
    bool Has(backend::Service& node, const std::string& digest, const std::string& operatorName) {
        auto found = node.FindConsoleSession(digest);
        return found && found->operatorName == operatorName;
    }

    // The store itself, as the operator commands open it.
    std::unique_ptr<backend::Store> Store() { return backend::OpenStore(testsupport::StoreLocation(path_)); }

    ManualClock clock_;

private:
    void Remove() const {
        // SQLite may leave a log and a shared-memory file beside the database. Removing a path
        // that does not exist is no error, so this also works before the first open.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
    }
    std::string path_;
};

TEST_F(SessionStore, ASessionOpenedOnOneNodeIsKnownOnAnotherAndAfterARestart) {
    auto a = Node();
    auto b = Node();
    a->OpenConsoleSession({"digest-kim", "kim", clock_.now + 3600 * kSecond});
    a->OpenConsoleSession({"digest-lee", "lee", clock_.now + 3600 * kSecond});
    EXPECT_TRUE(Has(*b, "digest-kim", "kim"));
    EXPECT_FALSE(b->FindConsoleSession("digest-park"));

    // The old service is gone before the new one opens, so the session can only come from the
    // store.
    a.reset();
    a = Node();
    EXPECT_TRUE(Has(*a, "digest-kim", "kim"));

    // A logout on one node ends the session on every node; the others' stay.
    b->CloseConsoleSession("digest-kim");
    EXPECT_FALSE(a->FindConsoleSession("digest-kim"));
    EXPECT_TRUE(Has(*a, "digest-lee", "lee"));
}

TEST_F(SessionStore, AnExpiredSessionIsNotFoundAndTheNextLoginRemovesIt) {
    auto node = Node();
    node->OpenConsoleSession({"digest-short", "kim", clock_.now + 10 * kSecond});
    // The expiry moment itself is already too late: one clock unit before the 10 s are up the
    // session is found, and at exactly 10 s it is not.
    clock_.now += 10 * kSecond - 1;
    EXPECT_TRUE(Has(*node, "digest-short", "kim"));
    clock_.now += 1;
    EXPECT_FALSE(node->FindConsoleSession("digest-short"));

    node->OpenConsoleSession({"digest-next", "kim", clock_.now + 3600 * kSecond});
    // A node's lookup hides an expired session whether or not its row remains, so only the store
    // can show that the login deleted it.
    auto store = Store();
    backend::StoreTransaction reading(*store, backend::StoreTransaction::Access::ReadOnly);
    EXPECT_FALSE(store->FindConsoleSession("digest-short")) << "the expired row is still stored";
    EXPECT_TRUE(store->FindConsoleSession("digest-next"));
    reading.Commit();
}

TEST_F(SessionStore, EndingAnOperatorsSessionsEndsTheirsOnlyOnEveryNode) {
    auto a = Node();
    auto b = Node();
    a->OpenConsoleSession({"digest-kim-1", "kim", clock_.now + 3600 * kSecond});
    // kim's two sessions are opened on different nodes and then deleted through a store that
    // belongs to neither, so a node answering from its own memory would fail here.
    b->OpenConsoleSession({"digest-kim-2", "kim", clock_.now + 3600 * kSecond});
    a->OpenConsoleSession({"digest-lee", "lee", clock_.now + 3600 * kSecond});
    {
        auto store = Store();
        backend::StoreTransaction ending(*store);
        store->DeleteConsoleSessionsOf("kim");
        // The nodes read through their own connections and see the deletion only once it is
        // committed.
        ending.Commit();
    }
    for (auto* node : {a.get(), b.get()}) {
        EXPECT_FALSE(node->FindConsoleSession("digest-kim-1"));
        EXPECT_FALSE(node->FindConsoleSession("digest-kim-2"));
        EXPECT_TRUE(Has(*node, "digest-lee", "lee"));
    }
}

}  // namespace
