#include "datafiles/record_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "tests/support/record_file_fixture.h"

// The record file on Windows alone: sharing, names in any case, the longest path, and a file
// that stays put while it is open.
namespace stadedit {
namespace {

using testing::CodeOf;
using testing::kSize;
using testing::RecordFileTest;

struct Sharing {
    std::string what;
    DWORD shareMode;  // of another program's handle on the file
    std::int32_t code;
};

class RecordFileBesideAnotherProgram : public RecordFileTest,
                                       public ::testing::WithParamInterface<Sharing> {};

TEST_P(RecordFileBesideAnotherProgram, OpensOnlyWhenThatProgramSharesReadingAndWriting) {
    const HANDLE other = ::CreateFileA(folder.file("stadium.dat").c_str(), GENERIC_READ,
                                       GetParam().shareMode, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    file.Bind(folder.file("stadium.dat"));
    EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), GetParam().code);
    EXPECT_EQ(file.isOpen(), GetParam().code == 0);
    ::CloseHandle(other);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileBesideAnotherProgram,
    ::testing::Values(Sharing{"NoSharing", 0, 32}, Sharing{"ReadingOnly", FILE_SHARE_READ, 32},
                      Sharing{"ReadingAndWriting", FILE_SHARE_READ | FILE_SHARE_WRITE, 0}),
    [](const auto& info) { return info.param.what; });

TEST_F(RecordFileTest, NamesInAnyCaseReachTheSameFile) {
    openStadiums();
    std::string upper = folder.path() + "\\stadium.dat";
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    TRecordFile other;
    other.Bind(upper);
    other.Open(kSize);
    EXPECT_EQ(other.identity(), file.identity());
    EXPECT_EQ(other.folderIdentity(), file.folderIdentity());
}

// The game's paths held at most 259 characters: a longer one is not shortened into another
// file's name, it names none.
TEST_F(RecordFileTest, APathOf260CharactersOrMoreIsAnInvalidFilename) {
    for (const auto& [length, code] : {std::pair{259u, 2}, std::pair{260u, 3}}) {
        std::string path = folder.path() + "\\";
        path += std::string(length - path.size(), 'n');
        file.Bind(path);
        EXPECT_EQ(CodeOf([&] { file.Open(kSize); }), code) << length << " characters";
    }
}

TEST_F(RecordFileTest, AnOpenFileCannotBeDeletedUntilBindLetsItGo) {
    openStadiums();
    std::error_code refused;
    EXPECT_FALSE(std::filesystem::remove(folder.file("stadium.dat"), refused));
    EXPECT_TRUE(refused);
    file.Bind(folder.file("city.dat"));
    EXPECT_TRUE(std::filesystem::remove(folder.file("stadium.dat")));
}

}  // namespace
}  // namespace stadedit
