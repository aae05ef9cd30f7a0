#include "datafiles/record_file.h"

#include <chrono>
#include <limits>
#include <thread>

#include "datafiles/in_out_error.h"

namespace stadedit {

namespace {

constexpr auto kLockWait = std::chrono::seconds(1);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

// The lock of a run of records is taken on the same bytes shifted far past any file's data:
// Windows's byte-range locks are mandatory, and a lock on the records themselves would make
// the game's reads and writes of them fail while ours write. Out there only another lock
// meets it; both systems allow a lock past the end of the file.
constexpr std::uint64_t kLockedRangesStart = std::uint64_t{1} << 62;

}  // namespace

TRecordFile::~TRecordFile() {
    close();
}

void TRecordFile::Bind(const std::string& path) {
    close();
    path_ = path;
    state_ = State::Closed;
}

void TRecordFile::Open(std::uint32_t recordSize) {
    if (state_ == State::Unbound) {
        throw EInOutError(IoCode::NotBound);
    }
    close();
    state_ = State::Open;
    recordSize_ = recordSize;

    // The system would read the path only up to a NUL, and so open another file than named.
    if (path_.find('\0') != std::string::npos) {
        failOpen(IoCode::PathNotFound);
    }
    openPlatformFile();
}

void TRecordFile::ReadNext(void* buffer) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    if (readPlatformFile(buffer, recordSize_) < recordSize_) {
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
        const std::size_t read = readPlatformFile(bytes + got, wanted - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    return got / recordSize_;
}

std::uint64_t TRecordFile::RecordCount() const {
    const auto size = state_ == State::Open ? platformFileSize() : std::nullopt;
    if (!size) {
        throw EInOutError(IoCode::NotOpen);
    }
    return *size / recordSize_;
}

void TRecordFile::SeekRecord(std::int32_t index) {
    seekPlatformFile(positionOf(index));
}

void TRecordFile::WriteRecord(const void* buffer) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::AccessDenied);
    }
    if (writePlatformFile(buffer, recordSize_) < recordSize_) {
        throw EInOutError(IoCode::DiskFull);
    }
}

std::size_t TRecordFile::ReadRecordsAt(std::int32_t index, void* buffer, std::size_t count) {
    const std::uint64_t start = positionOf(index);
    auto* bytes = static_cast<char*>(buffer);
    const std::size_t wanted = count * recordSize_;
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t read = readPlatformFileAt(start + got, bytes + got, wanted - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    return got / recordSize_;
}

void TRecordFile::WriteBytesAt(std::int32_t index, std::size_t offset, const void* bytes,
                               std::size_t count) {
    if (writePlatformFileAt(positionOf(index) + offset, bytes, count) < count) {
        throw EInOutError(IoCode::DiskFull);
    }
}

void TRecordFile::Flush() {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    flushPlatformFile();
}

bool TRecordFile::LockRecords(std::int64_t index, std::uint64_t count) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    const std::uint64_t start =
        kLockedRangesStart + static_cast<std::uint64_t>(index) * recordSize_;
    const std::uint64_t length = count * recordSize_;
    // The systems' waiting locks have no time limit, so a stuck program would hang ours: try
    // again for a bounded time instead.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (!lockPlatformFileOnce(start, length)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    return true;
}

void TRecordFile::UnlockRecords(std::int64_t index, std::uint64_t count) noexcept {
    if (state_ == State::Open) {
        unlockPlatformFile(kLockedRangesStart + static_cast<std::uint64_t>(index) * recordSize_,
                           count * recordSize_);
    }
}

FileIdentity TRecordFile::identity() const {
    const auto identity = state_ == State::Open ? platformFileIdentity() : std::nullopt;
    if (!identity) {
        throw EInOutError(IoCode::NotOpen);
    }
    return *identity;
}

FileIdentity TRecordFile::folderIdentity() const {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    return platformFolderIdentity();
}

std::uint64_t TRecordFile::positionOf(std::int32_t index) const {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    // The game's platform addressed files with a signed 32-bit position; a record beyond
    // that is outside any file the game can read.
    const std::int64_t position = std::int64_t{index} * recordSize_;
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError(IoCode::SeekOutOfRange);
    }
    return static_cast<std::uint64_t>(position);
}

void TRecordFile::close() noexcept {
    closePlatformFile();
    if (state_ == State::Open) {
        state_ = State::Closed;
    }
}

void TRecordFile::failOpen(std::int32_t code) {
    close();
    throw EInOutError(code);
}

}  // namespace stadedit
