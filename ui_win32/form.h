#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ui_common/form_text.h"
#include "ui_win32/control_description.h"
#include "ui_win32/designed_font.h"
#include "ui_win32/image.h"
#include "ui_win32/rurllabel.h"

namespace stadedit {

// A top-level window built from its description: the window's own settings, its controls as
// designed and their texts. Labels, radio buttons and check boxes draw the window font's
// colour on black; text fields and the rich text panel keep black on the system's window
// colour in MS Sans Serif; push buttons keep the system's colours and take only the window
// font. Every length is designed for 96 dpi; the window scales them to the density of the
// screen it is on.
struct FormDescription {
    const wchar_t* className;
    std::string_view name;
    std::span<const FormText> texts;
    std::span<const ControlDescription> controls;
    // The outer rectangle's top left on the screen, and its size, frame, caption and menu bar
    // included; it grows where the system's frame, caption and menu bar leave the client area
    // smaller than clientSize.
    POINT position;
    SIZE outerSize;
    SIZE clientSize;
    DWORD style;
    DWORD extendedStyle;
    const wchar_t* fontFamily;
    int fontPixels;
    COLORREF fontColor;
};

class TForm {
public:
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND Handle() const { return handle_; }
    // The density of the screen the window is on, in dots per inch.
    UINT Dpi() const { return dpi_; }
    // The control of that name, or none.
    HWND Control(std::string_view name) const;
    TRUrllabel* Link(std::string_view name) const;
    TImage* Picture(std::string_view name) const;

    static constexpr int kFirstControlId = 100;

protected:
    // Made hidden, at its designed place scaled to the density of the screen there, owned by
    // the application's window.
    TForm(const FormDescription& description, HWND owner, HMENU menu, HICON icon);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    void createControls();
    HWND createControl(const ControlDescription& control, int id, const std::wstring& text,
                       bool previousWasRadioButton);
    void scaleTo(UINT dpi);
    RECT outerPlace() const;
    void place(HWND control, const ControlDescription& description);
    void moveFocus(WPARAM wParam, LPARAM lParam);

    const FormDescription& description_;
    HWND handle_ = nullptr;
    UINT dpi_;
    UniqueFont windowFont_;
    UniqueFont fieldFont_;
    std::vector<std::pair<std::string_view, HWND>> controls_;
    std::vector<std::unique_ptr<TRUrllabel>> links_;
    std::vector<std::unique_ptr<TImage>> pictures_;
    HWND focused_ = nullptr;
};

}  // namespace stadedit
