#include "datafiles/record_file.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "datafiles/in_out_error.h"

namespace stadedit {

namespace {

// The game's paths are Windows-1252 text. Converted with that code page, not the system's
// ANSI one, so that a machine set to another code page opens the same file.
std::wstring WidePathOf(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    const int length =
        ::MultiByteToWideChar(1252, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(1252, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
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

}  // namespace

void TRecordFile::openPlatformFile() {
    if (path_.size() > kLongestPath) {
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

void TRecordFile::closePlatformFile() noexcept {
    if (fd_ != -1) {
        ::CloseHandle(HandleOf(fd_));
        fd_ = -1;
    }
}

std::size_t TRecordFile::readPlatformFile(void* buffer, std::size_t bytes) {
    DWORD got = 0;
    if (!::ReadFile(HandleOf(fd_), buffer, ChunkOf(bytes), &got, nullptr)) {
        throw EInOutError(LastError());
    }
    return got;
}

std::size_t TRecordFile::writePlatformFile(const void* buffer, std::size_t bytes) {
    DWORD put = 0;
    if (!::WriteFile(HandleOf(fd_), buffer, ChunkOf(bytes), &put, nullptr)) {
        throw EInOutError(LastError());
    }
    return put;
}

// A read that starts at or past the end of the file reports ERROR_HANDLE_EOF where a read at
// the handle's position reports 0 bytes: both are the end.
std::size_t TRecordFile::readPlatformFileAt(std::uint64_t position, void* buffer,
                                            std::size_t bytes) {
    OVERLAPPED at = At(position);
    DWORD got = 0;
    if (!::ReadFile(HandleOf(fd_), buffer, ChunkOf(bytes), &got, &at)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) {
            return 0;
        }
        throw EInOutError(LastError());
    }
    return got;
}

std::size_t TRecordFile::writePlatformFileAt(std::uint64_t position, const void* buffer,
                                             std::size_t bytes) {
    OVERLAPPED at = At(position);
    DWORD put = 0;
    if (!::WriteFile(HandleOf(fd_), buffer, ChunkOf(bytes), &put, &at)) {
        throw EInOutError(LastError());
    }
    return put;
}

void TRecordFile::seekPlatformFile(std::uint64_t position) {
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(position);
    if (!::SetFilePointerEx(HandleOf(fd_), distance, nullptr, FILE_BEGIN)) {
        throw EInOutError(LastError());
    }
}

void TRecordFile::flushPlatformFile() {
    if (!::FlushFileBuffers(HandleOf(fd_))) {
        throw EInOutError(LastError());
    }
}

std::optional<std::uint64_t> TRecordFile::platformFileSize() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(HandleOf(fd_), &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<FileIdentity> TRecordFile::platformFileIdentity() const {
    return IdentityOf(HandleOf(fd_));
}

FileIdentity TRecordFile::platformFolderIdentity() const {
    // A folder opens only with backup semantics; no access is asked for, so nothing is kept
    // from anyone meanwhile.
    const HANDLE folder =
        ::CreateFileW(FolderOf(WidePathOf(platformPath_)).c_str(), 0,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        return {};  // the folder is gone since: it is no folder that anything was read from
    }
    const auto identity = IdentityOf(folder);
    ::CloseHandle(folder);
    return identity.value_or(FileIdentity{});
}

bool TRecordFile::lockPlatformFileOnce(std::uint64_t start, std::uint64_t length) {
    OVERLAPPED at = At(start);
    if (::LockFileEx(HandleOf(fd_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                     static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &at)) {
        return true;
    }
    if (::GetLastError() != ERROR_LOCK_VIOLATION) {
        throw EInOutError(LastError());
    }
    return false;
}

void TRecordFile::unlockPlatformFile(std::uint64_t start, std::uint64_t length) noexcept {
    OVERLAPPED at = At(start);
    ::UnlockFileEx(HandleOf(fd_), 0, static_cast<DWORD>(length), static_cast<DWORD>(length >> 32),
                   &at);
}

}  // namespace stadedit
