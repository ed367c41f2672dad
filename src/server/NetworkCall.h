#pragma once
#include "backend/Reply.h"
#include "server/ServerContext.h"

#include <string>

namespace server {

// One operation as the network asks it, started on a work thread (or inline, see RunsInline): `done` gets the reply once the
// call's writes are durable, on this thread or on the one that committed them with others (see
// backend::Service::Submit). The server never takes an identity a client asserts: a federation
// sign-in is let through only with a device token (backend/DeviceToken.h) that verifies, and the
// account it reaches is the one bound to the token's signing key.
void RunNetworkCall(ServerContext& context, const std::string& operation, const std::string& body,
                    const std::string& accessToken, backend::Service::ReplyHandler done);

// Whether RunNetworkCall of `operation` does nothing but parse and queue the call for the
// service's own unit leader, so that a socket thread may start it without a hand-off to a work
// thread. A sign-in verifies a signature first, which is a work thread's job.
bool RunsInline(const ServerContext& context, const std::string& operation);

}  // namespace server
