/*
 * Counts open connections per source, raised by Take and lowered through Release when the Slot it
 * gave out dies, and builds the state that connections share.
 */
#include "server/ServerContext.h"

namespace server {

std::unique_ptr<ConnectionCounter::Slot> ConnectionCounter::Take(const std::string& source, int max) {
    std::lock_guard<std::mutex> lock(mutex_);
    int& open = open_[source];
    if (open >= max) return nullptr;
    ++open;
    return std::make_unique<Slot>(this, source);
}

void ConnectionCounter::Release(const std::string& source) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(source);
    // Dropping the entry at zero keeps departed addresses from piling up.
    if (it != open_.end() && --it->second <= 0) open_.erase(it);
}

// The parameters' trailing underscores matter: `options` below is the member, already filled, not
// the moved-from parameter. It must stay declared before `work` and the limiters.
ServerContext::ServerContext(std::shared_ptr<backend::Service> service_, ServerOptions options_)
    : service(std::move(service_)),
      options(std::move(options_)),
      work(static_cast<size_t>(std::max(1, options.workThreads))),
      sourceRate(options.limits.requestsPerSecondPerSource, options.limits.requestBurstPerSource),
      accountRate(options.limits.requestsPerSecondPerAccount, options.limits.requestBurstPerAccount),
      chatRate(options.limits.chatMessagesPerSecond, options.limits.chatMessageBurst),
      failedLoginRate(options.limits.failedLoginsPerSecondPerSource, options.limits.failedLoginBurstPerSource) {}

}  // namespace server
