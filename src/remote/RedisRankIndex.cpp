/*
 * Keeps rankings in Redis as a sorted set, for order, plus a hash from account to its current
 * member, for finding that entry again. Put and Remove go through one script that changes both
 * together, and Range and RankOf decode members back into keys. A rebuild is two calls:
 * BeginRebuild turns on the journal, then Rebuild fills scratch keys and a second script replays
 * the journal over them and swaps them in. One mutex serialises the shared connection, and
 * atomicity between nodes comes from the scripts.
 */
#include "remote/RedisRankIndex.h"

#include <hiredis.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace backend {

namespace {

// Bounds the size of one command: 2500 keys become three ZADD and HSET pairs, of 1000, 1000 and
// 500 entries.
constexpr size_t kRebuildBatch = 1000;
// A rebuild that died half-way stops journalling after this long.
constexpr const char* kRebuildSeconds = "600";

// KEYS: set, members, rebuilding, journal. ARGV: account, score, member; an empty score removes.
const char* const kMoveScript = R"lua(
local old = redis.call('HGET', KEYS[2], ARGV[1])
if old then redis.call('ZREM', KEYS[1], old) end
if ARGV[2] == '' then
  redis.call('HDEL', KEYS[2], ARGV[1])
else
  redis.call('ZADD', KEYS[1], ARGV[2], ARGV[3])
  redis.call('HSET', KEYS[2], ARGV[1], ARGV[3])
end
if tonumber(redis.call('GET', KEYS[3]) or '0') > 0 then
  redis.call('RPUSH', KEYS[4], ARGV[1], ARGV[2], ARGV[3])
  redis.call('EXPIRE', KEYS[4], 600)
end
return 1)lua";

// KEYS: set, members, scratch set, scratch members, rebuilding, journal, built.
const char* const kSwapScript = R"lua(
local journal = redis.call('LRANGE', KEYS[6], 0, -1)
for i = 1, #journal, 3 do
  local old = redis.call('HGET', KEYS[4], journal[i])
  if old then redis.call('ZREM', KEYS[3], old) end
  if journal[i + 1] == '' then
    redis.call('HDEL', KEYS[4], journal[i])
  else
    redis.call('ZADD', KEYS[3], journal[i + 1], journal[i + 2])
    redis.call('HSET', KEYS[4], journal[i], journal[i + 2])
  end
end
redis.call('DEL', KEYS[1], KEYS[2])
if redis.call('EXISTS', KEYS[3]) == 1 then redis.call('RENAME', KEYS[3], KEYS[1]) end
if redis.call('EXISTS', KEYS[4]) == 1 then redis.call('RENAME', KEYS[4], KEYS[2]) end
if redis.call('DECR', KEYS[5]) <= 0 then redis.call('DEL', KEYS[5], KEYS[6]) end
redis.call('SET', KEYS[7], '1')
return 1)lua";

// KEYS: set, members. {rank from 0, score, member} or nil.
const char* const kRankScript = R"lua(
local m = redis.call('HGET', KEYS[2], ARGV[1])
if not m then return nil end
local r = redis.call('ZREVRANK', KEYS[1], m)
if not r then return nil end
return {r, redis.call('ZSCORE', KEYS[1], m), m})lua";

// Signed to unsigned with the order kept, then inverted so that byte order runs backwards.
std::string InvertedHex(int64_t value) {
    // Flipping the top bit makes negative numbers sort below positive ones, and the inversion
    // reverses the order: -1 gives 8000000000000000, 0 gives 7fffffffffffffff and 1 gives
    // 7ffffffffffffffe.
    uint64_t bits = ~(static_cast<uint64_t>(value) ^ (uint64_t{1} << 63));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// Undoes both steps of InvertedHex: 7ffffffffffffffe inverts to 8000000000000001, and flipping the
// top bit leaves 1. Text that does not start as a hex number makes stoull throw.
int64_t FromInvertedHex(const std::string& text) {
    uint64_t bits = std::stoull(text, nullptr, 16);
    return static_cast<int64_t>(~bits ^ (uint64_t{1} << 63));
}

std::string Text(const redisReply* reply) { return std::string(reply->str, reply->len); }

// Redis sends a score as the text of a double, so it is parsed as one and rounded back to an
// integer.
int64_t ScoreOf(const redisReply* reply) { return std::llround(std::stod(Text(reply))); }

}  // namespace

RedisRankIndex::RedisRankIndex(const std::string& url)
    : redis_(url), prefix_(redis_.Address().keyNamespace + ":rank:") {}

// With the default namespace, ranking "week" and part "set" give pawstreet:rank:{week}:set.
std::string RedisRankIndex::Key(const std::string& ranking, const char* part) const {
    return prefix_ + "{" + ranking + "}:" + part;
}

// reachedAt comes first so that it decides before the account does. At equal scores, times 5 and 9
// end in fa and f6, and the reversed reading order puts 5 ahead.
std::string RedisRankIndex::MemberOf(const RankKey& key) { return InvertedHex(key.reachedAt) + InvertedHex(key.accountId); }

// The member holds two fields of 16 digits each, and the score has to come from the sorted set
// beside it. Any other length is refused before it is cut up.
RankKey RedisRankIndex::KeyOf(const std::string& member, int64_t score) {
    if (member.size() != 32) throw RedisError("not a ranking member: " + member);
    return {score, FromInvertedHex(member.substr(0, 16)), FromInvertedHex(member.substr(16))};
}

// Asks for a marker that the swap script sets, not for the set itself, because an empty ranking
// has no set in Redis and still counts as built.
bool RedisRankIndex::IsBuilt(const std::string& ranking) {
    std::lock_guard<std::mutex> lock(mutex_);
    return redis_.Command({"EXISTS", Key(ranking, "built")})->integer == 1;
}

// Call this before collecting the keys for Rebuild: a move made after the collection but before
// the journal is on would be lost in the swap. The value is a counter because rebuilds can
// overlap, and each swap takes one off. The expiry ends journalling if no swap ever comes.
void RedisRankIndex::BeginRebuild(const std::string& ranking) {
    std::lock_guard<std::mutex> lock(mutex_);
    redis_.Pipeline({{"INCR", Key(ranking, "rebuilding")}, {"EXPIRE", Key(ranking, "rebuilding"), kRebuildSeconds}});
}

void RedisRankIndex::Rebuild(const std::string& ranking, const std::vector<RankKey>& keys) {
    std::lock_guard<std::mutex> lock(mutex_);
    thread_local std::mt19937_64 random(std::random_device{}());
    // The random name keeps overlapping rebuilds from writing into each other's scratch keys.
    // Key() puts it behind the same braces, so the swap script finds all its keys in one slot.
    const std::string scratch = "building:" + std::to_string(random());
    const std::string scratchSet = Key(ranking, (scratch + ":set").c_str());
    const std::string scratchMembers = Key(ranking, (scratch + ":members").c_str());
    std::vector<std::vector<std::string>> batch;
    for (size_t start = 0; start < keys.size(); start += kRebuildBatch) {
        std::vector<std::string> zadd = {"ZADD", scratchSet};
        std::vector<std::string> hset = {"HSET", scratchMembers};
        for (size_t i = start; i < keys.size() && i < start + kRebuildBatch; ++i) {
            std::string member = MemberOf(keys[i]);
            zadd.push_back(std::to_string(keys[i].score));
            zadd.push_back(member);
            hset.push_back(std::to_string(keys[i].accountId));
            hset.push_back(member);
        }
        batch.push_back(std::move(zadd));
        batch.push_back(std::move(hset));
    }
    // With no keys there is nothing to load, but the swap below still runs: it clears the old
    // ranking, replays the journal and sets the built marker.
    if (!batch.empty()) redis_.Pipeline(batch);
    // "7" tells EVAL how many of the following arguments are keys, and their order must match
    // KEYS[1] to KEYS[7] in the script.
    redis_.Command({"EVAL", kSwapScript, "7", Key(ranking, "set"), Key(ranking, "members"), scratchSet, scratchMembers,
                    Key(ranking, "rebuilding"), Key(ranking, "journal"), Key(ranking, "built")});
}

// The script first removes the account's old member. A new reachedAt makes a different member, so
// adding it alone would list the account twice.
void RedisRankIndex::Put(const std::string& ranking, const RankKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    redis_.Command({"EVAL", kMoveScript, "4", Key(ranking, "set"), Key(ranking, "members"), Key(ranking, "rebuilding"),
                    Key(ranking, "journal"), std::to_string(key.accountId), std::to_string(key.score), MemberOf(key)});
}

// The empty score selects the removing branch of the move script, and also marks the entry as a
// removal in the journal. An account that is not in the ranking leaves the set and hash as they
// were.
void RedisRankIndex::Remove(const std::string& ranking, int64_t accountId) {
    std::lock_guard<std::mutex> lock(mutex_);
    redis_.Command({"EVAL", kMoveScript, "4", Key(ranking, "set"), Key(ranking, "members"), Key(ranking, "rebuilding"),
                    Key(ranking, "journal"), std::to_string(accountId), "", ""});
}

std::vector<RankKey> RedisRankIndex::Range(const std::string& ranking, int64_t firstRank, int64_t count) {
    std::vector<RankKey> keys;
    // This must return early: from rank 1, a count of 0 would ask for 0 to -1, which Redis reads
    // as the whole ranking.
    if (count <= 0) return keys;
    // Ranks start at 1, Redis positions at 0 with the end included, so rank 11 and count 10 ask
    // for 10 to 19. A rank below 1 is read as 1.
    int64_t first = firstRank < 1 ? 0 : firstRank - 1;
    std::lock_guard<std::mutex> lock(mutex_);
    auto reply = redis_.Command({"ZREVRANGE", Key(ranking, "set"), std::to_string(first),
                                 std::to_string(first + count - 1), "WITHSCORES"});
    // The reply alternates member and score, hence the steps of two.
    for (size_t i = 0; i + 1 < reply->elements; i += 2) {
        keys.push_back(KeyOf(Text(reply->element[i]), ScoreOf(reply->element[i + 1])));
    }
    return keys;
}

std::optional<std::pair<int64_t, RankKey>> RedisRankIndex::RankOf(const std::string& ranking, int64_t accountId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto reply = redis_.Command(
        {"EVAL", kRankScript, "2", Key(ranking, "set"), Key(ranking, "members"), std::to_string(accountId)});
    // The script answers nil for an account without an entry, which arrives as a reply that is not
    // an array.
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 3) return std::nullopt;
    RankKey key = KeyOf(Text(reply->element[2]), ScoreOf(reply->element[1]));
    return std::make_pair(reply->element[0]->integer + 1, key);
}

}  // namespace backend
