#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "datafiles/file_identity.h"

namespace stadedit {

// A handle on one existing file made of records of one fixed size. Every read and write is
// exactly one system call of one record, with no buffer of our own, so what the editor
// writes is in the file for every other program at once. Failures raise EInOutError.
class TRecordFile {
public:
    TRecordFile() = default;
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;
    ~TRecordFile();

    // Names the file; touches nothing on disk. "\" separates folders, as in the game's paths.
    void Bind(const std::string& path);
    // Opens the bound file for reading and writing at record 0; never creates or truncates it.
    void Open(std::uint32_t recordSize);
    void ReadNext(void* buffer);
    // Reads up to `count` records from the position in as few calls as the system allows, for
    // tools that visit every record. Returns how many whole records it read; a part of a record
    // at the end of the file is none.
    std::size_t ReadRecords(void* buffer, std::size_t count);
    // How many whole records the open file holds now, so that such a tool can make room for
    // them at once.
    std::uint64_t RecordCount() const;
    void SeekRecord(std::int32_t index);
    void WriteRecord(const void* buffer);

    // Up to `count` records from record `index`, whatever the position, in as few calls as the
    // system allows; returns how many whole records it read.
    std::size_t ReadRecordsAt(std::int32_t index, void* buffer, std::size_t count);
    // `count` bytes at `offset` from the start of record `index` (which may reach into the
    // records after it), by one call: the fields that a write changes, and no byte beyond.
    void WriteBytesAt(std::int32_t index, std::size_t offset, const void* bytes, std::size_t count);
    // Puts what this handle wrote on the disk, not only in the system's cache, so that a power
    // cut after it loses none of it.
    void Flush();

    // An exclusive lock on `count` records from `index`, which our own programs take around
    // every write so that two of them never interleave a read-again and a write. It belongs
    // to this open file, not to the process, so two handles in one program exclude each other
    // too; the system drops it when the file closes or the process ends. A lock held
    // elsewhere is waited for about a second: false when it is still held then. The game
    // takes no lock, so it is not kept out by one.
    bool LockRecords(std::int64_t index, std::uint64_t count);
    void UnlockRecords(std::int64_t index, std::uint64_t count) noexcept;

    // The open file, and the folder it was found in: a save compares them with those the
    // stadium was read from.
    FileIdentity identity() const;
    FileIdentity folderIdentity() const;

    // The path as given to Bind; empty while unbound.
    const std::string& path() const noexcept { return path_; }
    bool isBound() const noexcept { return state_ != State::Unbound; }
    bool isOpen() const noexcept { return state_ == State::Open; }
    // The record size of the last Open.
    std::uint32_t recordSize() const noexcept { return recordSize_; }

private:
    enum class State { Unbound, Closed, Open };

    void close() noexcept;
    // Where record `index` starts, once the handle is open and the record within reach.
    std::uint64_t positionOf(std::int32_t index) const;
    [[noreturn]] void failOpen(std::int32_t code);

    // What calls the system, in one source per platform. Each makes one call, which may move
    // fewer bytes than asked, and raises EInOutError with the code the user is shown for a
    // failure. The state checks and the record arithmetic are made before, once for both.
    // Opens path_ into fd_, or calls failOpen.
    void openPlatformFile();
    void closePlatformFile() noexcept;
    // How many bytes it read; 0 at the end of the file.
    std::size_t readPlatformFile(void* buffer, std::size_t bytes);
    // How many bytes it wrote.
    std::size_t writePlatformFile(const void* buffer, std::size_t bytes);
    // The same at `position`, whatever the handle's position.
    std::size_t readPlatformFileAt(std::uint64_t position, void* buffer, std::size_t bytes);
    std::size_t writePlatformFileAt(std::uint64_t position, const void* buffer, std::size_t bytes);
    void seekPlatformFile(std::uint64_t position);
    void flushPlatformFile();
    // None when the system cannot say.
    std::optional<std::uint64_t> platformFileSize() const;
    std::optional<FileIdentity> platformFileIdentity() const;
    // An empty identity when the folder is gone since.
    FileIdentity platformFolderIdentity() const;
    // False when a lock held elsewhere covers some of the bytes.
    bool lockPlatformFileOnce(std::uint64_t start, std::uint64_t length);
    void unlockPlatformFile(std::uint64_t start, std::uint64_t length) noexcept;

    std::string path_;
    std::string platformPath_;  // where Open found the file
    State state_ = State::Unbound;
    std::uint32_t recordSize_ = 0;
    std::intptr_t fd_ = -1;  // a file descriptor on Linux, a HANDLE on Windows
};

}  // namespace stadedit
