#include "datafiles/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <thread>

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

constexpr auto kLockWait = std::chrono::seconds(1);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

}  // namespace

TRecordFile::~TRecordFile() {
    closePlatformFile();
}

void TRecordFile::Bind(const std::string& path) {
    closePlatformFile();
    path_ = path;
    state_ = State::Closed;
}

void TRecordFile::Open(std::uint32_t recordSize) {
    if (state_ == State::Unbound) {
        throw EInOutError(IoCode::NotBound);
    }
    closePlatformFile();
    state_ = State::Open;
    recordSize_ = recordSize;

    // The system would read the path only up to a NUL, and so open another file than named.
    if (path_.find('\0') != std::string::npos) {
        failOpen(IoCode::PathNotFound);
    }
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

void TRecordFile::ReadNext(void* buffer) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    const ssize_t got = RetryIfInterrupted([&] { return ::read(fd_, buffer, recordSize_); });
    if (got < 0) {
        throw EInOutError(CodeForIoError(errno));
    }
    if (static_cast<std::uint32_t>(got) < recordSize_) {
        throw EInOutError(IoCode::ReadBeyondEnd);
    }
}

std::size_t TRecordFile::ReadRecords(void* buffer, std::size_t count) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    auto* bytes = static_cast<char*>(buffer);
    const std::size_t wanted = count * recordSize_;
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t read =
            RetryIfInterrupted([&] { return ::read(fd_, bytes + got, wanted - got); });
        if (read < 0) {
            throw EInOutError(CodeForIoError(errno));
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    return got / recordSize_;
}

std::uint64_t TRecordFile::RecordCount() const {
    struct stat info {};
    if (state_ != State::Open || ::fstat(fd_, &info) != 0) {
        throw EInOutError(IoCode::NotOpen);
    }
    return static_cast<std::uint64_t>(info.st_size) / recordSize_;
}

void TRecordFile::SeekRecord(std::int32_t index) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    // The game's platform addressed files with a signed 32-bit position; a record beyond
    // that is outside any file the game can read.
    const std::int64_t position = std::int64_t{index} * recordSize_;
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError(IoCode::SeekOutOfRange);
    }
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        throw EInOutError(CodeForIoError(errno));
    }
}

void TRecordFile::WriteRecord(const void* buffer) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::AccessDenied);
    }
    const ssize_t put = RetryIfInterrupted([&] { return ::write(fd_, buffer, recordSize_); });
    if (put < 0) {
        throw EInOutError(CodeForWriteError(errno));
    }
    if (static_cast<std::uint32_t>(put) < recordSize_) {
        throw EInOutError(IoCode::DiskFull);
    }
}

FileIdentity TRecordFile::identity() const {
    struct stat info {};
    if (state_ != State::Open || ::fstat(fd_, &info) != 0) {
        throw EInOutError(IoCode::NotOpen);
    }
    return IdentityOf(info);
}

FileIdentity TRecordFile::folderIdentity() const {
    struct stat info {};
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    if (::stat(FolderOf(platformPath_).c_str(), &info) != 0) {
        return {};  // the folder is gone since: it is no folder that anything was read from
    }
    return IdentityOf(info);
}

void TRecordFile::WriteRecords(const void* buffer, std::size_t count) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::AccessDenied);
    }
    const auto* bytes = static_cast<const char*>(buffer);
    const std::size_t wanted = count * recordSize_;
    for (std::size_t put = 0; put < wanted;) {
        const ssize_t written =
            RetryIfInterrupted([&] { return ::write(fd_, bytes + put, wanted - put); });
        if (written < 0) {
            throw EInOutError(CodeForWriteError(errno));
        }
        if (written == 0) {
            throw EInOutError(IoCode::DiskFull);
        }
        put += static_cast<std::size_t>(written);
    }
}

bool TRecordFile::LockRecords(std::int64_t index, std::uint64_t count) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    const auto start = static_cast<off_t>(index * recordSize_);
    const auto length = static_cast<off_t>(count * recordSize_);
    // The system's waiting lock has no time limit, so a stuck program would hang ours: try
    // again for a bounded time instead.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (!SetRecordLock(fd_, F_WRLCK, start, length)) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            throw EInOutError(CodeForIoError(errno));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    return true;
}

void TRecordFile::UnlockRecords(std::int64_t index, std::uint64_t count) noexcept {
    if (state_ == State::Open) {
        SetRecordLock(fd_, F_UNLCK, static_cast<off_t>(index * recordSize_),
                      static_cast<off_t>(count * recordSize_));
    }
}

void TRecordFile::closePlatformFile() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (state_ == State::Open) {
        state_ = State::Closed;
    }
}

void TRecordFile::failOpen(std::int32_t code) {
    closePlatformFile();
    throw EInOutError(code);
}

}  // namespace stadedit
