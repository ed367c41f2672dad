#pragma once
#include <filesystem>
#include <string>

namespace platform {

// A device that has signed in before (its sign-in identity or stored tokens are there) but whose
// database is missing or empty has lost a player's data: starting would quietly begin a new
// game in its place. This names the file, keeps a copy of an empty one, and says how to restore
// the last backup or, deliberately, start afresh. An empty string when nothing is amiss.
std::string LostDataProblem(const std::filesystem::path& dataDir, const std::filesystem::path& database);

}  // namespace platform
