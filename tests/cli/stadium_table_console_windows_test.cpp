#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/console_keys_windows.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"
#include "ui_win32/utf16.h"

using stadedit::testing::TempFolder;
using stadedit::testing::WriteFixtureFolder;

namespace {

// A Command Prompt of the test's own: a console at code page 437, as cmd has it in the
// English-speaking world, in which stadium-table.exe runs as a player runs it there; what the
// console shows is read back from its screen.
class CommandPrompt {
public:
    CommandPrompt()
        : output_(GetStdHandle(STD_OUTPUT_HANDLE)), error_(GetStdHandle(STD_ERROR_HANDLE)) {
        FreeConsole();
        AllocConsole();
        SetConsoleCP(437);
        SetConsoleOutputCP(437);
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        input_ =
            CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &inherited, OPEN_EXISTING, 0, nullptr);
        screen_ =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    }

    // The test's own output goes on to where it went before.
    ~CommandPrompt() {
        CloseHandle(input_);
        CloseHandle(screen_);
        FreeConsole();
        SetStdHandle(STD_OUTPUT_HANDLE, output_);
        SetStdHandle(STD_ERROR_HANDLE, error_);
    }

    // Keys pressed before the program asks: the console keeps them for its first read.
    void type(std::wstring_view keys) const { stadedit::testing::TypeIntoConsole(input_, keys); }

    // Typed at the prompt of cmd, which runs stadium-table.exe in its console; the exit code
    // is the program's. /s: cmd takes what stands between the outer quotes as typed.
    DWORD run(const std::string& arguments) const {
        std::wstring line = L"cmd /s /c \"\"" + stadedit::WideFromUtf8(STADIUM_TABLE_PROGRAM) +
                            L"\" " + stadedit::WideFromUtf8(arguments) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input_;
        startup.hStdOutput = screen_;
        startup.hStdError = screen_;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &startup, &process)) {
            ADD_FAILURE() << "cmd did not start: " << GetLastError();
            return 255;
        }
        WaitForSingleObject(process.hProcess, 60000);
        DWORD code = 255;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    }

    // The screen in UTF-8.
    std::string screen() const {
        return stadedit::Utf8FromWide(stadedit::testing::ConsoleScreen(screen_));
    }

private:
    HANDLE output_;
    HANDLE error_;
    HANDLE input_ = INVALID_HANDLE_VALUE;
    HANDLE screen_ = INVALID_HANDLE_VALUE;
};

constexpr char kNewName[] = "Estádio Ñandú Žižkov";

class StadiumTableConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFixtureFolder(folder);
        folder.write("rename.csv", std::string("Record,Id,Name\r\n0,10,") + kNewName + "\r\n");
    }

    std::string import(const std::string& options) const {
        return "import " + options + " \"" + folder.path() + "\" \"" + folder.file("rename.csv") +
               "\"";
    }

    TempFolder folder;
    CommandPrompt prompt;
};

TEST_F(StadiumTableConsoleTest, ADryRunShowsNamesAsTyped) {
    EXPECT_EQ(prompt.run(import("--dry-run")), 0u);
    EXPECT_NE(prompt.screen().find(std::string("'Harbour Park' -> '") + kNewName + "'"),
              std::string::npos)
        << prompt.screen();
}

// The question before writing is asked in the console and answered there.
struct Answer {
    const char* name;
    const wchar_t* typed;
    bool written;
};

class AnswersTheQuestionInTheConsole : public StadiumTableConsoleTest,
                                       public ::testing::WithParamInterface<Answer> {};

TEST_P(AnswersTheQuestionInTheConsole, WritingOnlyOnYes) {
    const std::string before = folder.read("stadium.dat");
    prompt.type(GetParam().typed);
    prompt.run(import(""));
    const std::string screen = prompt.screen();
    EXPECT_NE(screen.find(kNewName), std::string::npos) << screen;
    EXPECT_EQ(folder.read("stadium.dat") != before, GetParam().written) << screen;
}

INSTANTIATE_TEST_SUITE_P(StadiumTable, AnswersTheQuestionInTheConsole,
                         ::testing::Values(Answer{"Yes", L"y\r", true},
                                           Answer{"ALetterOutsideAscii", L"ñ\r", false},
                                           Answer{"Nothing", L"\r", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
