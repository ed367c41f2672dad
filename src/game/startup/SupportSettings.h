#pragma once

// Where players' support mail goes. A build may name its own mailbox:
// -DPAWSTREET_SUPPORT_MAILBOX="\"help@example.org\"".
#ifndef PAWSTREET_SUPPORT_MAILBOX
#define PAWSTREET_SUPPORT_MAILBOX "support@pawstreet.example"
#endif

namespace supportsettings {
inline constexpr const char* kSupportMailbox = PAWSTREET_SUPPORT_MAILBOX;
}
