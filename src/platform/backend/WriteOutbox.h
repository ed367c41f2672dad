#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One write the service has not acknowledged yet: the call as a client sends it.
struct PendingWrite {
    uint64_t id = 0;
    std::string faultName;   // the client's name of the call ("UpdateRow"), for fault injection
    std::string operation;   // the service's operation ("UpdateRow", "Transaction", "UpdateRankedColumn")
    nlohmann::json request;  // as sent: table, inDate, values / writes / column and value
    int64_t madeAtMicros = 0;
};

// Every write of the player's rows waits here from before it is sent until the service has
// acknowledged it, kept in a file of the data directory (mode 0600, replaced atomically), so
// that neither an outage nor a quit nor a killed process loses progress: the client replays
// what is left, in order, the next time it reaches the service, in this run or the next.
//
// When the file is written is the client's choice. A client whose requests travel (a network
// client) asks for write-ahead: each write is on disk before it is sent, since a request in
// flight when the process dies may or may not have landed. A client that calls the service in
// its own process knows the outcome of every call before it returns, so it keeps the file only
// for writes that failed (Keep): in the common case, where every write lands, it costs no disk
// write at all.
//
// A replay must never store older values over newer ones, so a new write takes its columns out
// of every older pending write of the same row; a write left with no columns is dropped. Only
// updates are kept: they can be sent again safely. Inserts (a first run's rows) are not — sent
// twice the second would be refused — and the loader retries them itself.
//
// Not thread-safe for writers: one thread sends at a time (the client's pump guarantees it);
// OldestMicros may be asked from any thread.
class WriteOutbox {
public:
    static constexpr const char* kFileName = "unsent_writes.json";

    // Loads `file` when it exists; an unreadable file is moved aside (its name ending in
    // ".damaged") and reported by LoadError. An empty path keeps the writes in memory only.
    enum class Mode { WriteAhead, KeepOnFailure };
    explicit WriteOutbox(std::filesystem::path file = {}, Mode mode = Mode::WriteAhead);

    // Whether a call is a write this outbox keeps: an update, a transaction of updates only,
    // or a ranked-column update.
    static bool Keeps(const std::string& operation, const nlohmann::json& request);

    // Records a write (superseding the columns it writes in older ones; a write it replaces whole
    // hands it its time) and returns its id.
    // In WriteAhead mode the write is on disk when this returns, unless the file could not be
    // written (FileError).
    uint64_t Add(std::string faultName, std::string operation, nlohmann::json request, int64_t nowMicros);
    void Remove(uint64_t id);
    // Puts the writes still waiting on disk (after a write failed).
    void Keep();

    // Whether the file holds only writes that failed (Mode::KeepOnFailure).
    bool KeepsOnlyFailures() const { return mode_ == Mode::KeepOnFailure; }
    std::vector<PendingWrite> Pending() const;
    bool Empty() const;
    // When the oldest write still waiting was made; nothing when none waits.
    std::optional<int64_t> OldestMicros() const;

    const std::string& LoadError() const { return loadError_; }
    // The last failure to write the file; empty once a write succeeded again.
    std::string FileError() const;

private:
    void Load();
    void Persist();

    std::filesystem::path file_;
    Mode mode_;
    bool fileHoldsWrites_ = false;  // the file on disk lists writes, so it must follow every change
    mutable std::mutex mutex_;
    std::vector<PendingWrite> writes_;
    uint64_t nextId_ = 1;
    std::string loadError_;
    std::string fileError_;
};

}  // namespace platform
