#include "datafiles/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "datafiles/game_path.h"
#include "datafiles/in_out_error.h"

namespace stadedit {

namespace {

std::string FolderOf(const std::string& platformPath) {
    const auto slash = platformPath.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : platformPath.substr(0, slash);
}

FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An error number of the system keeps its number, except where that number is a code of the
// message table with another meaning (EIO is 5, "File access denied"): then it becomes the
// Windows code of the same failure, so that a failing disk is never shown as a permission.
std::int32_t CodeForIoError(int error) {
    switch (error) {
        case EIO:
            return IoCode::DeviceIoError;
        case ENETDOWN:
        case ENETUNREACH:
        case ENETRESET:
        case ECONNABORTED:
        case EISCONN:
            return IoCode::UnexpectedNetworkError;
        case ESRCH:
        case EINTR:
        case ENOTRECOVERABLE:
            return IoCode::GeneralFailure;
        default:
            return error;
    }
}

// ENOENT does not say whether the file or a folder on the way is missing; the game's users
// are told which, so look at the folder the file should be in.
std::int32_t CodeForMissing(const std::string& platformPath) {
    return IsFolder(FolderOf(platformPath)) ? IoCode::FileNotFound : IoCode::PathNotFound;
}

std::int32_t CodeForOpenError(int error, const std::string& platformPath) {
    switch (error) {
        case ENOENT:
            return CodeForMissing(platformPath);
        case ENOTDIR:
        case ENAMETOOLONG:
            return IoCode::PathNotFound;
        case EMFILE:
        case ENFILE:
            return IoCode::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case ENXIO:
            return IoCode::AccessDenied;
        default:
            return CodeForIoError(error);
    }
}

// EFBIG: the write would pass the process's file-size limit, which for the user is a full disk.
std::int32_t CodeForWriteError(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? IoCode::DiskFull
                                                                : CodeForIoError(error);
}

// A file with no write bit at all is read-only for everyone, root included, as the game's
// own platform treats its read-only attribute: the user who protected a file meant it.
bool IsWritableRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A signal arriving during the call is no failure of the file; the call is made again.
template <typename Call>
ssize_t RetryIfInterrupted(Call call) {
    ssize_t result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Open-file-description locks, not the older process locks: those would let two handles of
// one program write at once, and closing any handle of the file would drop them all.
bool SetRecordLock(int fd, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

void TRecordFile::openPlatformFile() {
    platformPath_ = LinuxPathOf(path_);
    // O_NONBLOCK so that a FIFO or a device named like a data file cannot hang the window;
    // such files are refused just below.
    const int fd = ::open(platformPath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failOpen(CodeForOpenError(errno, platformPath_));
    }
    fd_ = fd;
    if (!IsWritableRegularFile(fd_)) {
        failOpen(IoCode::AccessDenied);
    }
}

void TRecordFile::closePlatformFile() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::size_t TRecordFile::readPlatformFile(void* buffer, std::size_t bytes) {
    const ssize_t got = RetryIfInterrupted([&] { return ::read(fd_, buffer, bytes); });
    if (got < 0) {
        throw EInOutError(CodeForIoError(errno));
    }
    return static_cast<std::size_t>(got);
}

std::size_t TRecordFile::writePlatformFile(const void* buffer, std::size_t bytes) {
    const ssize_t put = RetryIfInterrupted([&] { return ::write(fd_, buffer, bytes); });
    if (put < 0) {
        throw EInOutError(CodeForWriteError(errno));
    }
    return static_cast<std::size_t>(put);
}

std::size_t TRecordFile::readPlatformFileAt(std::uint64_t position, void* buffer,
                                            std::size_t bytes) {
    const ssize_t got = RetryIfInterrupted(
        [&] { return ::pread(fd_, buffer, bytes, static_cast<off_t>(position)); });
    if (got < 0) {
        throw EInOutError(CodeForIoError(errno));
    }
    return static_cast<std::size_t>(got);
}

std::size_t TRecordFile::writePlatformFileAt(std::uint64_t position, const void* buffer,
                                             std::size_t bytes) {
    const ssize_t put = RetryIfInterrupted(
        [&] { return ::pwrite(fd_, buffer, bytes, static_cast<off_t>(position)); });
    if (put < 0) {
        throw EInOutError(CodeForWriteError(errno));
    }
    return static_cast<std::size_t>(put);
}

void TRecordFile::seekPlatformFile(std::uint64_t position) {
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        throw EInOutError(CodeForIoError(errno));
    }
}

void TRecordFile::flushPlatformFile() {
    if (::fsync(fd_) != 0) {
        throw EInOutError(CodeForWriteError(errno));
    }
}

std::optional<std::uint64_t> TRecordFile::platformFileSize() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<FileIdentity> TRecordFile::platformFileIdentity() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return std::nullopt;
    }
    return IdentityOf(info);
}

FileIdentity TRecordFile::platformFolderIdentity() const {
    struct stat info {};
    if (::stat(FolderOf(platformPath_).c_str(), &info) != 0) {
        return {};  // the folder is gone since: it is no folder that anything was read from
    }
    return IdentityOf(info);
}

bool TRecordFile::lockPlatformFileOnce(std::uint64_t start, std::uint64_t length) {
    if (SetRecordLock(fd_, F_WRLCK, static_cast<off_t>(start), static_cast<off_t>(length))) {
        return true;
    }
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
        throw EInOutError(CodeForIoError(errno));
    }
    return false;
}

void TRecordFile::unlockPlatformFile(std::uint64_t start, std::uint64_t length) noexcept {
    SetRecordLock(fd_, F_UNLCK, static_cast<off_t>(start), static_cast<off_t>(length));
}

}  // namespace stadedit
