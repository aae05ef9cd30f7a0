#include "datafiles/history_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
    throw Exception(path.string() + ": " + std::strerror(error));
}

// A descriptor that closes itself, so that no failure leaves one open.
class Descriptor {
public:
    Descriptor(const std::filesystem::path& path, int flags) : path_(path) {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            Fail(path_, errno);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd_); }

    void writeAt(std::uint64_t offset, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t put =
                ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                Fail(path_, put < 0 ? errno : ENOSPC);
            }
            bytes.remove_prefix(static_cast<std::size_t>(put));
            offset += static_cast<std::uint64_t>(put);
        }
    }
    void flush() {
        if (::fsync(fd_) != 0) {
            Fail(path_, errno);
        }
    }

private:
    std::filesystem::path path_;
    int fd_;
};

}  // namespace

std::filesystem::path StateFolder() {
    // The XDG rule: a relative XDG_STATE_HOME is invalid and ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::filesystem::path(state) / "stadedit";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        throw Exception("there is no home folder to keep it in (HOME is not set to one)");
    }
    return std::filesystem::path(home) / ".local" / "state" / "stadedit";
}

void WriteDurably(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        Descriptor file(partial, O_WRONLY | O_CREAT | O_TRUNC);
        file.writeAt(0, bytes);
        file.flush();
    }
    RenameDurably(partial, path);
}

void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Fail(to, errno);
    }
    Descriptor(to.parent_path(), O_RDONLY | O_DIRECTORY).flush();
}

}  // namespace stadedit
