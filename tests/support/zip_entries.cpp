#include "tests/support/zip_entries.h"

#include <unzip.h>
#include <zip.h>

#include <stdexcept>
#include <vector>

#include "tests/support/temp_folder.h"

namespace stadedit::testing {

std::string ZipOf(const ZipEntries& entries) {
    const TempFolder folder;
    const std::string path = folder.file("entries.zip");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        throw std::runtime_error("cannot make " + path);
    }
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_BEST_SPEED, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            throw std::runtime_error("cannot write " + name + " into " + path);
        }
    }
    zipClose(zip, nullptr);
    return folder.read("entries.zip");
}

ZipEntries EntriesOf(std::string_view zip) {
    const TempFolder folder;
    folder.write("entries.zip", std::string(zip));
    const std::string path = folder.file("entries.zip");
    unzFile archive = unzOpen64(path.c_str());
    if (archive == nullptr) {
        throw std::runtime_error("no zip archive");
    }
    ZipEntries entries;
    for (int at = unzGoToFirstFile(archive); at == UNZ_OK; at = unzGoToNextFile(archive)) {
        char name[512];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string bytes(info.uncompressed_size, '\0');
        if (unzOpenCurrentFile(archive) != UNZ_OK ||
            unzReadCurrentFile(archive, bytes.data(), static_cast<unsigned>(bytes.size())) !=
                static_cast<int>(bytes.size())) {
            throw std::runtime_error(std::string("cannot read ") + name);
        }
        unzCloseCurrentFile(archive);
        entries[name] = bytes;
    }
    unzClose(archive);
    return entries;
}

}  // namespace stadedit::testing
