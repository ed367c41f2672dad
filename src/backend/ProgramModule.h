#pragma once
#include <string>

namespace backend {

// Opens one of the program's own modules (`fileName`, e.g. "pawstreet-window.so"): beside the
// executable in the build tree, or under <prefix>/<libdir>/pawstreet when installed. A module
// stays loaded until the process ends, since what it makes lives as long as the program. Returns
// nullptr and says why in `why` when no place holds a module that loads.
void* OpenProgramModule(const std::string& fileName, std::string& why);

}  // namespace backend
