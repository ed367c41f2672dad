/*
 * Saves a file by filling a temporary beside the target and renaming it into place, and prepares
 * private directories. Both public functions report failure as text, so callers test for an empty
 * string. Once the temporary is open, every failure path closes the descriptor and removes the
 * temporary, leaving the target as it was.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {
std::string Failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}
}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, mode_t mode,
                                bool flush) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create " + path.parent_path().string() + ": " + ec.message();

    // The process id keeps two processes from filling the same temporary: process 42 saving
    // "a.json" writes "a.json.tmp42". Staying in the target's directory keeps the rename within
    // one filesystem.
    const std::filesystem::path temp = path.string() + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return Failure("cannot write", temp);
    const char* at = contents.data();
    std::size_t left = contents.size();
    // write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
    // remaining 6.
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // The message reads errno, so it is built before close and unlink can overwrite it.
            std::string error = Failure("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return error;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    // close runs even when fsync failed, so the descriptor is released on both outcomes.
    const bool flushed = !flush || ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        std::string error = Failure("cannot flush", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = Failure("cannot replace", path);
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself must reach the disk too.
    if (!flush) return {};
    if (const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::string MakePrivateDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create " + dir.string() + ": " + ec.message();
    // This also narrows a directory that already existed with wider access; its parents keep their
    // own modes.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    if (ec) return "cannot make " + dir.string() + " private: " + ec.message();
    return {};
}

}  // namespace engine
