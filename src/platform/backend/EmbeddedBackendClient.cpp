/*
 * Forwards each backend call straight to a backend::Service object in this process, by wrapping it
 * in a ServiceLink that the ServiceBackendClient base then owns.
 */
#include "platform/backend/EmbeddedBackendClient.h"

namespace platform {

namespace {

class InProcessLink : public ServiceLink {
public:
    explicit InProcessLink(std::shared_ptr<backend::Service> service) : service_(std::move(service)) {}

    backend::Reply Call(const std::string& operation, const nlohmann::json& request,
                        const std::string& accessToken) override {
        return service_->Call(operation, request, accessToken);
    }
    int64_t Now() override { return service_->Now(); }
    bool PollChatIfQuiet(const std::string& accessToken) override { return service_->PollChatIfQuiet(accessToken); }
    // Returns true to report that this clock can be moved, where HttpLink answers false.
    bool MoveClock(int64_t micros) override {
        service_->MoveClock(micros);
        return true;
    }

private:
    std::shared_ptr<backend::Service> service_;
};

// Overrides outboxMode whatever the caller chose and passes the other options on unchanged.
BackendClientOptions InProcess(BackendClientOptions options) {
    options.outboxMode = WriteOutbox::Mode::KeepOnFailure;
    return options;
}

}  // namespace

EmbeddedBackendClient::EmbeddedBackendClient(std::shared_ptr<backend::Service> service, EmbeddedBackendOptions options)
    : ServiceBackendClient(std::make_unique<InProcessLink>(std::move(service)), InProcess(std::move(options))) {}

}  // namespace platform
