#pragma once
#include "backend/Reply.h"
#include "server/ServerContext.h"

#include <string>

namespace server {

// One operation as the network asks it, run on a work thread. The server never takes an
// identity a client asserts: a federation sign-in is let through only with a device token
// (backend/DeviceToken.h) that verifies, and the account it reaches is the one bound to the
// token's signing key.
backend::Reply RunNetworkCall(ServerContext& context, const std::string& operation, const std::string& body,
                              const std::string& accessToken);

}  // namespace server
