#include "datafiles/history_files.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

// The system's own words for the error, in UTF-8 like the rest of our messages; its
// sentence's full stop and line break would sit badly after the path.
std::string MessageOf(DWORD error) {
    wchar_t* wide = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&wide), 0, nullptr);
    std::string text;
    if (length > 0 && wide != nullptr) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr,
                                               0, nullptr, nullptr);
        if (size > 0) {
            text.resize(static_cast<std::size_t>(size));
            ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), text.data(), size,
                                  nullptr, nullptr);
        }
    }
    ::LocalFree(wide);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.' ||
                             text.back() == ' ')) {
        text.pop_back();
    }
    // Wine knows no words for some codes; the number still tells the user something.
    return text.empty() ? "error " + std::to_string(error) : text;
}

[[noreturn]] void Fail(const std::filesystem::path& path, DWORD error) {
    throw Exception(path.string() + ": " + MessageOf(error));
}

// A file handle that closes itself, so that no failure leaves one open.
class File {
public:
    File(const std::filesystem::path& path, DWORD share, DWORD disposition) : path_(path) {
        handle_ = ::CreateFileW(path.c_str(), GENERIC_WRITE, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            Fail(path_, ::GetLastError());
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { ::CloseHandle(handle_); }

    void writeAt(std::uint64_t offset, std::string_view bytes) {
        // One call moves less than 4 GiB; a gibibyte at a time keeps well inside that.
        constexpr std::size_t kChunk = std::size_t{1} << 30;
        while (!bytes.empty()) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            DWORD put = 0;
            if (!::WriteFile(handle_, bytes.data(),
                             static_cast<DWORD>(std::min(bytes.size(), kChunk)), &put, &at)) {
                Fail(path_, ::GetLastError());
            }
            if (put == 0) {
                Fail(path_, ERROR_DISK_FULL);
            }
            bytes.remove_prefix(put);
            offset += put;
        }
    }
    void flush() {
        if (!::FlushFileBuffers(handle_)) {
            Fail(path_, ::GetLastError());
        }
    }

private:
    std::filesystem::path path_;
    HANDLE handle_;
};

std::filesystem::path LocalAppDataFolder() {
    wchar_t* wide = nullptr;
    const HRESULT result =
        ::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &wide);
    // The buffer is ours to free whether or not the call succeeded.
    const std::filesystem::path folder = SUCCEEDED(result) && wide != nullptr
                                             ? std::filesystem::path(wide)
                                             : std::filesystem::path();
    ::CoTaskMemFree(wide);
    if (folder.empty()) {
        throw Exception("there is no local application data folder to keep it in");
    }
    return folder / L"Stadium Editor";
}

}  // namespace

// The shell's lookup costs a quarter of a millisecond under Wine, and the history asks for the
// folder once for each change-set it reads: looked up once, it stops being most of a save's
// time. A lookup that fails is not kept, so the next call tries again.
std::filesystem::path StateFolder() {
    static const std::filesystem::path folder = LocalAppDataFolder();
    return folder;
}

void WriteDurably(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        File file(partial, 0, CREATE_ALWAYS);
        file.writeAt(0, bytes);
        file.flush();
    }
    RenameDurably(partial, path);
}

// Windows has no flush for a folder: MOVEFILE_WRITE_THROUGH is what keeps the call from
// returning before the new name is on the disk.
void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Fail(to, ::GetLastError());
    }
}

}  // namespace stadedit
