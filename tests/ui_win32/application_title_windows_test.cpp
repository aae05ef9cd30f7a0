#include <gtest/gtest.h>

#include <string>

#include "ui_win32/application_title.h"

namespace {

struct TitleCase {
    const wchar_t* executable;
    const wchar_t* title;
};

class ApplicationTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitle, IsTheExecutablesNameCutAtItsFirstDotAndLowerCasedAfterItsFirstLetter) {
    EXPECT_EQ(stadedit::ApplicationTitle(GetParam().executable), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Executables, ApplicationTitle,
    ::testing::Values(TitleCase{L"C:\\Program Files\\Stadium Editor\\Stadedit.exe", L"Stadedit"},
                      TitleCase{L"C:\\GAMES\\EDITOR.EXE", L"Editor"},
                      TitleCase{L"D:\\tools\\My.Tool.exe", L"My"},
                      TitleCase{L"C:\\x.y\\ÄRGER.EXE", L"Ärger"},
                      TitleCase{L"tool", L"tool"}));

}  // namespace
