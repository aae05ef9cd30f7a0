/*
 * Sends link targets through one replaceable function, which starts out as the shell's "open"
 * action.
 */
#include "ui_win32/link_opener.h"

#include <windows.h>
#include <shellapi.h>

#include <utility>

namespace stadedit {

namespace {

void ShellOpen(const std::wstring& target) {
    ShellExecuteW(GetDesktopWindow(), L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Built on first use, so a replacement works however early it is made.
LinkOpener& CurrentOpener() {
    static LinkOpener opener = ShellOpen;
    return opener;
}

}  // namespace

void OpenLink(const std::wstring& target) {
    CurrentOpener()(target);
}

LinkOpener ReplaceLinkOpener(LinkOpener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}

}  // namespace stadedit
