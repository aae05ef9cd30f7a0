#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui_win32/designed_font.h"

namespace stadedit {

enum class TUrlType : unsigned char { Http, Mail, Ftp, Custom };

// A label that works as a hyperlink: blue and underlined under a pointing hand, in its active
// colour while the pointer is on it, and on a click it hands the link built from its settings
// to the desktop shell. The windows set it up from their descriptions alone.
class TRUrllabel {
public:
    TRUrllabel(HWND parent, int id, int left, int top, int height, const std::wstring& caption);
    ~TRUrllabel();
    TRUrllabel(const TRUrllabel&) = delete;
    TRUrllabel& operator=(const TRUrllabel&) = delete;

    HWND Handle() const { return handle_; }

    std::function<void(TRUrllabel& sender)> OnMouseEnter;
    std::function<void(TRUrllabel& sender)> OnMouseLeave;
    bool DetectMouse = true;
    TUrlType UrlType = TUrlType::Http;
    std::wstring URL;
    std::wstring CustomUrlType;
    COLORREF ActiveColor = RGB(255, 0, 0);

    const std::wstring& MailSubject() const { return mailSubject_; }
    // Only a mail link has a subject: on any other kind this tells the user so and keeps the
    // old subject.
    void setMailSubject(const std::wstring& subject);

    COLORREF FontColor() const { return fontColor_; }
    void setFontColor(COLORREF color);

    // The text handed to the shell: the pieces joined as they stand, nothing trimmed or
    // encoded, "?Subject=" even with an empty subject.
    std::wstring targetText() const;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void pointerEnters();
    void pointerLeaves();
    void buttonReleasedAt(POINT point);

    HWND handle_ = nullptr;
    UniqueFont font_;
    COLORREF fontColor_ = RGB(0, 0, 255);
    std::wstring mailSubject_;
    bool pointerInside_ = false;
    bool pressedInside_ = false;
};

}  // namespace stadedit
