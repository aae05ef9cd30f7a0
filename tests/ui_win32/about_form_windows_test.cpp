#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/window_thread_windows.h"
#include "ui_win32/about_form.h"
#include "ui_win32/link_opener.h"
#include "ui_win32/stad_edit.h"
#include "ui_win32/stad_edit_form.h"

using stadedit::testing::AtScreenDpi;
using stadedit::testing::ClientRectOf;
using stadedit::testing::TextOf;
using stadedit::testing::WindowThread;

namespace {

class AboutFormWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousOpener = stadedit::ReplaceLinkOpener(
            [this](const std::wstring& target) { opened.push_back(target); });
        windows = std::make_unique<WindowThread>();
    }

    void TearDown() override {
        windows.reset();
        stadedit::ReplaceLinkOpener(previousOpener);
    }

    HWND about() const { return windows->AboutForm().Handle(); }
    HWND main() const { return windows->StadEdit().Handle(); }
    void chooseAbout() const { SendMessageW(main(), WM_COMMAND, stadedit::kAbout1, 0); }

    std::vector<std::wstring> opened;
    stadedit::LinkOpener previousOpener;
    std::unique_ptr<WindowThread> windows;
};

TEST_F(AboutFormWindowsTest, ShowsInFrontAtItsDesignedPlaceWithTheCreditAndTheMailLink) {
    chooseAbout();
    EXPECT_TRUE(IsWindowVisible(about()));
    EXPECT_EQ(GetForegroundWindow(), about());
    EXPECT_EQ(TextOf(about()), L"About...");
    RECT window;
    GetWindowRect(about(), &window);
    EXPECT_EQ(window.left, AtScreenDpi(350));
    EXPECT_EQ(window.top, AtScreenDpi(232));
    RECT client;
    GetClientRect(about(), &client);
    EXPECT_EQ(client.right, AtScreenDpi(193));
    EXPECT_EQ(client.bottom, AtScreenDpi(111));
    const LONG style = GetWindowLongW(about(), GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

    const HWND credit = windows->AboutForm().Control("Label1");
    EXPECT_EQ(TextOf(credit), L"This Editor was designed and coded by Tarnwick");
    const RECT creditPlace = ClientRectOf(credit);
    EXPECT_EQ(creditPlace.left, AtScreenDpi(8));
    EXPECT_EQ(creditPlace.top, AtScreenDpi(16));
    EXPECT_EQ(creditPlace.right - creditPlace.left, AtScreenDpi(180));
    const HWND link = windows->AboutForm().Control("RUrllabel1");
    EXPECT_EQ(TextOf(link), L"E-Mail Me");
    const RECT linkPlace = ClientRectOf(link);
    EXPECT_EQ(linkPlace.left, AtScreenDpi(72));
    EXPECT_EQ(linkPlace.top, AtScreenDpi(64));
    EXPECT_EQ(linkPlace.bottom - linkPlace.top, AtScreenDpi(13));
}

TEST_F(AboutFormWindowsTest, HidesWhenTheMainWindowTakesTheFocus) {
    chooseAbout();
    ASSERT_TRUE(IsWindowVisible(about()));
    windows->Run([this] { SetActiveWindow(main()); });
    EXPECT_FALSE(IsWindowVisible(about()));
}

TEST_F(AboutFormWindowsTest, ClosingHidesItAndAboutShowsTheSameWindowAgain) {
    chooseAbout();
    const HWND shown = about();
    SendMessageW(about(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(shown));
    EXPECT_TRUE(IsWindowVisible(main()));
    chooseAbout();
    EXPECT_TRUE(IsWindowVisible(shown));
}

TEST_F(AboutFormWindowsTest, TheMailLinkStartsAMessageToTheAuthorWithTheSubjectEditor) {
    chooseAbout();
    const HWND link = windows->AboutForm().Control("RUrllabel1");
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(opened, std::vector<std::wstring>{L"mailto:tarnwick@example.com?Subject=Editor"});
    EXPECT_TRUE(IsWindowVisible(about()));
}

}  // namespace
