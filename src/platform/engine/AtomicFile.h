#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

// Replaces `path` with `contents` so that a reader (or the next run, after a crash) sees the old
// file or the new one, never a half-written one: write a temporary file beside it, flush it to
// disk, rename it over the target. Creates the directory if needed. Returns an error message, or
// an empty string on success.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, mode_t mode = 0644);

}  // namespace engine
