/*
 * Asks for a soft limit equal to the hard one and logs what holds afterwards, or does nothing if
 * the current limits cannot be read.
 */
#include "server/DescriptorLimit.h"

#include "server/ServerLog.h"

#include <sys/resource.h>

#include <cstdint>

namespace server {

void RaiseDescriptorLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    const auto before = static_cast<uintmax_t>(files.rlim_cur);
    files.rlim_cur = files.rlim_max;
    const bool raised = ::setrlimit(RLIMIT_NOFILE, &files) == 0;
    // The wanted value is already in the struct, so a refusal needs a fresh read for the log.
    if (!raised) ::getrlimit(RLIMIT_NOFILE, &files);
    LogLine("descriptor_limit", {{"was", before},
                                 {"now", static_cast<uintmax_t>(files.rlim_cur)},
                                 {"hard", static_cast<uintmax_t>(files.rlim_max)}});
}

}  // namespace server
