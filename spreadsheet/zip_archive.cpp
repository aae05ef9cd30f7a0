#include "spreadsheet/zip_archive.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

// minizip's file functions, over the bytes in memory: the "file" is the Bytes itself.
voidpf ZCALLBACK Open(voidpf opaque, const void*, int mode) {
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0 ? nullptr : opaque;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& bytes = *static_cast<ZipArchive::Bytes*>(stream);
    const std::size_t count = std::min<std::size_t>(size, bytes.all.size() - bytes.at);
    std::memcpy(buffer, bytes.all.data() + bytes.at, count);
    bytes.at += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) {
    return static_cast<ZipArchive::Bytes*>(stream)->at;
}

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& bytes = *static_cast<ZipArchive::Bytes*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = bytes.at;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = bytes.all.size();
    }
    if (offset > bytes.all.size() - base) {
        return -1;
    }
    bytes.at = static_cast<std::size_t>(base + offset);
    return 0;
}

int ZCALLBACK Close(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK Error(voidpf, voidpf) {
    return 0;
}

[[noreturn]] void Damaged(std::string_view what) {
    throw Exception("the workbook is damaged: its " + std::string(what) + " cannot be unpacked");
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) : bytes_{bytes} {
    zlib_filefunc64_def functions{Open, Read, Write, Tell, Seek, Close, Error, &bytes_};
    zip_ = unzOpen2_64("", &functions);
    unz_global_info64 info{};
    if (zip_ == nullptr || unzGetGlobalInfo64(zip_, &info) != UNZ_OK) {
        if (zip_ != nullptr) {
            unzClose(zip_);
        }
        throw Exception("the workbook is damaged: it is no zip archive that can be read");
    }
    if (info.number_entry > kMostEntries) {
        unzClose(zip_);
        throw Exception("the workbook holds " + std::to_string(info.number_entry) +
                        " files, more than any workbook of a table");
    }
}

ZipArchive::~ZipArchive() {
    unzClose(zip_);
}

bool ZipArchive::has(const std::string& name) {
    return unzLocateFile(zip_, name.c_str(), 1) == UNZ_OK;
}

bool ZipArchive::read(const std::string& name, std::size_t mostBytes, std::string_view what,
                      const std::function<void(std::string_view piece)>& onPiece) {
    if (!has(name)) {
        return false;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
        Damaged(what);
    }
    struct Closed {
        void* zip;
        ~Closed() { unzCloseCurrentFile(zip); }
    } closed{zip_};
    std::vector<char> buffer(1 << 16);
    std::size_t total = 0;
    for (;;) {
        const int got = unzReadCurrentFile(zip_, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) {
            Damaged(what);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
        if (total > mostBytes) {
            throw Exception("the workbook's " + std::string(what) + " unpacks to more than " +
                            std::to_string(mostBytes >> 20) + " MiB, more than a table needs");
        }
        onPiece({buffer.data(), static_cast<std::size_t>(got)});
    }
    // The entry's CRC-32 is checked once it is read to its end.
    if (unzCloseCurrentFile(zip_) != UNZ_OK) {
        Damaged(what);
    }
    return true;
}

std::string ZipArchive::readWhole(const std::string& name, std::size_t mostBytes,
                                  std::string_view what) {
    std::string whole;
    read(name, mostBytes, what, [&whole](std::string_view piece) { whole += piece; });
    return whole;
}

}  // namespace stadedit
