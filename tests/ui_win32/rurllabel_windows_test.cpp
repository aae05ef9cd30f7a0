#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/window_thread_windows.h"
#include "ui_win32/application_title.h"
#include "ui_win32/designed_font.h"
#include "ui_win32/link_opener.h"
#include "ui_win32/rurllabel.h"

using stadedit::TRUrllabel;
using stadedit::TUrlType;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// A label alone on a window of the test's own thread, and the links it hands over.
class RUrllabelWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        label = std::make_unique<TRUrllabel>(parent, 100, 10, 10, 13, L"E-Mail Me");
        SendMessageW(label->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        SetWindowPos(label->Handle(), nullptr, 0, 0, 60, 13, SWP_NOMOVE | SWP_NOZORDER);
        previousOpener = stadedit::ReplaceLinkOpener(
            [this](const std::wstring& target) { opened.push_back(target); });
    }

    void TearDown() override {
        stadedit::ReplaceLinkOpener(previousOpener);
        label.reset();
        DestroyWindow(parent);
    }

    void send(UINT message, int x, int y) const {
        SendMessageW(label->Handle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                     MAKELPARAM(x, y));
    }

    stadedit::UniqueFont font = stadedit::DesignedFont(L"MS Sans Serif", 11);
    HWND parent = nullptr;
    std::unique_ptr<TRUrllabel> label;
    std::vector<std::wstring> opened;
    stadedit::LinkOpener previousOpener;
};

TEST_F(RUrllabelWindowsTest, StartsAsABlueUnderlinedLinkUnderAPointingHand) {
    EXPECT_EQ(label->FontColor(), kBlue);
    EXPECT_TRUE(label->DetectMouse);
    EXPECT_EQ(label->ActiveColor, kRed);
    EXPECT_EQ(label->UrlType, TUrlType::Http);
    EXPECT_TRUE(label->URL.empty() && label->CustomUrlType.empty() &&
                label->MailSubject().empty());
    LOGFONTW shown{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label->Handle(), WM_GETFONT, 0, 0)),
               sizeof shown, &shown);
    EXPECT_TRUE(shown.lfUnderline);
    EXPECT_EQ(std::wstring_view(shown.lfFaceName), L"MS Sans Serif");
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(label->Handle(), GCLP_HCURSOR)),
              LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
}

struct TargetCase {
    const char* name;
    TUrlType type;
    const wchar_t* prefix;
    const wchar_t* subject;
    const wchar_t* url;
    const wchar_t* target;
};

class BuildsTheTargetText : public RUrllabelWindowsTest,
                            public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BuildsTheTargetText, FromItsKindAndHandsItOverOnAClick) {
    const TargetCase target = GetParam();
    label->UrlType = target.type;
    label->CustomUrlType = target.prefix;
    if (target.type == TUrlType::Mail) {
        label->setMailSubject(target.subject);
    }
    label->URL = target.url;
    send(WM_LBUTTONDOWN, 2, 2);
    send(WM_LBUTTONUP, 3, 3);
    EXPECT_EQ(opened, std::vector<std::wstring>{target.target});
}

INSTANTIATE_TEST_SUITE_P(
    TRUrllabel, BuildsTheTargetText,
    ::testing::Values(
        TargetCase{"http", TUrlType::Http, L"", L"", L"www.example.org/a b",
                   L"http://www.example.org/a b"},
        TargetCase{"mail", TUrlType::Mail, L"", L"Editor", L"me@example.com",
                   L"mailto:me@example.com?Subject=Editor"},
        TargetCase{"mail_without_subject", TUrlType::Mail, L"", L"", L"me@example.com",
                   L"mailto:me@example.com?Subject="},
        TargetCase{"ftp", TUrlType::Ftp, L"", L"", L"files.example.org/pub",
                   L"ftp://files.example.org/pub"},
        TargetCase{"custom", TUrlType::Custom, L"news:", L"", L"comp.games",
                   L"news:comp.games"},
        TargetCase{"custom_without_prefix", TUrlType::Custom, L"", L"", L"comp.games",
                   L"comp.games"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RUrllabelWindowsTest, ReleasingTheButtonOutsideOpensNothing) {
    send(WM_LBUTTONDOWN, 2, 2);
    send(WM_LBUTTONUP, 100, 2);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RUrllabelWindowsTest, TakesItsActiveColourUnderThePointerAndBlueOnceItLeaves) {
    label->setFontColor(kGreen);
    int entered = 0;
    int left = 0;
    label->OnMouseEnter = [&](TRUrllabel&) { ++entered; };
    label->OnMouseLeave = [&](TRUrllabel&) { ++left; };
    send(WM_MOUSEMOVE, 2, 2);
    EXPECT_EQ(label->FontColor(), kRed);
    SendMessageW(label->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(label->FontColor(), kBlue);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

TEST_F(RUrllabelWindowsTest, KeepsItsColourWithoutDetectMouseYetTellsItsListeners) {
    label->DetectMouse = false;
    label->setFontColor(kGreen);
    int calls = 0;
    label->OnMouseEnter = [&](TRUrllabel&) { ++calls; };
    label->OnMouseLeave = [&](TRUrllabel&) { ++calls; };
    send(WM_MOUSEMOVE, 2, 2);
    SendMessageW(label->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(label->FontColor(), kGreen);
    EXPECT_EQ(calls, 2);
}

// The refusal is a message box of the test's own thread: another thread reads and closes it.
TEST_F(RUrllabelWindowsTest, RefusesASubjectUnlessItIsAMailLinkAndSaysSo) {
    stadedit::testing::MessageBoxSeen seen;
    std::thread user([&seen, thread = GetCurrentThreadId()] {
        seen = stadedit::testing::WaitForMessageBox(thread);
        stadedit::testing::CloseMessageBox(seen);
    });
    label->setMailSubject(L"Editor");
    user.join();
    EXPECT_EQ(seen.text, L"Must be only on MAIL type");
    EXPECT_EQ(seen.caption, stadedit::ApplicationTitle());
    EXPECT_FALSE(seen.errorIcon);
    EXPECT_EQ(seen.buttons, 1);
    label->UrlType = TUrlType::Mail;
    EXPECT_EQ(label->MailSubject(), L"");
}

TEST_F(RUrllabelWindowsTest, KeepsItsSubjectWhenTheKindChangesAway) {
    label->UrlType = TUrlType::Mail;
    label->setMailSubject(L"Editor");
    label->UrlType = TUrlType::Http;
    label->UrlType = TUrlType::Mail;
    label->URL = L"me@example.com";
    send(WM_LBUTTONDOWN, 2, 2);
    send(WM_LBUTTONUP, 2, 2);
    EXPECT_EQ(opened, std::vector<std::wstring>{L"mailto:me@example.com?Subject=Editor"});
}

}  // namespace
