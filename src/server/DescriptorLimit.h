#pragma once

namespace server {

// Every connection a node holds is a descriptor: raises this process's soft limit on open files
// to its hard limit, and logs both, so that an operator sees how many players the node can take.
void RaiseDescriptorLimit();

}  // namespace server
