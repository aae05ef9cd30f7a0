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
// font.
struct FormDescription {
    const wchar_t* className;
    std::string_view name;
    std::span<const FormText> texts;
    std::span<const ControlDescription> controls;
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
    // The control of that name, or none.
    HWND Control(std::string_view name) const;
    TRUrllabel* Link(std::string_view name) const;
    TImage* Picture(std::string_view name) const;

    static constexpr int kFirstControlId = 100;

protected:
    // Made hidden, at the outer rectangle given, owned by the application's window.
    TForm(const FormDescription& description, HWND owner, const RECT& outer, HMENU menu,
          HICON icon);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    void createControls();
    HWND createControl(const ControlDescription& control, int id, const std::wstring& text,
                       bool previousWasRadioButton);
    void fitToText(HWND control, const ControlDescription& description);
    void moveFocus(WPARAM wParam, LPARAM lParam);

    const FormDescription& description_;
    HWND handle_ = nullptr;
    UniqueFont windowFont_;
    UniqueFont fieldFont_;
    std::vector<std::pair<std::string_view, HWND>> controls_;
    std::vector<std::unique_ptr<TRUrllabel>> links_;
    std::vector<std::unique_ptr<TImage>> pictures_;
    HWND focused_ = nullptr;
};

}  // namespace stadedit
