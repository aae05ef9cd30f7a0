#include <richedit.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/editor_fields_contract.h"
#include "support/messages.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"
#include "support/window_thread_windows.h"
#include "tools/sample_data_folder.h"
#include "ui_common/editor_field_names.h"
#include "ui_common/stad_edit_layout.h"
#include "ui_win32/about_form.h"
#include "ui_win32/application_title.h"
#include "ui_win32/link_opener.h"
#include "ui_win32/stad_edit.h"
#include "ui_win32/stad_edit_form.h"
#include "ui_win32/utf16.h"
#include "ui_win32/window_fields.h"

// Found by argument-dependent lookup, so beside RECT, in the global namespace.
bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right - rect.left << "x"
         << rect.bottom - rect.top << "}";
}

using stadedit::testing::AtScreenDpi;
using stadedit::testing::CannotBeHeld;
using stadedit::testing::InBox;
using stadedit::testing::kFileNotFound;
using stadedit::testing::kReadBeyondEnd;
using stadedit::testing::NotAnInteger;
using stadedit::testing::BytesOf;
using stadedit::testing::ClientRectOf;
using stadedit::testing::CloseMessageBox;
using stadedit::testing::ScreenDpi;
using stadedit::testing::FixtureStadiums;
using stadedit::testing::TempFolder;
using stadedit::testing::TextOf;
using stadedit::testing::WaitForMessageBox;
using stadedit::testing::WindowThread;
using stadedit::testing::WriteFixtureFolder;

namespace {

RECT Rect(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

const std::vector<std::string> kTabOrderWithoutRadioButtons = {
    "SearchButton", "SearchStad", "StadName",  "Capacity",    "StadId",      "StadSeat",
    "Path",         "NearbyStad", "StadCity",  "StadHeating", "StadCovered", "RichTextb",
    "Capcheck",     "Save",       "NameCheck", "SeatCheck",   "SearchButton"};

class StadEditWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFixtureFolder(folder);
        previousOpener = stadedit::ReplaceLinkOpener(
            [this](const std::wstring& target) { opened.push_back(target); });
        windows = std::make_unique<WindowThread>();
    }

    void TearDown() override {
        windows.reset();
        stadedit::ReplaceLinkOpener(previousOpener);
    }

    HWND control(const char* name) const {
        const HWND found = windows->Control(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    HWND main() const { return windows->StadEdit().Handle(); }

    void setText(const char* name, const std::wstring& text) const {
        SendMessageW(control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    std::wstring text(const char* name) const { return TextOf(control(name)); }

    bool checked(const char* name) const {
        return SendMessageW(control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    void click(const char* name) const { SendMessageW(control(name), BM_CLICK, 0, 0); }

    void selectAndType(const char* mode, const std::wstring& typed) const {
        setText("Path", stadedit::WideFromUtf8(folder.path()));
        click(mode);
        setText("SearchStad", typed);
    }

    void search(const char* mode, const std::wstring& typed) const {
        selectAndType(mode, typed);
        click("SearchButton");
    }

    std::vector<std::wstring> shownFields() const {
        std::vector<std::wstring> texts;
        for (const auto* name : {"StadName", "Capacity", "StadId", "StadSeat", "NearbyStad",
                                 "StadCity", "StadHeating", "StadCovered"}) {
            texts.push_back(text(name));
        }
        return texts;
    }

    bool anyMarkTicked() const {
        return checked("NameCheck") || checked("Capcheck") || checked("SeatCheck");
    }

    HWND focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(windows->id(), &info);
        return info.hwndFocus;
    }

    std::string nameOf(HWND window) const {
        for (const auto& control : stadedit::kStadEditControls) {
            if (windows->Control(control.name) == window) {
                return std::string(control.name);
            }
        }
        return "?";
    }

    std::vector<std::string> tabOrderFrom(const char* first) const {
        std::vector<std::string> order{first};
        HWND at = control(first);
        for (std::size_t i = 0; i < kTabOrderWithoutRadioButtons.size(); ++i) {
            at = GetNextDlgTabItem(main(), at, FALSE);
            order.push_back(nameOf(at));
            if (order.back() == first) {
                break;
            }
        }
        return order;
    }

    LOGFONTW fontOf(const char* name) const {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control(name), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return font;
    }

    TempFolder folder;
    std::vector<std::wstring> opened;
    stadedit::LinkOpener previousOpener;
    std::unique_ptr<WindowThread> windows;
};

TEST_F(StadEditWindowsTest, StartsEmptyWithTheDefaultDataFolderAndTheFocusOnSearch) {
    EXPECT_EQ(TextOf(main()), L"Brenmoor Quillet Editor - V1.3");
    EXPECT_EQ(text("Path"), L"c:\\brenmoor9900\\data");
    for (const auto* name : {"SearchStad", "StadName", "Capacity", "StadId", "StadSeat",
                             "NearbyStad", "StadCity", "StadHeating", "StadCovered"}) {
        EXPECT_EQ(text(name), L"") << name;
    }
    for (const auto* name : {"Stadrad", "userrad", "idrad"}) {
        EXPECT_FALSE(checked(name)) << name;
    }
    EXPECT_FALSE(anyMarkTicked());
    EXPECT_EQ(focus(), control("SearchButton"));
    EXPECT_FALSE(IsWindowVisible(windows->AboutForm().Handle()));
}

// At every density the tests run at, the default data folder's text fits within the room its
// field leaves for text, its margins aside: at 120 DPI the field's own margins cut off its
// last letter.
TEST_F(StadEditWindowsTest, ShowsTheDefaultDataFolderWholeInItsField) {
    const HWND field = control("Path");
    RECT room{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    const HDC context = GetDC(field);
    SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
    const std::wstring shown = text("Path");
    SIZE size{};
    GetTextExtentPoint32W(context, shown.c_str(), static_cast<int>(shown.size()), &size);
    ReleaseDC(field, context);
    EXPECT_LE(size.cx, room.right - room.left) << "at " << GetDpiForWindow(field) << " DPI";
}

TEST_F(StadEditWindowsTest, TextFieldsTakeTextsOfAnyLength) {
    for (const auto* name : {"Path", "SearchStad", "StadName", "Capacity", "StadId", "StadSeat",
                             "NearbyStad", "StadCity", "StadHeating", "StadCovered"}) {
        EXPECT_GT(SendMessageW(control(name), EM_GETLIMITTEXT, 0, 0), 32767) << name;
    }
}

// Every control of the layout table, each at its place and, where it shows one, with its text.
const std::map<std::string_view, const wchar_t*> kShownTexts = {
    {"Path", L"c:\\brenmoor9900\\data"},
    {"Image1", L""},
    {"SearchButton", L"Search Stadium"},
    {"SearchStad", L""},
    {"Stadrad", L"Stadium Name"},
    {"userrad", L"User Name (Team)"},
    {"idrad", L"ID Number"},
    {"StadName", L""},
    {"NameCheck", L""},
    {"NearbyStad", L""},
    {"Capacity", L""},
    {"Capcheck", L""},
    {"StadCity", L""},
    {"StadSeat", L""},
    {"SeatCheck", L""},
    {"StadHeating", L""},
    {"StadId", L""},
    {"StadCovered", L""},
    {"Save", L"Save"},
    {"Label9", L"Brenmoor Data Dir:"},
    {"Label1", L"Stadium Name"},
    {"Label5", L"Nearby Stadium"},
    {"Label2", L"Capacity"},
    {"Label6", L"City"},
    {"Label4", L"Seating"},
    {"Label7", L"Under-Soil Heating"},
    {"Label3", L"Id"},
    {"Label8", L"Covered"},
    {"Label10", L"Save Checked Attributes"},
    {"RUrllabel1", L"Click Here to go to Brenmoor Quillet Downloads"},
};

std::vector<stadedit::DesignedControl> LayoutControls(bool labels) {
    std::vector<stadedit::DesignedControl> controls;
    for (const auto& control : stadedit::kStadEditLayout) {
        const bool label = control.kind == stadedit::ControlKind::Label ||
                           control.kind == stadedit::ControlKind::LinkLabel;
        if (label == labels) {
            controls.push_back(control);
        }
    }
    return controls;
}

class PlacesEachControl : public StadEditWindowsTest,
                          public ::testing::WithParamInterface<stadedit::DesignedControl> {};

TEST_P(PlacesEachControl, AsDesignedWithItsText) {
    const stadedit::DesignedControl& designed = GetParam();
    EXPECT_EQ(ClientRectOf(control(std::string(designed.name).c_str())),
              AtScreenDpi(Rect(designed.left, designed.top, designed.width, designed.height)));
    if (const auto shown = kShownTexts.find(designed.name); shown != kShownTexts.end()) {
        EXPECT_EQ(text(std::string(designed.name).c_str()), shown->second);
    }
}

INSTANTIATE_TEST_SUITE_P(StadEdit, PlacesEachControl, ::testing::ValuesIn(LayoutControls(false)),
                         [](const auto& info) { return std::string(info.param.name); });

// Labels take the width of their text in their font, so that their text is whole in any
// face, and end where they were designed to end, against the field they name. The link keeps
// its designed left.
class SizesEachLabel : public StadEditWindowsTest,
                       public ::testing::WithParamInterface<stadedit::DesignedControl> {};

TEST_P(SizesEachLabel, ToItsWholeTextEndingAtItsDesignedEnd) {
    const stadedit::DesignedControl& designed = GetParam();
    const std::string name(designed.name);
    const HWND label = control(name.c_str());
    const wchar_t* shown = kShownTexts.at(designed.name);
    EXPECT_EQ(text(name.c_str()), shown);
    const HDC context = GetDC(label);
    SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size;
    GetTextExtentPoint32W(context, shown, lstrlenW(shown), &size);
    ReleaseDC(label, context);
    const RECT place = ClientRectOf(label);
    EXPECT_EQ(place.right - place.left, size.cx);
    if (designed.kind == stadedit::ControlKind::LinkLabel) {
        EXPECT_EQ(place.left, AtScreenDpi(designed.left));
    } else {
        EXPECT_EQ(place.right, AtScreenDpi(designed.end));
    }
    EXPECT_EQ(place.top, AtScreenDpi(designed.top));
    EXPECT_EQ(place.bottom - place.top, AtScreenDpi(designed.height));
}

INSTANTIATE_TEST_SUITE_P(StadEdit, SizesEachLabel, ::testing::ValuesIn(LayoutControls(true)),
                         [](const auto& info) { return std::string(info.param.name); });

// Aware of each screen's density, so that Windows leaves the scaling to the window.
TEST_F(StadEditWindowsTest, OpensAtTheDensityOfItsScreen) {
    EXPECT_EQ(GetDpiForWindow(main()), ScreenDpi());
    EXPECT_EQ(windows->StadEdit().Dpi(), ScreenDpi());
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(main())),
              DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST_F(StadEditWindowsTest, OpensAtItsDesignedPlaceShowingTheWholeLayoutWithoutScrollBars) {
    RECT window;
    GetWindowRect(main(), &window);
    EXPECT_EQ(window.left, AtScreenDpi(192));
    EXPECT_EQ(window.top, AtScreenDpi(107));
    EXPECT_GE(window.right - window.left, AtScreenDpi(546));
    EXPECT_GE(window.bottom - window.top, AtScreenDpi(394));
    RECT client;
    GetClientRect(main(), &client);
    EXPECT_GE(client.right, AtScreenDpi(529));
    EXPECT_GE(client.bottom, AtScreenDpi(345));
    EXPECT_EQ(GetWindowLongW(main(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
}

// Windows tells a window moved to a screen of another density what that density is, and
// where its outer rectangle keeps its place there.
TEST_F(StadEditWindowsTest, RescalesWhenMovedToAScreenOfAnotherDensity) {
    const UINT other = ScreenDpi() == 144 ? 96 : 144;
    RECT suggested;
    GetWindowRect(main(), &suggested);
    suggested.right = suggested.left + AtScreenDpi(560, other);
    suggested.bottom = suggested.top + AtScreenDpi(420, other);
    windows->Run([&] {
        SendMessageW(main(), WM_DPICHANGED, MAKEWPARAM(other, other),
                     reinterpret_cast<LPARAM>(&suggested));
    });
    RECT window;
    GetWindowRect(main(), &window);
    EXPECT_EQ(window, suggested);
    EXPECT_EQ(ClientRectOf(control("Save")), AtScreenDpi(Rect(24, 288, 113, 49), other));
    EXPECT_EQ(ClientRectOf(control("NameCheck")), AtScreenDpi(Rect(224, 152, 20, 17), other));
    EXPECT_EQ(ClientRectOf(control("Label7")).right, AtScreenDpi(352, other));
    EXPECT_EQ(fontOf("Label7").lfHeight, -AtScreenDpi(9, other));
    EXPECT_EQ(fontOf("Path").lfHeight, -AtScreenDpi(11, other));
    EXPECT_EQ(GetWindowLongW(main(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
}

TEST_F(StadEditWindowsTest, ScrollsToTheRestWhenMadeSmallerThanItsContents) {
    SetWindowPos(main(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    windows->Settle();
    const LONG style = GetWindowLongW(main(), GWL_STYLE);
    EXPECT_NE(style & WS_HSCROLL, 0);
    EXPECT_NE(style & WS_VSCROLL, 0);
    SendMessageW(main(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_LT(ClientRectOf(control("Save")).top, AtScreenDpi(288));
}

struct DesignedFont {
    const char* name;
    const wchar_t* face;
    int pixels;
    bool underline;
};

class DrawsEachControl : public StadEditWindowsTest,
                         public ::testing::WithParamInterface<DesignedFont> {};

TEST_P(DrawsEachControl, InItsDesignedFont) {
    const DesignedFont designed = GetParam();
    const LOGFONTW font = fontOf(designed.name);
    EXPECT_EQ(std::wstring_view(font.lfFaceName), designed.face);
    EXPECT_EQ(font.lfHeight, -AtScreenDpi(designed.pixels));
    EXPECT_EQ(font.lfUnderline != 0, designed.underline);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
}

// The character height in pixels as designed, scaled to the screen: a negative LOGFONT height.
INSTANTIATE_TEST_SUITE_P(StadEdit, DrawsEachControl,
                         ::testing::Values(DesignedFont{"Label7", L"Verdana", 9, false},
                                           DesignedFont{"userrad", L"Verdana", 9, false},
                                           DesignedFont{"NameCheck", L"Verdana", 9, false},
                                           DesignedFont{"SearchButton", L"Verdana", 9, false},
                                           DesignedFont{"Path", L"MS Sans Serif", 11, false},
                                           DesignedFont{"RUrllabel1", L"MS Sans Serif", 11, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StadEditWindowsTest, DrawsLabelsAquaOnBlackAndTheLinkBlue) {
    const HDC context = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(main(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                     reinterpret_cast<LPARAM>(control("Label1"))));
    EXPECT_EQ(GetTextColor(context), RGB(0, 255, 255));
    DeleteDC(context);
    LOGBRUSH background{};
    GetObjectW(brush, sizeof background, &background);
    EXPECT_EQ(background.lbColor, RGB(0, 0, 0));
    EXPECT_EQ(windows->StadEdit().Link("RUrllabel1")->FontColor(), RGB(0, 0, 255));
}

TEST_F(StadEditWindowsTest, ShowsTheBannerDecodedFromItsJpeg) {
    const SIZE picture = windows->StadEdit().Picture("Image1")->PictureSize();
    EXPECT_EQ(picture.cx, 395);
    EXPECT_EQ(picture.cy, 54);
}

TEST_F(StadEditWindowsTest, CarriesTheProgramIconOf32By32) {
    const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(main(), GCLP_HICON));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
}

TEST_F(StadEditWindowsTest, HoldsSixtySevenLinesOfReleaseNotesReadOnly) {
    std::vector<std::wstring> lines{L""};
    for (const wchar_t c : text("RichTextb")) {
        if (c == L'\r') {
            lines.emplace_back();
        } else if (c != L'\n') {
            lines.back() += c;
        }
    }
    EXPECT_EQ(lines.size(), 67u);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 39u) << stadedit::Utf8FromWide(lines[i]);
    }
    EXPECT_NE(GetWindowLongW(control("RichTextb"), GWL_STYLE) & ES_READONLY, 0);
}

TEST_F(StadEditWindowsTest, TabsThroughTheFieldsInOrderPassingOverUnselectedSearchModes) {
    EXPECT_EQ(tabOrderFrom("SearchButton"), kTabOrderWithoutRadioButtons);
}

TEST_F(StadEditWindowsTest, TabsToTheSelectedSearchModeOnly) {
    click("userrad");
    std::vector<std::string> expected = kTabOrderWithoutRadioButtons;
    expected.insert(expected.begin() + 12, "userrad");
    EXPECT_EQ(tabOrderFrom("SearchButton"), expected);
}

struct SearchCase {
    const char* mode;
    const wchar_t* typed;
    std::vector<std::wstring> shown;
};

class FindsAndShows : public StadEditWindowsTest,
                      public ::testing::WithParamInterface<SearchCase> {};

TEST_P(FindsAndShows, AStadiumInEachMode) {
    search(GetParam().mode, GetParam().typed);
    EXPECT_EQ(shownFields(), GetParam().shown);
    EXPECT_FALSE(anyMarkTicked());
}

INSTANTIATE_TEST_SUITE_P(
    StadEdit, FindsAndShows,
    ::testing::Values(SearchCase{"Stadrad",
                                 L"harbour park",
                                 {L"Harbour Park", L"30000", L"10", L"25000", L"Park, Lower",
                                  L"Ashbury", L"No", L"Yes"}},
                      SearchCase{"userrad",
                                 L"fürstenau",
                                 {L"Fürstenau Waldstadion", L"45000", L"18", L"44000",
                                  L"Fürstenau Waldstadion", L"Sankt Ömmerby", L"Yes", L"No"}},
                      SearchCase{"idrad",
                                 L"16",
                                 {L"Twin Oaks Ground", L"8000", L"16", L"6000", L"None",
                                  L"Dunmere", L"Yes", L"No"}}),
    [](const auto& info) { return std::string(info.param.mode); });

TEST_F(StadEditWindowsTest, AnEditTicksItsMarkAndSaveChangesExactlyThoseBytes) {
    search("Stadrad", L"harbour park");
    auto expected = folder.snapshot();
    setText("Capacity", L"31000");
    EXPECT_TRUE(checked("Capcheck"));
    EXPECT_FALSE(checked("NameCheck"));
    click("Save");

    auto record = FixtureStadiums()[0];
    record.Capacity.set(31000);
    expected["stadium.dat"].replace(0, 78, BytesOf(record));
    EXPECT_EQ(folder.snapshot(), expected);
}

TEST_F(StadEditWindowsTest, SavesANameWithWindows1252LettersAsItsBytes) {
    search("idrad", L"16");
    setText("StadName", L"Ku\u0308hlbrook Arena");
    click("Save");
    EXPECT_EQ(folder.read("stadium.dat").substr(6 * 78 + 4, 16),
              std::string("K\xFChlbrook Arena\0", 16));
}

// What a player does first on the sample folder: find a stadium by name, change its capacity.
TEST_F(StadEditWindowsTest, FindsAStadiumOfTheSampleFolderAndSavesItsCapacityByteExactly) {
    const std::string sample = folder.file("sample");
    stadedit::WriteSampleDataFolder(sample, stadedit::kMinimumSampleStadiums);
    setText("Path", stadedit::WideFromUtf8(sample));
    click("Stadrad");
    setText("SearchStad", L"Riverside Meadow");
    click("SearchButton");
    ASSERT_EQ(text("StadName"), L"Riverside Meadow");
    auto expected = folder.snapshot();
    setText("Capacity", L"12345");
    click("Save");

    std::string& stadiums = expected[(std::filesystem::path("sample") / "stadium.dat").string()];
    for (std::size_t at = 0; at + 78 <= stadiums.size(); at += 78) {
        stadedit::TStadiumRec record;
        std::memcpy(&record, stadiums.data() + at, 78);
        if (record.Name.get() == "Riverside Meadow") {
            record.Capacity.set(12345);
            stadiums.replace(at, 78, BytesOf(record));
        }
    }
    EXPECT_EQ(folder.snapshot(), expected);
}

// The fields the editor is given: every promise of EditorFields kept by this window.
TEST_F(StadEditWindowsTest, KeepsThePromisesOfTheEditorsFields) {
    search("Stadrad", L"harbour park");
    windows->Run([this] {
        stadedit::WindowFields fields(windows->StadEdit());
        const auto broken =
            stadedit::testing::BrokenEditorFieldsPromises(fields, [&](stadedit::SearchMode mode) {
                click(std::string(stadedit::ControlNameOf(mode)).c_str());
            });
        EXPECT_EQ(broken, std::vector<std::string>{});
    });
}

struct FailureCase {
    const char* name;
    const char* mode;
    const wchar_t* typed;
    const char* missingFile;
    std::string message;  // UTF-8
};

class ShowsEachFailure : public StadEditWindowsTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShowsEachFailure, InAnErrorBoxThatDisablesTheWindowsUntilItIsClosed) {
    const FailureCase failure = GetParam();
    if (*failure.missingFile != '\0') {
        DeleteFileW(stadedit::WideFromUtf8(folder.file(failure.missingFile)).c_str());
    }
    selectAndType(failure.mode, failure.typed);
    PostMessageW(control("SearchButton"), BM_CLICK, 0, 0);
    const auto box = WaitForMessageBox(windows->id());
    ASSERT_NE(box.box, nullptr);
    EXPECT_EQ(box.caption, stadedit::ApplicationTitle());
    EXPECT_EQ(box.text, stadedit::WideFromUtf8(failure.message));
    EXPECT_TRUE(box.errorIcon);
    EXPECT_EQ(box.buttons, 1);
    // The application's hidden window owns it, as it owns the program's windows.
    EXPECT_EQ(GetWindow(box.box, GW_OWNER), GetWindow(main(), GW_OWNER));
    EXPECT_FALSE(IsWindowEnabled(main()));
    CloseMessageBox(box);
    windows->Settle();
    EXPECT_TRUE(IsWindowEnabled(main()));
    EXPECT_EQ(text("StadName"), L"");
}

INSTANTIATE_TEST_SUITE_P(
    StadEdit, ShowsEachFailure,
    ::testing::Values(
        FailureCase{"missing_file", "Stadrad", L"harbour park", "club.dat", InBox(kFileNotFound)},
        FailureCase{"no_such_name", "Stadrad", L"nowhere", "", InBox(kReadBeyondEnd)},
        FailureCase{"not_a_number", "idrad", L"abc", "", InBox(NotAnInteger("abc"))},
        FailureCase{"not_in_the_code_page", "Stadrad", L"Łódź", "",
                    InBox(CannotBeHeld("Łódź"))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StadEditWindowsTest, EnterInAFieldPressesNoButtonButEnterOnAButtonDoes) {
    selectAndType("idrad", L"18");
    windows->Run([this] { SetFocus(control("SearchStad")); });
    PostMessageW(control("SearchStad"), WM_KEYDOWN, VK_RETURN, 0);
    windows->Settle();
    EXPECT_EQ(text("StadName"), L"");
    windows->Run([this] { SetFocus(control("SearchButton")); });
    PostMessageW(control("SearchButton"), WM_KEYDOWN, VK_RETURN, 0);
    windows->Settle();
    EXPECT_EQ(text("StadName"), L"Fürstenau Waldstadion");
}

TEST_F(StadEditWindowsTest, TheEditMenuChangesNothingAndStadiumsKeepsItsCheckMark) {
    const HMENU menu = GetMenu(main());
    SendMessageW(main(), WM_COMMAND, stadedit::kStadiums1, 0);
    SendMessageW(main(), WM_COMMAND, stadedit::kClubsV201, 0);
    EXPECT_EQ(GetMenuState(menu, stadedit::kStadiums1, MF_BYCOMMAND) & MF_CHECKED,
              static_cast<UINT>(MF_CHECKED));
    EXPECT_TRUE(IsWindowVisible(main()));
    wchar_t caption[32];
    for (const auto& [position, expected] :
         std::vector<std::pair<int, std::wstring>>{{0, L"File"}, {1, L"Edit"}, {2, L"Help"}}) {
        GetMenuStringW(menu, position, caption, 32, MF_BYPOSITION);
        EXPECT_EQ(caption, expected);
    }
    for (const auto& [id, expected] :
         std::vector<std::pair<int, std::wstring>>{{stadedit::kExit1, L"Exit"},
                                                   {stadedit::kStadiums1, L"Stadiums"},
                                                   {stadedit::kClubsV201, L"Clubs (V2.0)"},
                                                   {stadedit::kAbout1, L"About..."}}) {
        GetMenuStringW(menu, id, caption, 32, MF_BYCOMMAND);
        EXPECT_EQ(caption, expected);
    }
}

TEST_F(StadEditWindowsTest, ExitEndsTheProgramWithCodeZero) {
    PostMessageW(main(), WM_COMMAND, stadedit::kExit1, 0);
    EXPECT_EQ(windows->Exit(), std::optional(0));
}

TEST_F(StadEditWindowsTest, ClosingTheMainWindowEndsTheProgramEvenWithAboutShown) {
    SendMessageW(main(), WM_COMMAND, stadedit::kAbout1, 0);
    PostMessageW(main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(windows->Exit(), std::optional(0));
}

TEST_F(StadEditWindowsTest, TheDownloadLinkHandsItsAddressToTheShell) {
    const HWND link = control("RUrllabel1");
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(opened, std::vector<std::wstring>{L"http://www.example.org/brenmoor/downloads"});
}

}  // namespace
