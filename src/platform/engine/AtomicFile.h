#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

// Replaces `path` with `contents` so that a reader (or the next run, after a crash) sees the old
// file or the new one, never a half-written one: write a temporary file beside it, flush it to
// disk, rename it over the target. Creates the directory if needed. Returns an error message, or
// an empty string on success. Without `flush` nothing waits for the disk: still whole after a
// killed process, but not after a power cut (for a file rewritten very often).
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, mode_t mode = 0644,
                                bool flush = true);

// Makes `dir` (and any missing parents) exist and readable by its owner only (mode 0700): it
// holds a player's credentials and rows. Returns an error message, or an empty string.
std::string MakePrivateDirectory(const std::filesystem::path& dir);

}  // namespace engine
