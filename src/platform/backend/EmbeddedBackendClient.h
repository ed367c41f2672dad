#pragma once
#include "backend/Service.h"
#include "platform/backend/ServiceBackendClient.h"

#include <memory>

namespace platform {

using EmbeddedBackendOptions = BackendClientOptions;

// The backend client that runs the service in this process.
class EmbeddedBackendClient : public ServiceBackendClient {
public:
    EmbeddedBackendClient(std::shared_ptr<backend::Service> service, EmbeddedBackendOptions options);
};

}  // namespace platform
