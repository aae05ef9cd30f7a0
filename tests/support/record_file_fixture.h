#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "datafiles/in_out_error.h"
#include "datafiles/record_file.h"
#include "tests/support/temp_folder.h"

// A record file of three records written by the test, for the record file's tests on every
// platform.
namespace stadedit::testing {

inline constexpr std::uint32_t kSize = 78;

// Three records of 78 bytes, each byte telling its record and place.
inline std::string ThreeRecords() {
    std::string bytes;
    for (int record = 0; record < 3; ++record) {
        for (std::uint32_t i = 0; i < kSize; ++i) {
            bytes += static_cast<char>(record * 80 + static_cast<int>(i));
        }
    }
    return bytes;
}

inline std::string Record(const std::string& file, std::size_t index) {
    return file.substr(index * kSize, kSize);
}

// Runs `operation` and returns the I/O code it failed with, or 0 if it succeeded.
inline std::int32_t CodeOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EInOutError& error) {
        return error.code();
    }
    return 0;
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder.write("stadium.dat", ThreeRecords()); }

    void openStadiums() { openStadiums(file); }
    // Another handle on the same file, as a second program (or the game) holds one.
    void openStadiums(TRecordFile& handle) {
        handle.Bind(folder.path() + "\\stadium.dat");
        handle.Open(kSize);
    }

    std::string read() {
        std::string buffer(kSize, '\0');
        file.ReadNext(buffer.data());
        return buffer;
    }

    TempFolder folder;
    TRecordFile file;
};

}  // namespace stadedit::testing
