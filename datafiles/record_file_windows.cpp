#include "datafiles/record_file.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "datafiles/in_out_error.h"

namespace stadedit {

namespace {

// The game's paths are Windows-1252 text. Converted with that code page, not the system's
// ANSI one, so that a machine set to another code page opens the same file.
std::wstring WidePathOf(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    const int length = ::MultiByteToWideChar(1252, 0, path.data(), static_cast<int>(path.size()),
                                             nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(1252, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                          length);
    return wide;
}

// The folder the file is in: "C:\" for a file at a drive's root, "." for a bare file name.
std::wstring FolderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
    }
    const std::wstring folder = path.substr(0, separator);
    return folder.empty() || folder.back() == L':' ? folder + L'\\' : folder;
}

std::optional<FileIdentity> IdentityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

bool IsReadOnly(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(handle, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::int32_t LastError() {
    return static_cast<std::int32_t>(::GetLastError());
}

HANDLE HandleOf(std::intptr_t platformFile) {
    return reinterpret_cast<HANDLE>(platformFile);
}

// One call moves at most 4 GiB; the tools' block reads stay far below that.
DWORD ChunkOf(std::size_t bytes) {
    return static_cast<DWORD>(std::min<std::size_t>(bytes, std::numeric_limits<DWORD>::max()));
}

OVERLAPPED At(std::uint64_t position) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    return at;
}

// The game's paths held at most 259 characters; a longer one is refused, never shortened.
constexpr std::size_t kLongestPath = 259;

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
    if (path_.find('\0') != std::string::npos || path_.size() > kLongestPath) {
        failOpen(IoCode::PathNotFound);
    }
    platformPath_ = path_;
    // No FILE_SHARE_DELETE: while the editor holds stadium.dat, no other program can delete
    // or rename it under the record the editor is showing.
    const HANDLE handle = ::CreateFileW(WidePathOf(path_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failOpen(LastError());
    }
    fd_ = reinterpret_cast<std::intptr_t>(handle);
    // Windows refuses a read-only file the write access by itself; Wine run by root would
    // not, and the user who protected the file meant it.
    if (IsReadOnly(handle)) {
        failOpen(IoCode::AccessDenied);
    }
}

void TRecordFile::ReadNext(void* buffer) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    DWORD got = 0;
    if (!::ReadFile(HandleOf(fd_), buffer, recordSize_, &got, nullptr)) {
        throw EInOutError(LastError());
    }
    if (got < recordSize_) {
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
        DWORD read = 0;
        if (!::ReadFile(HandleOf(fd_), bytes + got, ChunkOf(wanted - got), &read, nullptr)) {
            throw EInOutError(LastError());
        }
        if (read == 0) {
            break;
        }
        got += read;
    }
    return got / recordSize_;
}

std::uint64_t TRecordFile::RecordCount() const {
    LARGE_INTEGER size{};
    if (state_ != State::Open || !::GetFileSizeEx(HandleOf(fd_), &size)) {
        throw EInOutError(IoCode::NotOpen);
    }
    return static_cast<std::uint64_t>(size.QuadPart) / recordSize_;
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
    LARGE_INTEGER distance{};
    distance.QuadPart = position;
    if (!::SetFilePointerEx(HandleOf(fd_), distance, nullptr, FILE_BEGIN)) {
        throw EInOutError(LastError());
    }
}

void TRecordFile::WriteRecord(const void* buffer) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::AccessDenied);
    }
    DWORD put = 0;
    if (!::WriteFile(HandleOf(fd_), buffer, recordSize_, &put, nullptr)) {
        throw EInOutError(LastError());
    }
    if (put < recordSize_) {
        throw EInOutError(IoCode::DiskFull);
    }
}

void TRecordFile::WriteRecords(const void* buffer, std::size_t count) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::AccessDenied);
    }
    const auto* bytes = static_cast<const char*>(buffer);
    const std::size_t wanted = count * recordSize_;
    for (std::size_t put = 0; put < wanted;) {
        DWORD written = 0;
        if (!::WriteFile(HandleOf(fd_), bytes + put, ChunkOf(wanted - put), &written, nullptr)) {
            throw EInOutError(LastError());
        }
        if (written == 0) {
            throw EInOutError(IoCode::DiskFull);
        }
        put += written;
    }
}

FileIdentity TRecordFile::identity() const {
    const auto identity = state_ == State::Open ? IdentityOf(HandleOf(fd_)) : std::nullopt;
    if (!identity) {
        throw EInOutError(IoCode::NotOpen);
    }
    return *identity;
}

FileIdentity TRecordFile::folderIdentity() const {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    // A folder opens only with backup semantics; no access is asked for, so nothing is kept
    // from anyone meanwhile.
    const HANDLE folder = ::CreateFileW(
        FolderOf(WidePathOf(platformPath_)).c_str(), 0,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        return {};  // the folder is gone since: it is no folder that anything was read from
    }
    const auto identity = IdentityOf(folder);
    ::CloseHandle(folder);
    return identity.value_or(FileIdentity{});
}

bool TRecordFile::LockRecords(std::int64_t index, std::uint64_t count) {
    if (state_ != State::Open) {
        throw EInOutError(IoCode::NotOpen);
    }
    const std::uint64_t length = count * recordSize_;
    OVERLAPPED at = At(static_cast<std::uint64_t>(index) * recordSize_);
    // Failing at once and trying again for a bounded time: the system's waiting lock has no
    // time limit, so a stuck program would hang ours.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (!::LockFileEx(HandleOf(fd_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                         static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &at)) {
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            throw EInOutError(LastError());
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
        const std::uint64_t length = count * recordSize_;
        OVERLAPPED at = At(static_cast<std::uint64_t>(index) * recordSize_);
        ::UnlockFileEx(HandleOf(fd_), 0, static_cast<DWORD>(length),
                       static_cast<DWORD>(length >> 32), &at);
    }
}

void TRecordFile::closePlatformFile() noexcept {
    if (fd_ != -1) {
        ::CloseHandle(HandleOf(fd_));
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
