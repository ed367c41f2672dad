#pragma once
#include "backend/Reply.h"
#include "server/ServerContext.h"

#include <string>

namespace server {

// One operation as the network asks it, started on a work thread: `done` gets the reply once the
// call's writes are durable, on this thread or on the one that committed them with others (see
// backend::Service::Submit). The server never takes an identity a client asserts: a federation
// sign-in is let through only with a device token (backend/DeviceToken.h) that verifies, and the
// account it reaches is the one bound to the token's signing key.
void RunNetworkCall(ServerContext& context, const std::string& operation, const std::string& body,
                    const std::string& accessToken, backend::Service::ReplyHandler done);

}  // namespace server
